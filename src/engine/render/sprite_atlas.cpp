#include "engine/render/sprite_atlas.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/png_size.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
constexpr std::size_t MAX_INDEX_BYTES = 16 * 1024 * 1024;
} // namespace

SpriteAtlas::SpriteAtlas(const Resources& resources) {
    auto path = resources.resolve(INDEX_NAME, {".tsv"});
    if (!path) {
        return;
    }
    auto text = Resources::readFile(*path, MAX_INDEX_BYTES);
    if (!text) {
        return;
    }
    add(parseSpriteIndex(*text, *path), resources);
}

void SpriteAtlas::add(const std::vector<SpriteIndexEntry>& entries, const Resources& resources) {
    std::unordered_set<std::string> missingSheets;
    for (const SpriteIndexEntry& entry : entries) {
        if (byName_.count(entry.name) || withoutSheet_.count(entry.name)) {
            logWarning("sprite \"" + entry.name + "\" already defined; line " +
                       std::to_string(entry.line) + " skipped");
            continue;
        }
        if (missingSheets.count(entry.sheet)) {
            withoutSheet_.insert(entry.name);
            continue;
        }
        auto sheet = sheets_.find(entry.sheet);
        if (sheet == sheets_.end()) {
            auto path = resources.resolve(SHEET_FOLDER + entry.sheet, {""});
            std::optional<PngSize> size = path ? readPngSize(*path) : std::nullopt;
            if (path && !size) {
                logWarning("sprite sheet \"" + *path + "\" is not a readable PNG");
            }
            if (!size) {
                missingSheets.insert(entry.sheet);
                withoutSheet_.insert(entry.name);
                continue;
            }
            auto made =
                std::make_unique<SpriteSheet>(entry.sheet, *path, size->width, size->height);
            sheet = sheets_.emplace(entry.sheet, std::move(made)).first;
        }
        const SpriteSheet& on = *sheet->second;
        int width = std::min(entry.width, on.width() - entry.x);
        int height = std::min(entry.height, on.height() - entry.y);
        if (width != entry.width || height != entry.height) {
            logWarning("sprite \"" + entry.name + "\" (line " + std::to_string(entry.line) +
                       ") overhangs its sheet \"" + entry.sheet + "\"; clipped to it");
        }
        auto sprite = std::make_unique<Sprite>();
        sprite->name = entry.name;
        sprite->sheet = sheet->second.get();
        sprite->x = entry.x;
        sprite->y = entry.y;
        sprite->width = std::max(0, width);
        sprite->height = std::max(0, height);
        sprite->pivot = entry.pivot;
        byName_[entry.name] = sprite.get();
        sprites_.push_back(std::move(sprite));
    }
}

const Sprite* SpriteAtlas::sprite(const std::string& name) const {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        return it->second;
    }
    if (!withoutSheet_.count(name) && warned_.insert(name).second) {
        logWarning("no sprite named \"" + name + "\"");
    }
    return nullptr;
}

std::vector<const Sprite*> SpriteAtlas::spriteList(const std::string& prefix) const {
    std::vector<const Sprite*> frames;
    for (int i = 0;; ++i) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", i);
        auto it = byName_.find(prefix + suffix);
        if (it == byName_.end()) {
            break;
        }
        frames.push_back(it->second);
    }
    if (frames.empty() && !withoutSheet_.count(prefix + "_00") &&
        warned_.insert(prefix + "_*").second) {
        logWarning("no sprite list named \"" + prefix + "\"");
    }
    return frames;
}

} // namespace engine

/*
 * Turns index entries into sprites found by name, with one sheet object shared by the entries that
 * name the same sheet. The constructor reads and parses the index, passes the usable entries to
 * add() and only then records the skipped names. Lookups weigh three groups of names: defined,
 * known but without a picture, and already warned about, so a failing lookup warns at most once
 * per name.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/image.h"
#include "engine/render/png_size.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
constexpr std::size_t MAX_INDEX_BYTES = 16 * 1024 * 1024;
} // namespace

SpriteAtlas::SpriteAtlas(const Resources& resources) {
    // Until the index proves usable, the line about it is the only one.
    withoutIndex_ = true;
    auto path = resources.resolve(INDEX_NAME, {".tsv"});
    if (!path) {
        return;
    }
    auto text = Resources::readFile(*path, MAX_INDEX_BYTES);
    if (!text) {
        return;
    }
    std::vector<std::string> skipped;
    std::vector<SpriteIndexEntry> entries = parseSpriteIndex(*text, *path, &skipped);
    if (entries.empty()) {
        logWarning("sprite index \"" + *path + "\" defines no sprite; nothing is drawn");
        return;
    }
    add(entries, resources);
    // This has to follow add(), which takes a name in withoutSheet_ as already defined. A name
    // skipped on a damaged line may still have a good line further down, and that one must win.
    addInvisible(skipped);
}

void SpriteAtlas::addInvisible(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!byName_.count(name)) {
            withoutSheet_.insert(name);
        }
    }
}

void SpriteAtlas::add(const std::vector<SpriteIndexEntry>& entries, const Resources& resources) {
    // Lives for one call only: a sheet missing now is looked for again by a later add().
    std::unordered_set<std::string> missingSheets;
    std::size_t clipped = 0;
    std::size_t outside = 0;
    std::string firstMisplaced;
    // Names are worth warning about again once there are sprites to look among.
    withoutIndex_ = withoutIndex_ && entries.empty();
    for (const SpriteIndexEntry& entry : entries) {
        // The parser drops repeats within one index; this catches names left by earlier add()
        // calls, including those known to have no picture.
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
            // Only the size is read here, enough to clip regions against; decoding is left to the
            // sheet.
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
        // On a sheet 64 pixels wide, a region at x 50 with width 20 keeps min(20, 14) = 14. At x
        // 70 the result is -6, which counts as outside below.
        int width = std::min(entry.width, on.width() - entry.x);
        int height = std::min(entry.height, on.height() - entry.y);
        if (width != entry.width || height != entry.height) {
            if (firstMisplaced.empty()) {
                firstMisplaced = "\"" + entry.name + "\" (line " + std::to_string(entry.line) +
                                 ") on \"" + entry.sheet + "\"";
            }
            if (width <= 0 || height <= 0) {
                ++outside;
                withoutSheet_.insert(entry.name);
                continue;
            }
            ++clipped;
        }
        // Each sprite has its own allocation, so the pointers in byName_ and those handed to
        // callers stay valid while sprites_ grows.
        auto sprite = std::make_unique<Sprite>();
        sprite->name = entry.name;
        sprite->sheet = sheet->second.get();
        sprite->x = entry.x;
        sprite->y = entry.y;
        sprite->width = width;
        sprite->height = height;
        sprite->pivot = entry.pivot;
        byName_[entry.name] = sprite.get();
        sprites_.push_back(std::move(sprite));
    }
    if (clipped + outside > 0) {
        logWarning(std::to_string(clipped + outside) + " sprite regions lie partly or wholly " +
                   "outside their sheets, the first " + firstMisplaced + "; " +
                   std::to_string(clipped) + " clipped, " + std::to_string(outside) +
                   " drawn as nothing");
    }
}

void SpriteAtlas::startDecoding() {
    // Comes before the loop because the first sheet may already be decoding on its thread while
    // the others are being started.
    Image::readyForThreads();
    for (auto& [name, sheet] : sheets_) {
        sheet->startDecoding();
    }
}

const Sprite* SpriteAtlas::sprite(const std::string& name) const {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        return it->second;
    }
    // The insert stands last so that a name is marked as warned about only when the warning is
    // really given.
    if (!withoutIndex_ && !withoutSheet_.count(name) && warned_.insert(name).second) {
        logWarning("no sprite named \"" + name + "\"");
    }
    return nullptr;
}

std::vector<const Sprite*> SpriteAtlas::spriteList(const std::string& prefix) const {
    std::vector<const Sprite*> frames;
    // With walk_00, walk_01 and walk_03 defined, "walk" gives two frames, as the gap at 02 ends
    // the list. The numbers are padded to at least two digits, so _99 is followed by _100.
    for (int i = 0;; ++i) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", i);
        auto it = byName_.find(prefix + suffix);
        if (it == byName_.end()) {
            break;
        }
        frames.push_back(it->second);
    }
    // The "_*" key keeps this warning apart from the one for a single sprite named like the
    // prefix. A list whose first frame is known but has no picture stays silent.
    if (frames.empty() && !withoutIndex_ && !withoutSheet_.count(prefix + "_00") &&
        warned_.insert(prefix + "_*").second) {
        logWarning("no sprite list named \"" + prefix + "\"");
    }
    return frames;
}

} // namespace engine

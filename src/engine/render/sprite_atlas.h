#pragma once

#include "engine/render/sprite.h"
#include "engine/render/sprite_index.h"
#include "engine/render/sprite_sheet.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Resources;

// Every sprite of the game by name, read from "sprites/index.tsv". Sheets are only opened when
// something on them is first drawn, or when a run that will draw asks for them all up front, so
// a run that draws nothing never decodes a picture.
class SpriteAtlas {
public:
    static constexpr const char* INDEX_NAME = "sprites/index";
    static constexpr const char* SHEET_FOLDER = "sprites/";

    // Empty.
    SpriteAtlas() = default;
    // A missing index is one warning and leaves the atlas empty; so does an index without one
    // usable line. Either way every sprite is then drawn as nothing, without further warnings.
    explicit SpriteAtlas(const Resources& resources);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Adds the entries, their sheets found through `resources`. A sheet that is missing is one
    // warning, and its sprites are then nothing (without further warnings). Regions that overhang
    // their sheet are clipped, and regions wholly outside it are nothing; all of those together
    // are one warning.
    void add(const std::vector<SpriteIndexEntry>& entries, const Resources& resources);

    // Starts decoding every sheet added so far, each on a thread of its own, so that the first
    // frame finds them read.
    void startDecoding();

    // nullptr, with one warning per name, when there is no such sprite.
    const Sprite* sprite(const std::string& name) const;
    // prefix_00, prefix_01, ... up to the first missing number; an empty list warns once.
    std::vector<const Sprite*> spriteList(const std::string& prefix) const;
    bool contains(const std::string& name) const { return byName_.count(name) != 0; }
    std::size_t size() const { return sprites_.size(); }

private:
    // Names the index meant to define but could not: known, drawn as nothing, never warned about.
    void addInvisible(const std::vector<std::string>& names);

    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, const Sprite*> byName_;
    std::map<std::string, std::unique_ptr<SpriteSheet>> sheets_;
    // Sprites on sheets that are missing, outside their sheet or on a damaged line of the index:
    // known, but nothing to show.
    std::unordered_set<std::string> withoutSheet_;
    // The index was missing or unusable: the warning about it covers every name.
    bool withoutIndex_ = false;
    mutable std::unordered_set<std::string> warned_;
};

} // namespace engine

#pragma once

#include "engine/core/vec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line of the sprite index: "name<TAB>sheet<TAB>x<TAB>y<TAB>w<TAB>h<TAB>pivotX<TAB>pivotY".
struct SpriteIndexEntry {
    std::string name;
    std::string sheet;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Vec2 pivot;
    int line = 0;
};

// Reads the index text. Blank lines and lines starting with '#' are skipped; a malformed line is
// one warning naming `source` and the line number, and is skipped; a repeated name keeps the
// first line and warns about the later one.
std::vector<SpriteIndexEntry> parseSpriteIndex(std::string_view text, std::string_view source);

} // namespace engine

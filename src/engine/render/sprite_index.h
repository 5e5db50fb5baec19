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
// skipped, and a repeated name keeps the first line. What was skipped is one warning naming
// `source`: the line number and reason of a single bad line, or the count of bad lines and the
// first few of them, so that a damaged index does not flood the log.
// `skippedNames`, when given, receives the names of malformed lines that had one: sprites the
// index meant to define but cannot, which the atlas then treats as known and invisible.
std::vector<SpriteIndexEntry> parseSpriteIndex(std::string_view text, std::string_view source,
                                               std::vector<std::string>* skippedNames = nullptr);

} // namespace engine

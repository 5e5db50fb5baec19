#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skyhop {

// One entry of a layer of a chunk file: NAME, then "*" per quarter turn, then "+" for a
// horizontal flip, then optionally ":" and a count of cells.
struct ChunkEntry {
    std::string name;
    // Degrees: one star is -90, two 180, three 90, four 360; more are kept as written.
    int rotation = 0;
    bool flipped = false;
    // Cells the entry fills; below 1 it fills none.
    int count = 1;
    // False when the text after ":" is not a number; count is then 1.
    bool countValid = true;
};

// Splits off the count at the first ":" (anything after a second ":" is ignored), then strips
// the trailing "+" and then the trailing "*". Surrounding white space is ignored, so rows can
// be written on lines of their own.
ChunkEntry parseChunkEntry(std::string_view text);

// A decimal integer with an optional sign and surrounding white space, or nothing when the text
// is anything else or does not fit an int.
std::optional<int> parseChunkInteger(std::string_view text);

} // namespace skyhop

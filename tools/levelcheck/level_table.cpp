/*
 * Looks up the hand-made levels by zero-based index, or finds that index from an exact,
 * case-sensitive name.
 */
#include "level_table.h"

#include "level/level_tables.h"

namespace levelcheck {

std::optional<int> LevelTable::indexOf(const std::string& chunkName) {
    for (int i = 0; i < LEVELS; ++i) {
        if (chunkName == skyhop::LEVEL_NAMES[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return std::nullopt;
}

// A bad index throws; a negative one becomes a huge unsigned value and throws too.
const char* LevelTable::name(int index) {
    return skyhop::LEVEL_NAMES.at(static_cast<std::size_t>(index));
}

int LevelTable::coins(int index) {
    return skyhop::LEVEL_COINS.at(static_cast<std::size_t>(index));
}

} // namespace levelcheck

#pragma once

#include "level/level_tables.h"

#include <optional>
#include <string>

namespace levelcheck {

// The hand-made levels of normal play, as the play controller and the progress store list them.
class LevelTable {
public:
    static constexpr int LEVELS = skyhop::LEVEL_COUNT;
    // The level index of a chunk name (file name without folder and extension), if it is one.
    static std::optional<int> indexOf(const std::string& chunkName);
    static const char* name(int index);
    static int coins(int index);
    // The last normal level, the one that ends the game.
    static constexpr int GAME_ENDING_LEVEL = 39;
};

} // namespace levelcheck

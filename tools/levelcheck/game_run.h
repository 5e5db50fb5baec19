#pragma once

#include <string>
#include <vector>

namespace levelcheck {

// One headless run of the game on a chunk file, read back from its trace: the game's own reader
// and factory build the level, and with autoplay its built-in player rides it.
class GameRun {
public:
    struct Result {
        // False when the game could not be started or did not exit normally.
        bool ran = false;
        std::string failure;
        // The log lines the game wrote about the chunk's data.
        std::vector<std::string> chunkProblems;
        bool finished = false;
        int coins = 0;
    };

    // levelNumber is 1-based, as on the game's command line.
    static Result run(const std::string& game, const std::string& levelFile, int levelNumber,
                      bool autoplay, int frames);
};

} // namespace levelcheck

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace levelcheck {

// What a run's trace tells about the rider, in the order it happened.
struct PlayEvent {
    enum class Kind { LAND, LAUNCH, COIN, DEATH, FINISH };
    Kind kind = Kind::LAND;
    int frame = 0;
    // LAND: the platform group landed on.
    int group = 0;
    // LAND: the tip; COIN: the coin.
    float x = 0;
    float y = 0;
    // LAUNCH: the tilt in degrees.
    float tilt = 0;
    // DEATH: its cause, as the trace names it.
    std::string cause;
};

// One headless run of the game on a chunk file, read back from its trace: the game's own reader
// and factory build the level; the built-in player or an input script rides it.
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
        std::vector<PlayEvent> events;
    };

    struct Request {
        std::string levelFile;
        // 1-based, as on the game's command line.
        int levelNumber = 1;
        int frames = 2;
        bool autoplay = false;
        // The game's --input and --record-input; empty for none.
        std::string inputFile;
        std::string recordFile;
        // Told every event as it comes; returning true ends the run there (it counts as ran).
        std::function<bool(const PlayEvent&, const std::vector<PlayEvent>&)> stopAfter;
    };

    static Result run(const std::string& game, const Request& request);

    // A folder of this process's own for the files of its runs.
    static std::string workFolder();
    // A file name in that folder that no other run of this process uses.
    static std::string freshFile(const std::string& suffix);
};

} // namespace levelcheck

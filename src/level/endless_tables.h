#pragma once

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace skyhop {

// The endless generator's choices as plain data: which platforms a generated chunk holds, what
// stands on them and where, drawn from the game's random generator in the generator's order. The
// generator turns a plan into cells; keeping the draws here lets them be checked without a world.
class EndlessTables {
public:
    enum class Kind { NORMAL, FALLING, CRUMBLE };

    static constexpr int NUMBER_OF_PLATFORMS = 4;
    static constexpr int GRID_WIDTH = 150;
    static constexpr int GRID_HEIGHT = 18;
    static constexpr int START_X = 0;
    static constexpr int START_Y = 9;
    // A life needs this many generated platforms since the last one.
    static constexpr int LIFE_INTERVAL = 8;

    // One platform's piece count n, the gap b after it and the height step a to the next one.
    struct Step {
        Kind kind = Kind::NORMAL;
        int n = 0;
        int b = 0;
        int a = 0;
    };

    // One cell the generator asks the factory for.
    struct Cell {
        std::string name;
        int x = 0;
        int y = 0;
        // Which of the chunk's platforms it belongs to.
        int platform = 0;
    };

    struct Plan {
        std::vector<Cell> cells;
        // The four platforms as drawn (n as left after the extras).
        std::vector<Step> steps;
        // Column and row of every platform's first piece.
        std::vector<Cell> starts;
        // Crates that would have stood above the grid and were left out.
        int skippedCrates = 0;
    };

    // The running counters the plan reads and advances.
    struct Counters {
        int platformNumber = 0;
        int platformYOffsetFromStart = 0;
        int lifeCollectibleCounter = 0;
    };

    // Plain up to d = 5 (and always for the first platform of a run), falling 6-10, crumbling
    // 11-16.
    static Kind kindFor(int d, bool first);
    // n, b and a (or the wanted drop e turned into a) for a kind at p = platformNumber.
    static Step drawStep(engine::Random& random, Kind kind, int p, bool first, int yOffset);
    // A whole chunk. firstChunk: the play controller has no chunk yet.
    static Plan plan(engine::Random& random, Counters& counters, bool firstChunk);
    static const char* pieceName(Kind kind, int j, int n, engine::Random& random);
};

} // namespace skyhop

#pragma once

#include "chunk_model.h"

#include <string>
#include <vector>

namespace levelcheck {

// What the rider can stand on, in chunk units (a cell is 16; y up; the top of cell row r is 16r).
struct Surface {
    enum class Kind { PLAIN, FINISH, GAME_END, CRATE, LIFTER, MOVER };
    float x0 = 0;
    float x1 = 0;
    float y = 0;
    Kind kind = Kind::PLAIN;
    // For a moving platform: its index among the movers and how far this place of its path lies
    // from its first place, so that riding it can take the rider to every other place.
    int mover = -1;
    float pathX = 0;
    float pathY = 0;
};

// A platform body the rider dies on when it meets it other than from above.
struct Solid {
    float x0 = 0;
    float x1 = 0;
    float y0 = 0;
    float y1 = 0;
};

struct CoinPlace {
    float x = 0;
    float y = 0;
    int cellX = 0;
    int cellY = 0;
};

// A chunk as the rider meets it: landing surfaces, platform bodies, coins, where the rider is
// dropped at the start and the bounds outside which it dies.
class LevelGeometry {
public:
    static LevelGeometry build(const ChunkModel& model);

    std::vector<Surface> surfaces;
    std::vector<Solid> solids;
    std::vector<CoinPlace> coins;
    // The start, end and lowest cells of the chunk's bookkeeping.
    int startX = 10000;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    int lowest = 10000;
    // Where the rider's tip is created, above the start platform.
    float spawnX = 0;
    float spawnY = 0;
    // The rider dies once its position leaves these (its tip lies 10 below its position).
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    // Problems of the layout itself (no platform, an end platform over no plain platform).
    std::vector<std::string> problems;
    bool hasGameEnd = false;
    bool hasFinish = false;
};

} // namespace levelcheck

/*
 * Turns the cells of a ChunkModel into what the rider meets: surfaces to land on, solid bodies,
 * coins, the spawn point and the death bounds. build first sorts the cells, writing platform types
 * into a TypeGrid and setting movers, crates and end platforms aside. It then marks the goals,
 * joins equal cells of a row into surfaces, samples the movers' paths and stands the crates on
 * platforms. The order matters: goals must be marked before the rows are joined, and the later
 * steps look up the finished grid.
 */
#include "level_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace levelcheck {
namespace {

constexpr float CELL = 16;
// The types are separate bits, so pieces that overlap in a cell can be combined with OR and each
// still be tested for.
constexpr int NORMAL = 1;
constexpr int CRUMBLE = 4;
constexpr int FALLING = 8;
constexpr int MOVING = 16;
constexpr int FINISH = 32;
constexpr int RAIL_BREAK = 64;
constexpr int PIPE = 128;
constexpr int CONVEYOR = 512;
constexpr int END_GAME = 2048;
// The end platform stands this many rows above the plain platform it turns into the goal.
constexpr int FINISH_ROWS_BELOW = 8;
constexpr int GAME_END_ROWS_BELOW = 6;
// Where the play controller drops the rider: cells right of and above the start cell.
constexpr int SPAWN_CELLS_RIGHT = 3;
constexpr int SPAWN_CELLS_UP = 2;
// The rider's tip lies this far below its position.
constexpr float TIP_BELOW = 10;
// Coins and lives are moved by this from their cell's corner when they start.
constexpr float COIN_SHIFT = 16;
// Death bounds of normal play around the chunk's start, end and lowest cells.
constexpr float SIDE_MARGIN = 30;
constexpr float LOW_MARGIN = 40;
// A mover's path is sampled this often (units).
constexpr float PATH_STEP = 4;

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Returns 0 for a name that is no platform piece, which build uses to try the other groups. A pipe
// carries NORMAL as well, so its value differs from plain NORMAL and an end platform cannot turn
// it into a goal.
int pieceType(const std::string& name) {
    if (startsWith(name, "metal_tile_"))
        return NORMAL;
    if (startsWith(name, "rock_tile_"))
        return CRUMBLE;
    if (startsWith(name, "falling_tile_"))
        return FALLING;
    if (startsWith(name, "pipe"))
        return PIPE | NORMAL;
    if (startsWith(name, "conveyor_belt"))
        return CONVEYOR;
    return 0;
}

bool isMover(const std::string& name) {
    return startsWith(name, "moving_platform") || startsWith(name, "orange_moving_platform");
}

// How tall a standing element is where the rider lands on it.
float elementHeight(const std::string& name) {
    static const std::map<std::string, float> heights{
        {"crate_normal", 22}, {"crate_small", 14},     {"crate_big", 30}, {"crate_metal", 22},
        {"crate_long", 16},   {"crate_small_oil", 18}, {"crate_oil", 26}, {"lifter", 32}};
    auto it = heights.find(name);
    // build accepts any name that begins with "crate", so names missing from the table need this
    // fallback size.
    return it == heights.end() ? 22 : it->second;
}

float elementWidth(const std::string& name) {
    static const std::map<std::string, float> widths{
        {"crate_normal", 22}, {"crate_small", 14},     {"crate_big", 30}, {"crate_metal", 22},
        {"crate_long", 32},   {"crate_small_oil", 14}, {"crate_oil", 18}, {"lifter", 26}};
    auto it = widths.find(name);
    return it == widths.end() ? 22 : it->second;
}

// Holds one type value per cell, row by row. Reading outside the grid gives 0 and writing there
// does nothing, so callers can touch neighbouring cells or look rows below without checking
// bounds.
class TypeGrid {
public:
    TypeGrid(int w, int h) : w_(w), h_(h), types_(static_cast<std::size_t>(w * h), 0) {}
    int at(int x, int y) const { return inside(x, y) ? types_[index(x, y)] : 0; }
    // Adds to what the cell holds, whereas set replaces it; marking a goal needs the latter, as
    // the type must equal FINISH or END_GAME exactly.
    void merge(int x, int y, int type) {
        if (inside(x, y))
            types_[index(x, y)] |= type;
    }
    void set(int x, int y, int type) {
        if (inside(x, y))
            types_[index(x, y)] = type;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }
    int w_;
    int h_;
    std::vector<int> types_;
};

// A mover or rail break bit rules the cell out even when a platform piece shares it.
bool landable(int type) {
    return type != 0 && (type & (MOVING | RAIL_BREAK)) == 0;
}

} // namespace

LevelGeometry LevelGeometry::build(const ChunkModel& model) {
    LevelGeometry g;
    TypeGrid grid(model.width(), model.height());
    struct Placed {
        std::string name;
        int x;
        int y;
    };
    std::vector<Placed> movers;
    std::vector<Placed> elements;
    std::vector<Placed> endPlatforms;

    // Tracks the leftmost, rightmost and lowest cells, from which the spawn point and bounds
    // follow. The comparisons are strict, so among cells of the same column the first one read
    // sets the start or end row.
    auto count = [&g](int x, int y) {
        if (x < g.startX) {
            g.startX = x;
            g.startY = y;
        }
        if (x > g.endX) {
            g.endX = x;
            g.endY = y;
        }
        g.lowest = std::min(g.lowest, y);
    };

    for (const ChunkCell& cell : model.cells()) {
        // A piece covers its own cell and the one to its right, but only its own cell is counted,
        // so endX is the left cell of the last piece.
        if (int type = pieceType(cell.name)) {
            grid.merge(cell.x, cell.y, type);
            grid.merge(cell.x + 1, cell.y, type);
            count(cell.x, cell.y);
        } else if (isMover(cell.name)) {
            grid.merge(cell.x, cell.y, MOVING);
            movers.push_back({cell.name, cell.x, cell.y});
            count(cell.x, cell.y);
        } else if (startsWith(cell.name, "rail_break")) {
            grid.merge(cell.x, cell.y, RAIL_BREAK);
        } else if (startsWith(cell.name, "crate") || cell.name == "lifter") {
            elements.push_back({cell.name, cell.x, cell.y});
        } else if (cell.name == "end_platform" || cell.name == "end_game_platform") {
            endPlatforms.push_back({cell.name, cell.x, cell.y});
        } else if (cell.name == "coin") {
            // For the cell (5, 4) this gives x = 80 + 16 = 96 and y = 64 - 16 = 48.
            g.coins.push_back({CELL * static_cast<float>(cell.x) + COIN_SHIFT,
                               CELL * static_cast<float>(cell.y) - COIN_SHIFT, cell.x, cell.y});
        } else if (cell.name == "gap") {
            // A gap can move the start, end and lowest cells although it puts nothing into the
            // grid.
            count(cell.x, cell.y);
        }
    }

    for (const Placed& end : endPlatforms) {
        bool gameEnd = end.name == "end_game_platform";
        int row = end.y - (gameEnd ? GAME_END_ROWS_BELOW : FINISH_ROWS_BELOW);
        int marked = 0;
        // Marks cells in one direction while they are exactly NORMAL, stopping at the grid's edge
        // or at any other type. A marked cell no longer matches, which is why the second walk for
        // a finish begins one cell to the left of the first.
        auto markFrom = [&](int x, int step) {
            for (; x >= 0 && x < grid.width() && grid.at(x, row) == NORMAL; x += step) {
                grid.set(x, row, gameEnd ? END_GAME : FINISH);
                ++marked;
            }
        };
        // The end of the game takes only the platform to the right of its own column; a finish
        // takes the run on both sides.
        if (gameEnd) {
            markFrom(end.x + 1, 1);
        } else {
            markFrom(end.x, 1);
            markFrom(end.x - 1, -1);
        }
        if (marked == 0) {
            // The row is flipped back so that the message names the y of the file.
            g.problems.push_back("the " + end.name + " at x=" + std::to_string(end.x) +
                                 " y=" + std::to_string(model.height() - 1 - end.y) +
                                 " stands over no plain platform");
        }
        (gameEnd ? g.hasGameEnd : g.hasFinish) = marked > 0;
    }

    for (int y = 0; y < grid.height(); ++y) {
        int x = 0;
        while (x < grid.width()) {
            int type = grid.at(x, y);
            if (!landable(type)) {
                ++x;
                continue;
            }
            int x1 = x;
            // A run ends where the type changes, so touching platforms of different types become
            // separate surfaces. Plain cells 2 to 4 in row 3 give x0 = 32, x1 = 80 and y = 48,
            // with a body from 32 up to 48.
            while (x1 + 1 < grid.width() && grid.at(x1 + 1, y) == type) {
                ++x1;
            }
            Surface s;
            s.x0 = CELL * static_cast<float>(x);
            s.x1 = CELL * static_cast<float>(x1 + 1);
            s.y = CELL * static_cast<float>(y);
            s.kind = type == FINISH     ? Surface::Kind::FINISH
                     : type == END_GAME ? Surface::Kind::GAME_END
                                        : Surface::Kind::PLAIN;
            g.surfaces.push_back(s);
            g.solids.push_back({s.x0, s.x1, s.y - CELL, s.y});
            x = x1 + 1;
        }
    }

    for (std::size_t i = 0; i < movers.size(); ++i) {
        const Placed& m = movers[i];
        // The mover's own cell is the first point, so a mover without a path still gets one
        // surface where it stands.
        std::vector<std::pair<float, float>> points{
            {static_cast<float>(m.x), static_cast<float>(m.y)}};
        for (const ChunkPath& path : model.paths()) {
            if (path.x == m.x && path.y == m.y) {
                points.insert(points.end(), path.points.begin(), path.points.end());
            }
        }
        bool broken = false;
        for (std::size_t p = 0; p < points.size() && !broken; ++p) {
            auto [ax, ay] = points[p];
            // The last point is paired with itself, giving length 0 and so a single step.
            auto [bx, by] = p + 1 < points.size() ? points[p + 1] : points[p];
            float length = CELL * std::hypot(bx - ax, by - ay);
            // A leg of 4 cells is 64 units long and gets 16 steps. They cover its start but not
            // its end, which the next leg or the last point adds, so no place is sampled twice at
            // a joint.
            int steps = std::max(1, static_cast<int>(std::ceil(length / PATH_STEP)));
            for (int k = 0; k < steps || (k == 0 && p + 1 == points.size()); ++k) {
                float t = static_cast<float>(k) / static_cast<float>(steps);
                float cx = ax + (bx - ax) * t;
                float cy = ay + (by - ay) * t;
                // A mover that reaches a rail break falls off its rail there.
                if (grid.at(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))) &
                    RAIL_BREAK) {
                    // The flag stops the outer loop as well, so neither the break nor anything
                    // behind it yields a surface.
                    broken = true;
                    break;
                }
                Surface s;
                s.x0 = CELL * cx;
                s.x1 = CELL * cx + CELL;
                s.y = CELL * cy;
                s.kind = Surface::Kind::MOVER;
                // All samples of one mover share this index, and their offsets are measured from
                // its own cell: a sample at column 5 of a mover from column 3 has pathX = 32.
                s.mover = static_cast<int>(i);
                s.pathX = CELL * (cx - static_cast<float>(m.x));
                s.pathY = CELL * (cy - static_cast<float>(m.y));
                g.surfaces.push_back(s);
                if (p + 1 == points.size()) {
                    break;
                }
            }
        }
    }

    for (const Placed& e : elements) {
        int row = e.y;
        // Falls from the element's own row to the first platform in its column. Crates are not in
        // the grid, so they never rest on one another. A crate_normal over a platform in row 4
        // gets its top at 64 + 22 = 86.
        while (row >= 0 && !landable(grid.at(e.x, row))) {
            --row;
        }
        if (row < 0) {
            g.problems.push_back("the " + e.name + " at x=" + std::to_string(e.x) +
                                 " y=" + std::to_string(model.height() - 1 - e.y) +
                                 " stands on no platform");
            continue;
        }
        // The element is centred on its cell: crate_normal in column 5 has its centre at 88 and
        // reaches from 77 to 99.
        float centre = CELL * static_cast<float>(e.x) + CELL / 2;
        float half = elementWidth(e.name) / 2;
        Surface s;
        s.x0 = centre - half;
        s.x1 = centre + half;
        s.y = CELL * static_cast<float>(row) + elementHeight(e.name);
        s.kind = e.name == "lifter" ? Surface::Kind::LIFTER : Surface::Kind::CRATE;
        g.surfaces.push_back(s);
    }

    // The initial value is still there, so no cell was counted and the spawn point and bounds stay
    // 0.
    if (g.startX == 10000) {
        g.problems.push_back("no platform");
        return g;
    }
    // From a start cell (2, 5) the tip appears at x = 5 * 16 = 80 and y = 7 * 16 - 10 = 102.
    g.spawnX = CELL * static_cast<float>(g.startX + SPAWN_CELLS_RIGHT);
    g.spawnY = CELL * static_cast<float>(g.startY + SPAWN_CELLS_UP) - TIP_BELOW;
    g.minX = CELL * static_cast<float>(g.startX) - SIDE_MARGIN;
    g.maxX = CELL * static_cast<float>(g.endX) + SIDE_MARGIN;
    // The margin is taken from the lowest counted cell: with lowest = 1 the limit is 16 - 40 =
    // -24.
    g.minY = CELL * static_cast<float>(g.lowest) - LOW_MARGIN;
    return g;
}

} // namespace levelcheck

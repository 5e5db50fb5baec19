#include "reach_search.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <tuple>

namespace levelcheck {
namespace {

constexpr float PI = 3.14159265358979f;
// The rider's body: a circle this far above the tip, with this radius.
constexpr float BODY_ABOVE_TIP = 35;
constexpr float BODY_RADIUS = 10;
// A coin is taken when its centre comes this close to the line from the tip to the body.
constexpr float COIN_REACH = 12;
// The tip lies this far below the rider's position, which the death bounds test.
constexpr float TIP_BELOW = 10;
// Longest flight followed (fixed steps): a vertical launch is back down in under 2 s.
constexpr int MAX_FLIGHT_STEPS = 600;
// Landing places closer than this are the same place.
constexpr float PLACE_GRID = 2;
// Landings before the search gives up on a level.
constexpr int MAX_LANDINGS = 20000;

struct Place {
    int surface;
    float x;
    float y;
};

struct Flight {
    std::optional<Place> landing;
    std::vector<int> coins;
};

float segmentDistance(float px, float py, float ax, float ay, float by) {
    // Distance from (px, py) to the vertical segment x = ax, y in [ay, by].
    float cy = std::clamp(py, ay, by);
    return std::hypot(px - ax, py - cy);
}

bool circleMeetsBox(float cx, float cy, float r, const Solid& s) {
    float nx = std::clamp(cx, s.x0, s.x1);
    float ny = std::clamp(cy, s.y0, s.y1);
    return std::hypot(cx - nx, cy - ny) < r;
}

// Surfaces and solids by the 16-unit column they reach into, so that a flight step looks only at
// what lies under it.
class ColumnIndex {
public:
    explicit ColumnIndex(const LevelGeometry& g) : origin_(g.minX - MARGIN) {
        int columns = columnOf(g.maxX + MARGIN) + 1;
        surfaces_.resize(static_cast<std::size_t>(columns));
        solids_.resize(static_cast<std::size_t>(columns));
        for (std::size_t i = 0; i < g.surfaces.size(); ++i) {
            addRange(surfaces_, g.surfaces[i].x0, g.surfaces[i].x1, static_cast<int>(i));
        }
        for (std::size_t i = 0; i < g.solids.size(); ++i) {
            addRange(solids_, g.solids[i].x0 - BODY_RADIUS, g.solids[i].x1 + BODY_RADIUS,
                     static_cast<int>(i));
        }
    }
    const std::vector<int>& surfacesAt(float x) const { return at(surfaces_, x); }
    const std::vector<int>& solidsAt(float x) const { return at(solids_, x); }

private:
    static constexpr float MARGIN = 64;
    static constexpr float WIDTH = 16;
    int columnOf(float x) const { return static_cast<int>(std::floor((x - origin_) / WIDTH)); }
    void addRange(std::vector<std::vector<int>>& columns, float x0, float x1, int item) {
        int last = std::min(columnOf(x1), static_cast<int>(columns.size()) - 1);
        for (int c = std::max(columnOf(x0), 0); c <= last; ++c) {
            columns[static_cast<std::size_t>(c)].push_back(item);
        }
    }
    const std::vector<int>& at(const std::vector<std::vector<int>>& columns, float x) const {
        int c = columnOf(x);
        if (c < 0 || c >= static_cast<int>(columns.size())) {
            return none_;
        }
        return columns[static_cast<std::size_t>(c)];
    }
    float origin_;
    std::vector<std::vector<int>> surfaces_;
    std::vector<std::vector<int>> solids_;
    std::vector<int> none_;
};

// The highest surface whose top the tip passes down through between (x, y) and (nx, ny).
std::optional<Place> crossing(const LevelGeometry& g, const ColumnIndex& columns, float x, float y,
                              float nx, float ny) {
    int best = -1;
    float bestX = 0;
    auto consider = [&](int s) {
        const Surface& surface = g.surfaces[static_cast<std::size_t>(s)];
        if (y < surface.y || ny >= surface.y) {
            return;
        }
        float cx = x + (nx - x) * (y - surface.y) / (y - ny);
        if (cx >= surface.x0 && cx <= surface.x1 &&
            (best < 0 || surface.y > g.surfaces[static_cast<std::size_t>(best)].y)) {
            best = s;
            bestX = cx;
        }
    };
    // A step moves less than a column, so the columns of both ends hold every crossing.
    const std::vector<int>& here = columns.surfacesAt(x);
    const std::vector<int>& there = columns.surfacesAt(nx);
    for (int s : here) {
        consider(s);
    }
    if (&there != &here) {
        for (int s : there) {
            consider(s);
        }
    }
    if (best < 0) {
        return std::nullopt;
    }
    return Place{best, bestX, g.surfaces[static_cast<std::size_t>(best)].y};
}

Flight fly(const LevelGeometry& g, const ColumnIndex& columns, float x, float y, float tilt,
           bool pad) {
    Flight flight;
    float radians = tilt * PI / 180;
    float vx = -std::sin(radians) * ReachSearch::LAUNCH_SPEED;
    float vy = std::cos(radians) * ReachSearch::LAUNCH_SPEED * (pad ? ReachSearch::PAD_BOOST : 1);
    std::vector<bool> seen(g.coins.size(), false);
    for (int step = 0; step < MAX_FLIGHT_STEPS; ++step) {
        vy = std::max(vy - ReachSearch::GRAVITY * ReachSearch::STEP, -ReachSearch::MAX_FALL_SPEED);
        float nx = x + vx * ReachSearch::STEP;
        float ny = y + vy * ReachSearch::STEP;
        for (std::size_t c = 0; c < g.coins.size(); ++c) {
            if (!seen[c] && segmentDistance(g.coins[c].x, g.coins[c].y, nx, ny,
                                            ny + BODY_ABOVE_TIP) < COIN_REACH) {
                seen[c] = true;
                flight.coins.push_back(static_cast<int>(c));
            }
        }
        if (vy < 0) {
            if (std::optional<Place> landing = crossing(g, columns, x, y, nx, ny)) {
                flight.landing = landing;
                return flight;
            }
        }
        for (int index : columns.solidsAt(nx)) {
            const Solid& solid = g.solids[static_cast<std::size_t>(index)];
            bool tipInside = nx > solid.x0 && nx < solid.x1 && ny > solid.y0 && ny < solid.y1;
            if (tipInside || circleMeetsBox(nx, ny + BODY_ABOVE_TIP, BODY_RADIUS, solid)) {
                return flight;
            }
        }
        if (ny + TIP_BELOW < g.minY || nx < g.minX || nx > g.maxX) {
            return flight;
        }
        x = nx;
        y = ny;
    }
    return flight;
}

// Where the rider first lands when it is dropped at the start.
std::optional<Place> dropAtStart(const LevelGeometry& g) {
    int best = -1;
    for (std::size_t s = 0; s < g.surfaces.size(); ++s) {
        const Surface& surface = g.surfaces[s];
        if (surface.y <= g.spawnY && g.spawnX >= surface.x0 && g.spawnX <= surface.x1 &&
            (best < 0 || surface.y > g.surfaces[static_cast<std::size_t>(best)].y)) {
            best = static_cast<int>(s);
        }
    }
    if (best < 0) {
        return std::nullopt;
    }
    return Place{best, g.spawnX, g.surfaces[static_cast<std::size_t>(best)].y};
}

using Key = std::tuple<int, int, int>;

// A standing place; a moving platform's places along its path are one place per spot on it.
Key keyOf(const LevelGeometry& g, const Place& p) {
    const Surface& s = g.surfaces[static_cast<std::size_t>(p.surface)];
    if (s.mover >= 0) {
        return {-1 - s.mover, static_cast<int>(std::lround((p.x - s.x0) / (PLACE_GRID * 2))), 0};
    }
    return {p.surface, static_cast<int>(std::lround(p.x / PLACE_GRID)), 0};
}

} // namespace

ReachSearch::Result ReachSearch::run(const LevelGeometry& g) {
    Result result;
    result.coinTaken.assign(g.coins.size(), false);
    std::optional<Place> first = dropAtStart(g);
    if (!first) {
        return result;
    }
    result.landedAtStart = true;
    ColumnIndex columns(g);

    struct Visit {
        Place place;
        int parent;
        float tilt;
    };
    std::vector<Visit> visits;
    std::map<Key, int> known;
    std::deque<int> queue;
    auto add = [&](const Place& place, int parent, float tilt) {
        auto [it, fresh] = known.emplace(keyOf(g, place), static_cast<int>(visits.size()));
        if (!fresh) {
            return;
        }
        visits.push_back({place, parent, tilt});
        queue.push_back(it->second);
    };
    add(*first, -1, 0);

    int goal = -1;
    while (!queue.empty() && static_cast<int>(visits.size()) < MAX_LANDINGS) {
        int index = queue.front();
        queue.pop_front();
        Place here = visits[static_cast<std::size_t>(index)].place;
        const Surface& surface = g.surfaces[static_cast<std::size_t>(here.surface)];
        if (goal < 0 &&
            (surface.kind == Surface::Kind::FINISH || surface.kind == Surface::Kind::GAME_END)) {
            goal = index;
            (surface.kind == Surface::Kind::FINISH ? result.finishReached : result.gameEndReached) =
                true;
        }
        // A moving platform takes its rider to every place of its path.
        std::vector<Place> launches{here};
        if (surface.mover >= 0) {
            float onIt = here.x - surface.x0;
            for (std::size_t s = 0; s < g.surfaces.size(); ++s) {
                if (g.surfaces[s].mover == surface.mover && static_cast<int>(s) != here.surface) {
                    launches.push_back(
                        {static_cast<int>(s), g.surfaces[s].x0 + onIt, g.surfaces[s].y});
                }
            }
        }
        for (const Place& from : launches) {
            bool pad =
                g.surfaces[static_cast<std::size_t>(from.surface)].kind == Surface::Kind::LIFTER;
            for (float tilt = -MAX_TILT; tilt <= MAX_TILT + 0.01f; tilt += TILT_STEP) {
                Flight flight = fly(g, columns, from.x, from.y, tilt, pad);
                if (!flight.landing) {
                    continue;
                }
                for (int c : flight.coins) {
                    result.coinTaken[static_cast<std::size_t>(c)] = true;
                }
                add(*flight.landing, index, tilt);
            }
        }
    }
    result.landings = static_cast<int>(visits.size());
    for (int at = goal; at >= 0; at = visits[static_cast<std::size_t>(at)].parent) {
        const Visit& v = visits[static_cast<std::size_t>(at)];
        if (v.parent >= 0) {
            const Place& from = visits[static_cast<std::size_t>(v.parent)].place;
            result.route.push_back({from.x, from.y, v.tilt});
        }
    }
    std::reverse(result.route.begin(), result.route.end());
    return result;
}

} // namespace levelcheck

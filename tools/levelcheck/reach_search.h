#pragma once

#include "level_geometry.h"

#include <vector>

namespace levelcheck {

// One take-off of a route: where the rider stands and the tilt it launches with.
struct RouteStep {
    float x = 0;
    float y = 0;
    float tilt = 0;
};

// A search over the tilt at each landing, flying the rider's ballistic arc from every place it
// can stand. It proves which landings, coins and goals can be reached.
class ReachSearch {
public:
    struct Result {
        bool landedAtStart = false;
        bool finishReached = false;
        bool gameEndReached = false;
        std::vector<bool> coinTaken;
        // Take-offs from the first landing to the one on the goal.
        std::vector<RouteStep> route;
        int landings = 0;
    };

    static Result run(const LevelGeometry& geometry);

    // The rider's flight, as the game's tuning gives it.
    static constexpr float LAUNCH_SPEED = 270;
    static constexpr float GRAVITY = 300;
    static constexpr float MAX_FALL_SPEED = 400;
    static constexpr float STEP = 0.02f;
    static constexpr float MAX_TILT = 30;
    static constexpr float TILT_STEP = 2.5f;
    // A lifter's pad jump launches with this much more vertical speed.
    static constexpr float PAD_BOOST = 1.29f;
};

} // namespace levelcheck

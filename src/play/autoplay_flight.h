#pragma once

#include "engine/core/vec.h"

#include <vector>

namespace skyhop {

// The built-in player's model of one jump: the rider's outline (the stick's tip, the stick and
// the body's circle) flown step by step against the things around it, each a box moving at a
// constant speed, until the first touch decides whether it lands or dies.
class AutoplayFlight {
public:
    // What touching a box does.
    enum class Kind {
        // A platform piece: a landing while the tip is at most `margin` below `landTop`, a side
        // hit below that.
        SOLID,
        // Passed through from below and while rising; only a landing from above (crates,
        // springs, friends, moving platforms).
        FROM_ABOVE,
        // Deadly to touch from any side.
        DEADLY,
    };

    struct Box {
        float left = 0;
        float right = 0;
        float bottom = 0;
        float top = 0;
        // Movement per fixed step.
        engine::Vec2 velocity;
        // A walker's centre paces between turnLeft and turnRight; no turning when that is empty.
        float turnLeft = 0;
        float turnRight = 0;
        // The height the tip is judged against, and how far below it a touch still lands.
        float landTop = 0;
        float margin = 0;
        Kind kind = Kind::SOLID;
        // The platform group it belongs to; -1 for none.
        int group = -1;
        // Landing on it is allowed but only as a last resort (a walker's head).
        bool avoid = false;
        // Gone from the launch on (a crumbling or falling group that the take-off breaks).
        bool goneAfterLaunch = false;
        // Lower by this much from the launch on (a falling group that the take-off lets sink).
        float sinkAfterLaunch = 0;

        // Where the box is `steps` fixed steps from now.
        Box at(int steps) const;
        // The same, and sunk already when afterLaunch (the steps come after the coming launch).
        Box placed(int steps, bool afterLaunch) const;
        // Whether placed() ever differs from the box as it is now.
        bool moves(bool afterLaunch) const;
    };

    // How a flight ends.
    struct Outcome {
        bool landed = false;
        // Index of the box landed on.
        int box = -1;
        // Where the tip lands (pulled back onto the box's top when it comes down beside it).
        engine::Vec2 tip;
        // Fixed steps from the start of the flight to the landing.
        int steps = 0;
    };

    // The state at the moment of a launch.
    struct Launch {
        engine::Vec2 tip;
        float tiltDegrees = 0;
        // Fixed steps from the time the boxes were seen to the launch step.
        int stepsFromNow = 0;
        // The launch is boosted by a spring.
        bool pad = false;
    };

    static constexpr float STEP = 0.02f;
    static constexpr int MAX_FLIGHT_STEPS = 240;
    // The rider's outline in its own frame, upright, measured from the tip.
    static constexpr float TIP_TO_ORIGIN = 10;
    static constexpr float STICK_RADIUS = 3;
    static constexpr float STICK_LENGTH = 32;
    static constexpr float BODY_RADIUS = 8;
    // Height of the body's circle above the tip at the top of a flight and at rest.
    static constexpr float BODY_HEIGHT = 48;
    static constexpr float BODY_REST_HEIGHT = 46;
    // A compression squashes the body down towards the tip and widens it.
    static constexpr float BODY_SQUASHED_HEIGHT = 20;
    static constexpr float BODY_SQUASHED_RADIUS = 10;
    // A touch this little above the lowest landing height is judged a side hit: the model is
    // not that exact.
    static constexpr float SIDE_SAFETY = 1.5f;
    // Steps a landing pins the tip before the next launch.
    static constexpr int COMPRESSION_STEPS = 19;

    // The velocity of a launch with this tilt (degrees), boosted by a spring when pad is set.
    static engine::Vec2 launchVelocity(float tiltDegrees, bool pad);

    // The flight of a launch: the tilt holds for the launch step only, then the rider is upright
    // (the built-in player straightens it at once). Gravity in units per second squared.
    static Outcome fly(const std::vector<Box>& boxes, const Launch& launch, float gravity);

    // Whether the rider, tilted by tiltDegrees with its tip pinned at `tip`, is touched by
    // something deadly or by a side hit during the steps [fromStep, toStep) counted from now;
    // `standing` is the box it stands on (ignored, -1 for none). afterLaunch: those steps come
    // after the coming launch, which breaks or sinks the group it leaves.
    static bool hitWhilePinned(const std::vector<Box>& boxes, engine::Vec2 tip, float tiltDegrees,
                               int standing, int fromStep, int toStep, bool afterLaunch = false);

    // Whether the rider's outline, tilted by tiltDegrees with the tip at `tip` and the body's
    // circle this high above it and this wide, overlaps the box.
    static bool touches(const Box& box, engine::Vec2 tip, float tiltDegrees, float bodyHeight,
                        float bodyRadius = BODY_RADIUS);
};

} // namespace skyhop

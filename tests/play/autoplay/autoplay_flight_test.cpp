// The built-in player's model of a jump: boxes moving over time, the flight of the rider's
// outline to its first touch, and the dangers while the tip is pinned.

#include "play/autoplay/autoplay_boxes.h"
#include "play/autoplay_flight.h"

#include <gtest/gtest.h>

#include <vector>

namespace skyhop::test {
namespace {

using Box = AutoplayFlight::Box;
using Kind = AutoplayFlight::Kind;

TEST(AutoplayBox, WalkerPacesBetweenItsTurningPoints) {
    // Centre 50 walking left at 1 per step between 0 and 100.
    Box walker = walkerBox(50, 0, -1, 0, 100, 0);
    struct Case {
        int steps;
        float centre;
    };
    for (const Case& c : std::vector<Case>{{0, 50}, {10, 40}, {60, 10}, {160, 90}, {250, 0}}) {
        Box at = walker.at(c.steps);
        EXPECT_NEAR((at.left + at.right) / 2, c.centre, 0.01f) << c.steps << " steps";
        EXPECT_FLOAT_EQ(at.right - at.left, 20);
    }
    Box lift = platformBox(0, 32, 16, 1);
    lift.velocity = {0, 0.5f};
    Box later = lift.at(10);
    EXPECT_FLOAT_EQ(later.top, 21);
    EXPECT_FLOAT_EQ(later.landTop, 21);
    EXPECT_FLOAT_EQ(later.left, 0);
}

TEST(AutoplayFlight, LandsWhereTheBallisticFlightComesDown) {
    // Upright: straight up and back after 2 × 270 / 300 s; full tilt: 135 across (2.7 a step) for
    // 2 × 233.8 / 300 s, plus the 5 units the tip moves when the rider is stood upright, less the
    // part of a step in which the tip is already through the top.
    struct Case {
        float tilt;
        float x;
        int steps;
    };
    std::vector<Box> boxes{platformBox(-400, 800, 0, 0)};
    for (const Case& c : std::vector<Case>{{0, 100, 90}, {-30, 313, 77}, {30, -113, 77}}) {
        AutoplayFlight::Outcome o =
            AutoplayFlight::fly(boxes, {{100, 0}, c.tilt, 1, false}, GRAVITY);
        ASSERT_TRUE(o.landed) << c.tilt;
        EXPECT_EQ(o.box, 0);
        EXPECT_NEAR(o.tip.x, c.x, 1.5f) << c.tilt;
        EXPECT_FLOAT_EQ(o.tip.y, 0);
        EXPECT_NEAR(o.steps, c.steps, 1) << c.tilt;
    }
    AutoplayFlight::Outcome pad = AutoplayFlight::fly(boxes, {{100, 0}, 0, 1, true}, GRAVITY);
    EXPECT_NEAR(pad.steps, 116, 1) << "a spring launches 1.29 times higher";
}

TEST(AutoplayFlight, FirstTouchDecidesBetweenLandingAndDeath) {
    Box start = platformBox(0, 120, 0, 0);
    struct Case {
        const char* what;
        Box ahead;
        bool landed;
    };
    Box high = platformBox(200, 300, 64, 1);
    Box tooHigh = platformBox(200, 300, 110, 1);
    Box enemy = high;
    enemy.kind = Kind::DEADLY;
    for (const Case& c : std::vector<Case>{{"lands on a higher platform it clears", high, true},
                                           {"hits the side of one it cannot clear", tooHigh, false},
                                           {"dies on an enemy", enemy, false}}) {
        AutoplayFlight::Outcome o =
            AutoplayFlight::fly({start, c.ahead}, {{110, 0}, -30, 1, false}, GRAVITY);
        EXPECT_EQ(o.landed, c.landed) << c.what;
        if (c.landed) {
            EXPECT_EQ(o.box, 1) << c.what;
            EXPECT_FLOAT_EQ(o.tip.y, c.ahead.landTop) << c.what;
        }
    }
}

TEST(AutoplayFlight, EarliestTouchEndsTheFlightWhereverItsBoxIsListed) {
    // Full tilt from x 110 passes x 155..165 about 16 steps in, some 60 units up, on its way to
    // the higher platform.
    Box start = platformBox(0, 120, 0, 0);
    Box high = platformBox(200, 300, 64, 1);
    Box enemy = platformBox(155, 165, 80, 1);
    enemy.bottom = 60;
    enemy.kind = Kind::DEADLY;
    Box diving = enemy;
    diving.bottom += 240;
    diving.top += 240;
    diving.velocity = {0, -15};
    Box rising = diving;
    rising.velocity = {0, 15};
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        int landsOn;
    };
    for (const Case& c : std::vector<Case>{
             {"an enemy in the way, listed after the landing", {start, high, enemy}, -1},
             {"the same enemy listed first", {enemy, start, high}, -1},
             {"an enemy diving into the way", {start, high, diving}, -1},
             {"an enemy rising out of reach", {start, rising, high}, 2},
         }) {
        AutoplayFlight::Outcome o =
            AutoplayFlight::fly(c.boxes, {{110, 0}, -30, 1, false}, GRAVITY);
        EXPECT_EQ(o.landed, c.landsOn >= 0) << c.what;
        EXPECT_EQ(o.box, c.landsOn) << c.what;
    }
}

TEST(AutoplayFlight, PassesThroughACrateRisingAndLandsOnItComingDown) {
    Box crate = platformBox(80, 120, 86, 0);
    crate.kind = Kind::FROM_ABOVE;
    crate.margin = 2;
    std::vector<Box> boxes{platformBox(0, 200, 0, 0), crate};
    AutoplayFlight::Outcome o = AutoplayFlight::fly(boxes, {{100, 0}, 0, 1, false}, GRAVITY);
    ASSERT_TRUE(o.landed);
    EXPECT_EQ(o.box, 1);
    EXPECT_FLOAT_EQ(o.tip.y, 86);
    // A solid box in the same place is a side hit on the way up.
    boxes[1].kind = Kind::SOLID;
    EXPECT_FALSE(AutoplayFlight::fly(boxes, {{100, 0}, 0, 1, false}, GRAVITY).landed);
    // The ground it stood on gone at the take-off, it falls for ever.
    std::vector<Box> crumbled{platformBox(0, 200, 0, 0)};
    crumbled[0].goneAfterLaunch = true;
    EXPECT_FALSE(AutoplayFlight::fly(crumbled, {{100, 0}, 0, 1, false}, GRAVITY).landed);
}

TEST(AutoplayFlight, FallingGroupSinksUnderTheRiderWhileItIsInTheAir) {
    std::vector<Box> boxes{platformBox(0, 32, 48, 0), platformBox(32, 64, 48, 0)};
    for (Box& box : boxes) {
        box.sinkAfterLaunch = 21;
    }
    AutoplayFlight::Outcome o = AutoplayFlight::fly(boxes, {{30, 48}, 0, 1, false}, GRAVITY);
    ASSERT_TRUE(o.landed);
    EXPECT_FLOAT_EQ(o.tip.y, 27);
    // Pinned on the sunk piece, the rider stands clear of its sunk neighbour.
    EXPECT_FALSE(AutoplayFlight::hitWhilePinned(boxes, o.tip, 0, o.box, 0, 20, true));
    EXPECT_TRUE(AutoplayFlight::hitWhilePinned(boxes, o.tip, 0, o.box, 0, 20, false))
        << "before the take-off the neighbour still stands at its old height";
}

TEST(AutoplayFlight, PinnedRiderIsHitByWhatComesAtIt) {
    std::vector<Box> ground{platformBox(0, 300, 0, 0)};
    struct Case {
        const char* what;
        Box thing;
        float tilt;
        int steps;
        bool hit;
    };
    for (const Case& c : std::vector<Case>{
             {"a walker coming closer", walkerBox(140, 0, -0.6f, 16, 284, 0), 0, 60, true},
             {"the same walker, not yet there", walkerBox(140, 0, -0.6f, 16, 284, 0), 0, 20, false},
             {"a walker walking away", walkerBox(140, 0, 0.6f, 16, 284, 0), 0, 60, false},
             {"a still walker beside it", walkerBox(130, 0, 0, 0, 0, 0), 0, 60, false},
             {"the body swung into a still walker", walkerBox(130, 0, 0, 0, 0, 0), -30, 1, true},
         }) {
        std::vector<Box> boxes = ground;
        boxes.push_back(c.thing);
        EXPECT_EQ(AutoplayFlight::hitWhilePinned(boxes, {100, 0}, c.tilt, 0, 0, c.steps), c.hit)
            << c.what;
    }
}

} // namespace
} // namespace skyhop::test

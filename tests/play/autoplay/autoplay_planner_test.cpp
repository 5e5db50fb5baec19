// The built-in player's choice of a launch: it moves on when it safely can, waits by bouncing in
// place when it cannot, and makes the same choice whether the work comes in slices or at once.

#include "play/autoplay/autoplay_boxes.h"
#include "play/autoplay_planner.h"

#include <gtest/gtest.h>

#include <vector>

namespace skyhop::test {
namespace {

using Box = AutoplayFlight::Box;
using Planner = AutoplayPlanner;

Planner::Situation standingAt(float x, int group) {
    Planner::Situation s;
    s.tip = {x, 0};
    s.stepsToLaunch = 19;
    s.group = group;
    return s;
}

TEST(AutoplayPlanner, MovesOnToTheNextGroupAndLandsClearOfItsEdges) {
    std::vector<Box> boxes{platformBox(0, 64, 0, 0), platformBox(160, 256, 16, 1)};
    Planner::Choice c = Planner::choose(boxes, standingAt(40, 0), GRAVITY);
    ASSERT_TRUE(c.found);
    EXPECT_TRUE(c.movesOn);
    Planner::Flown f = Planner::flyOne(boxes, {40, 0}, c.tilt, 19, false, GRAVITY);
    ASSERT_TRUE(f.safe);
    EXPECT_EQ(f.group, 1);
    EXPECT_GE(f.outcome.tip.x, 160 + 16);
    EXPECT_LE(f.outcome.tip.x, 256 - 16);
}

TEST(AutoplayPlanner, NeverPicksALaunchThatMeetsAWalker) {
    // The next group's walker heads for where a plain jump would come down.
    std::vector<Box> boxes{platformBox(0, 64, 0, 0), platformBox(128, 320, 0, 1),
                           walkerBox(300, 0, -0.6f, 144, 304, 1)};
    Planner::Choice c = Planner::choose(boxes, standingAt(40, 0), GRAVITY);
    ASSERT_TRUE(c.found);
    Planner::Flown f = Planner::flyOne(boxes, {40, 0}, c.tilt, 19, false, GRAVITY);
    EXPECT_TRUE(f.safe);
    EXPECT_FALSE(AutoplayFlight::hitWhilePinned(boxes, f.outcome.tip, 0, f.outcome.box, f.landsAt,
                                                f.landsAt + 40));
}

TEST(AutoplayPlanner, WaitsInPlaceWhenNothingFurtherIsInReach) {
    std::vector<Box> boxes{platformBox(0, 64, 0, 0), platformBox(600, 700, 0, 1)};
    Planner::Choice c = Planner::choose(boxes, standingAt(32, 0), GRAVITY);
    ASSERT_TRUE(c.found);
    EXPECT_FALSE(c.movesOn);
    Planner::Flown f = Planner::flyOne(boxes, {32, 0}, c.tilt, 19, false, GRAVITY);
    EXPECT_TRUE(f.safe);
    EXPECT_EQ(f.group, 0);
    // Its ground crumbling away at the take-off, there is nothing safe to do.
    boxes[0].goneAfterLaunch = true;
    EXPECT_FALSE(Planner::choose(boxes, standingAt(32, 0), GRAVITY).found);
}

TEST(AutoplayPlanner, SlicedWorkChoosesAsTheWholeDoes) {
    std::vector<Box> boxes{platformBox(0, 64, 0, 0), platformBox(128, 192, 16, 1),
                           platformBox(288, 352, 32, 2), walkerBox(160, 16, 0.6f, 144, 176, 1)};
    Planner::Choice whole = Planner::choose(boxes, standingAt(40, 0), GRAVITY);
    Planner sliced;
    sliced.begin(boxes, standingAt(40, 0), GRAVITY);
    int slices = 0;
    while (!sliced.advance(Planner::SLICE_FLIGHTS)) {
        ++slices;
    }
    EXPECT_GT(slices, 3) << "the work is spread over several frames";
    EXPECT_EQ(sliced.choice().found, whole.found);
    EXPECT_FLOAT_EQ(sliced.choice().tilt, whole.tilt);
    EXPECT_EQ(sliced.choice().movesOn, whole.movesOn);
}

} // namespace
} // namespace skyhop::test

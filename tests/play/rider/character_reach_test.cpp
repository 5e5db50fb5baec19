// The numbers gravity decides, measured from real launches: the apex of an upright launch and
// the reach of a full-tilt launch across the widest gap the endless generator makes.

#include "play/rider/rider_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skyhop::test {
namespace {

TEST(CharacterReach, UprightLaunchPeaksJustAboveTheTooLowRule) {
    RiderScene scene;
    ASSERT_TRUE(scene.untilLanded());
    float launchY = scene.character().tipLockedPosition.y;
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().jumpTimer >= 1; }, 60));
    float apex = scene.tip().y;
    while (scene.character().body->velocity().y > -50) {
        scene.fixedSteps(1);
        apex = std::max(apex, scene.tip().y);
    }
    float height = apex - launchY;
    ::testing::Test::RecordProperty("apex", std::to_string(height));
    EXPECT_GT(height, 105 + 5);
    EXPECT_LT(height, 125);
}

TEST(CharacterReach, FullTiltCrossesEightCellsWithATwoCellClimbWithRoomToSpare) {
    RiderScene scene;
    scene.frame();
    // plain_row.xml: the first group ends at x 256 with its top at 0; the second starts 8 cells
    // (128 units) further, 2 cells (32 units) higher. Land at the very end of the first.
    scene.placeTip({252, 6}, {0, -60});
    ASSERT_TRUE(scene.untilLanded(20));
    float launchX = scene.character().tipLockedPosition.x;
    scene.dragTo(-30);
    ASSERT_TRUE(scene.frameUntil([&] { return scene.trace.events("land").size() >= 2; }, 300));
    const std::string landing = scene.trace.events("land")[1];
    EXPECT_EQ(TraceLog::number(landing, "group"), 1);
    float reach = static_cast<float>(TraceLog::number(landing, "x")) - launchX;
    ::testing::Test::RecordProperty("reach", std::to_string(reach));
    // The gap is 128 units wide; the landing lies well onto the far platform.
    EXPECT_GT(reach, 128 + 40);
    EXPECT_EQ(scene.character().deadTimer, 0);
}

} // namespace
} // namespace skyhop::test

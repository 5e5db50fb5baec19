// Launches measured from real bounces: the rider drops onto a platform, a scripted drag sets the
// tilt during the compression, and the launch's velocity is read from its trace line.

#include "elements/conveyor_platform.h"
#include "play/rider/rider_scene.h"
#include "play/rider/rider_stand_ins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace skyhop::test {
namespace {

// Checks the rider's motion through a bounce: how the tilt follows a drag and decays, what a
// landing does to it, how the tip is held during the compression, and which speeds the launch and
// the fall get. Each test builds its own RiderScene and advances it by frames or fixed steps. The
// order of calls decides what is measured: a tilt dragged before untilLanded has to pass the
// landing's snap, while one dragged after it steers the running compression. Launch speeds come
// from the first "launch" trace line, the other values from the character's fields and its tip.
struct LaunchCase {
    float tilt;
    float vx;
    float vy;
};

class LaunchTable : public ::testing::TestWithParam<LaunchCase> {};

// The drag follows the landing, so the snap of small tilts cannot touch it, and the tilt is
// asserted first so that a wrong speed cannot be blamed on a drag that fell short.
TEST_P(LaunchTable, LaunchAlongTheTiltMatchesTheTable) {
    const LaunchCase& c = GetParam();
    RiderScene scene;
    ASSERT_TRUE(scene.untilLanded());
    scene.dragTo(c.tilt);
    ASSERT_NEAR(scene.character().lockedAngle, c.tilt, 0.01f);
    ASSERT_TRUE(scene.frameUntil([&] { return !scene.trace.events("launch").empty(); }, 60));
    const std::string line = scene.trace.events("launch").front();
    EXPECT_NEAR(TraceLog::number(line, "vx"), c.vx, 0.05);
    EXPECT_NEAR(TraceLog::number(line, "vy"), c.vy, 0.05);
}

// The vertical speed is 270 times the cosine of the tilt, such as 233.83 at 30 degrees. The
// sideways speed has the opposite sign to the tilt and reaches the full sine share, 270 * 0.5 =
// 135, at 30 degrees; at 20 it is 66.38 where the sine would give about 92.3, and at 4 it is still
// 0.
INSTANTIATE_TEST_SUITE_P(Tilts, LaunchTable,
                         ::testing::Values(LaunchCase{0, 0, 270}, LaunchCase{4, 0, 269.34f},
                                           LaunchCase{5, -11.84f, 268.97f},
                                           LaunchCase{10, -25.62f, 265.90f},
                                           LaunchCase{20, -66.38f, 253.72f},
                                           LaunchCase{30, -135.00f, 233.83f},
                                           LaunchCase{-30, 135.00f, 233.83f}),
                         [](const ::testing::TestParamInfo<LaunchCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so -30 becomes minus30.
                             int tilt = static_cast<int>(info.param.tilt);
                             return (tilt < 0 ? "minus" : "") + std::to_string(std::abs(tilt));
                         });

} // namespace
} // namespace skyhop::test

namespace skyhop::test {
namespace {

TEST(CharacterLanding, SmallTiltSnapsUprightAtLandingAndLaunchesStraightUp) {
    RiderScene scene;
    scene.frame();
    // Dragged in flight, so the landing still has to judge this tilt.
    scene.dragTo(3);
    ASSERT_NEAR(scene.character().lockedAngle, 3, 0.01f);
    ASSERT_TRUE(scene.untilLanded());
    EXPECT_EQ(scene.character().lockedAngle, 0);
    EXPECT_EQ(scene.character().lockedAngleRadians, 0);
    ASSERT_TRUE(scene.frameUntil([&] { return !scene.trace.events("launch").empty(); }, 60));
    const std::string line = scene.trace.events("launch").front();
    EXPECT_EQ(TraceLog::number(line, "vx"), 0);
    EXPECT_NEAR(TraceLog::number(line, "vy"), 270, 0.01);
}

// With 3 degrees snapped and 5 kept, the limit lies above 3 and no higher than 5.
TEST(CharacterLanding, TiltOfFiveDegreesIsKeptAtLanding) {
    RiderScene scene;
    scene.frame();
    scene.dragTo(5);
    ASSERT_TRUE(scene.untilLanded());
    EXPECT_NEAR(scene.character().lockedAngle, 5, 0.01f);
}

TEST(CharacterLaunch, SpringMultipliesOnlyTheVerticalSpeedBy129) {
    RiderScene scene;
    ASSERT_TRUE(scene.untilLanded());
    scene.dragTo(20);
    // Set during the compression and used up by the launch: 253.72 * 1.29 gives about 327.30
    // upwards, and the flag is false again afterwards.
    scene.character().nextJumpIsPad = true;
    ASSERT_TRUE(scene.frameUntil([&] { return !scene.trace.events("launch").empty(); }, 60));
    const std::string line = scene.trace.events("launch").front();
    EXPECT_NEAR(TraceLog::number(line, "vx"), -66.38, 0.05);
    EXPECT_NEAR(TraceLog::number(line, "vy"), 253.72 * 1.29, 0.05);
    EXPECT_NE(line.find("\"pad\":true"), std::string::npos);
    EXPECT_FALSE(scene.character().nextJumpIsPad);
}

TEST(CharacterTilt, DragBeyondThirtyDegreesIsClampedEitherWay) {
    RiderScene scene;
    scene.frame();
    scene.dragTo(75);
    EXPECT_FLOAT_EQ(scene.character().lockedAngle, 30);
    EXPECT_FLOAT_EQ(scene.character().lockedAngleRadians, 0.5235988f);
    // The finger of dragTo is still down, so this move to the right edge of the 640-pixel screen
    // continues the same drag and swings the tilt to the other limit.
    scene.move(640);
    scene.inputFrame();
    EXPECT_FLOAT_EQ(scene.character().lockedAngle, -30);
    EXPECT_NEAR(scene.character().gameObject().rotation(), -30, 0.001f);
}

TEST(CharacterTilt, FifteenStepsAfterReleaseThirtyDegreesHaveComeDownTo1Point5) {
    RiderScene scene;
    scene.frame();
    scene.dragTo(30);
    scene.fixedSteps(2);
    // Release between steps: frames without a step until the one that sees the finger lifted.
    scene.world().time().timeScale = 1;
    // The decay is counted in fixed steps from the release, so a step inside the release frame
    // would shift the result by one.
    std::uint64_t before = scene.world().time().fixedStepCount;
    scene.up();
    scene.inputFrame();
    int extra = static_cast<int>(scene.world().time().fixedStepCount - before);
    ASSERT_EQ(extra, 0) << "the release frame ran a step; the count below would be off";
    scene.fixedSteps(15);
    EXPECT_NEAR(scene.character().lockedAngle, 1.5f, 0.001f);
    // Fifteen steps took off 28.5 degrees, 1.9 a step on average; the sixteenth ends on exactly 0
    // instead of passing it.
    scene.fixedSteps(1);
    EXPECT_EQ(scene.character().lockedAngle, 0);
}

TEST(CharacterCompression, SteeringDuringACompressionKeepsTheTipWhereItLanded) {
    RiderScene scene;
    ASSERT_TRUE(scene.untilLanded());
    engine::Vec3 pinned = scene.character().tipLockedPosition;
    // The rider has to turn about its tip: the object's rotation changes while the tip stays on
    // the pinned position.
    scene.dragTo(-25);
    EXPECT_NEAR(scene.tip().x, pinned.x, 0.01f);
    EXPECT_NEAR(scene.tip().y, pinned.y, 0.01f);
    EXPECT_NEAR(scene.character().gameObject().rotation(), -25, 0.01f);
}

TEST(CharacterCompression, PinnedTipRidesAConveyorByItsSpeedEveryStep) {
    RiderSceneOptions options;
    options.level = "conveyor.xml";
    RiderScene scene(options);
    ASSERT_TRUE(scene.untilLanded());
    ASSERT_TRUE(scene.character().conveyorPlatform);
    float speed = scene.character().conveyorPlatform->movingSpeed;
    // A conveyor at rest would let the distance check below pass without any ride.
    ASSERT_GT(speed, 0);
    scene.fixedSteps(1);
    float x0 = scene.tip().x;
    scene.fixedSteps(5);
    EXPECT_NEAR(scene.tip().x - x0, 5 * speed, 0.01f);
    // The pin moves after the tip has been put on it, so the tip follows it one step later.
    EXPECT_NEAR(scene.character().tipLockedPosition.x - scene.tip().x, speed, 0.01f);
}

TEST(CharacterCompression, PinnedTipRidesAMovingPlatformByItsDrift) {
    RiderSceneOptions options;
    options.level = "moving.xml";
    options.templates = registerDriftingPlatform;
    RiderScene scene(options);
    scene.frame();
    scene.placeTip({328, 6}, {0, -60});
    ASSERT_TRUE(scene.untilLanded(20));
    ASSERT_TRUE(scene.character().movingPlatform);
    scene.fixedSteps(1);
    float x0 = scene.tip().x;
    scene.fixedSteps(4);
    EXPECT_NEAR(scene.tip().x - x0, 4 * 1.5f, 0.01f);
}

TEST(CharacterCompression, EveryLandingGivesOneLaunchNineteenStepsLater) {
    RiderScene scene;
    ASSERT_TRUE(scene.untilLanded());
    std::uint64_t landed = scene.world().time().fixedStepCount;
    EXPECT_EQ(scene.character().jumpTimer, 0);
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().jumpTimer >= 1; }, 60));
    // The landing came after the physics of one step; its compression ran steps 1-19.
    scene.world().time().timeScale = 1;
    std::uint64_t launched = scene.world().time().fixedStepCount;
    // Both counts are read at the end of a frame, after the condition was seen.
    std::uint64_t sinceLanding = launched - landed;
    EXPECT_GE(sinceLanding, 19u);
    EXPECT_LE(sinceLanding, 20u);
    EXPECT_EQ(scene.trace.events("launch").size(), 1u);
}

TEST(CharacterFlight, FallingSpeedIsCappedAt400) {
    RiderScene scene;
    scene.frame();
    // Sideways speed must stay 20: the cap cuts the vertical part alone, whereas scaling the whole
    // vector would leave about 8.9.
    scene.character().body->setVelocity({20, -900});
    scene.frame();
    EXPECT_GE(scene.character().body->velocity().y, -400.01f);
    EXPECT_FLOAT_EQ(scene.character().body->velocity().x, 20);
}

} // namespace
} // namespace skyhop::test

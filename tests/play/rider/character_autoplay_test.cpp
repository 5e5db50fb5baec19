// The built-in player: it steers through the touch input alone and plays a level of a dozen
// varied platforms to its finish.

#include "level/level_controller.h"
#include "play/autoplay.h"
#include "play/rider/rider_scene.h"

#include <gtest/gtest.h>

namespace skyhop::test {
namespace {

// The last group becomes the finish, as the end platform makes it.
void lastGroupFinishes(LevelController&) {
    GameController* controller = GameController::instance;
    // Taking the last group needs at least one to exist, so this has to run with the level's
    // groups already built.
    std::shared_ptr<Tile> last = controller->tileGroups.back();
    for (const std::shared_ptr<Tile>& tile : last->getTilesInGroup()) {
        tile->type = Tile::TYPE::FINISH;
    }
}

TEST(Autoplay, FinishesALevelOfADozenVariedPlatforms) {
    RiderSceneOptions options;
    options.level = "dozen.xml";
    options.autoplay = true;
    options.prepare = lastGroupFinishes;
    RiderScene scene(options);
    ASSERT_NE(scene.character().gameObject().getComponent<Autoplay>(), nullptr);
    int groups = static_cast<int>(GameController::instance->tileGroups.size());
    // Groups count from 0, so the landings have to end on group 12.
    ASSERT_EQ(groups, 13);
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().finishTimer > 0; }, 3000));
    EXPECT_TRUE(scene.trace.events("death").empty());
    // Every group was landed on, in order.
    int expected = 0;
    // Landing again on the same group is allowed, going back fails at once, and a skipped group
    // stops the count. Groups 0, 1, 1, 2 bring expected to 2, while 0, 2 leaves it at 0 and fails
    // the check after the loop.
    for (const std::string& line : scene.trace.events("land")) {
        int group = static_cast<int>(TraceLog::number(line, "group"));
        if (group == expected + 1) {
            expected = group;
        }
        EXPECT_GE(group, expected);
    }
    EXPECT_EQ(expected, groups - 1);
}

TEST(Autoplay, SteersOnlyThroughTheTouch) {
    RiderSceneOptions options;
    options.level = "dozen.xml";
    options.autoplay = true;
    RiderScene scene(options);
    ASSERT_TRUE(scene.untilLanded());
    // The tilt has to come with a finger on the screen: were the angle set directly, the touch
    // count would be 0.
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().lockedAngle != 0; }, 20));
    EXPECT_TRUE(scene.character().holding);
    EXPECT_NE(scene.engine().input().touchCount(), 0);
}

TEST(AutoplayPlan, ChoosesTheTiltThatLandsNearestTheMiddle) {
    const float gravity = -300;
    // The platform spans x 200 to 264 with its top at y 32, so its middle is 232. A negative tilt
    // carries the rider right and a positive one left.
    Autoplay::Target right{200, 264, 32};
    float tilt = Autoplay::chooseTilt({100, 0}, right, gravity);
    EXPECT_LT(tilt, -4.4f);
    std::optional<float> x = Autoplay::landingX({100, 0}, tilt, 32, gravity);
    ASSERT_TRUE(x.has_value());
    EXPECT_NEAR(*x, 232, 3);
    Autoplay::Target left{-164, -100, 0};
    EXPECT_GT(Autoplay::chooseTilt({0, 0}, left, gravity), 4.4f);
}

TEST(AutoplayPlan, PlatformOutOfReachHasNoLanding) {
    // An upright launch under this gravity does not climb 200 units, so the result is empty, not a
    // made-up x.
    EXPECT_FALSE(Autoplay::landingX({0, 0}, 0, 200, -300).has_value());
}

} // namespace
} // namespace skyhop::test

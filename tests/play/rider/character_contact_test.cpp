// What a touch means: a landing from above (within the margins, pulled back onto the box) or a
// death from the side, on platform pieces, elements and moving platforms of fixture levels.

#include "play/rider/rider_scene.h"
#include "play/rider/rider_stand_ins.h"

#include <gtest/gtest.h>

namespace skyhop::test {
namespace {

// In plain_row.xml the chunk's start cell (0, 2) lies at world (0, 0); the second platform
// group covers cells 24-31 of row 4: world x 384-512, top at y 32.
constexpr float SECOND_LEFT = 384;
constexpr float SECOND_RIGHT = 512;
constexpr float SECOND_TOP = 32;

// A frame after the scene's start, so the rider's start-up has run; it is still in the air.
RiderScene& started(RiderScene& scene) {
    scene.frame();
    return scene;
}

// How far below the top the tip comes in, and whether that counts as a landing. Platform pieces
// and walkers share the type but have margins of their own.
struct SideCase {
    float belowTop;
    bool lands;
};

std::string sideCaseName(const ::testing::TestParamInfo<SideCase>& info) {
    // Test names allow no decimal point, so the depth is written in tenths: 3.5 becomes 35 and
    // 14.5 becomes 145.
    std::string depth = std::to_string(static_cast<int>(info.param.belowTop * 10));
    return "tenths_below_top_" + depth + (info.param.lands ? "_lands" : "_dies");
}

class PlatformMargin : public ::testing::TestWithParam<SideCase> {};

TEST_P(PlatformMargin, TipWithinFourUnitsBelowTheTopLandsElseDies) {
    RiderScene scene;
    started(scene);
    // The tip starts 4 units outside the left edge and moves at 100 units a second, so it meets
    // the side within about 0.04 seconds, before gravity has changed its height much. The top is
    // at 32: a tip at 28.5 lands, one at 27.5 dies.
    scene.placeTip({SECOND_LEFT - 4, SECOND_TOP - GetParam().belowTop}, {100, 0});
    ASSERT_TRUE(scene.frameUntil(
        [&] { return scene.character().deadTimer > 0 || scene.character().prepareJumpTimer > 0; },
        10));
    // Exactly one of the two timers may run; a contact that started both, or the wrong one, fails
    // here.
    EXPECT_EQ(scene.character().prepareJumpTimer > 0, GetParam().lands);
    EXPECT_EQ(scene.character().deadTimer > 0, !GetParam().lands);
}

INSTANTIATE_TEST_SUITE_P(SideOfAPiece, PlatformMargin,
                         ::testing::Values(SideCase{3.5f, true}, SideCase{4.5f, false},
                                           SideCase{10, false}),
                         sideCaseName);

TEST(CharacterLanding, TipBeyondTheLeftEdgeIsPulledOntoTheCornerOfTheBox) {
    RiderScene scene;
    started(scene);
    // The tip comes down at x 382, 2 units off the box, and has to end on the corner at (384, 32).
    scene.placeTip({SECOND_LEFT - 2, SECOND_TOP + 4}, {0, -100});
    ASSERT_TRUE(scene.untilLanded(10));
    EXPECT_NEAR(scene.tip().x, SECOND_LEFT, 0.01f);
    EXPECT_NEAR(scene.tip().y, SECOND_TOP, 0.01f);
    // The locked position has to hold the corrected point, not the one where the touch happened.
    EXPECT_NEAR(scene.character().tipLockedPosition.x, SECOND_LEFT, 0.01f);
}

TEST(CharacterLanding, TipBeyondTheRightEdgeIsPulledOntoTheNearerRightCorner) {
    RiderScene scene;
    started(scene);
    // From x 514 the tip goes back to 512; a pull towards the left corner would carry it across
    // the whole platform.
    scene.placeTip({SECOND_RIGHT + 2, SECOND_TOP + 4}, {0, -100});
    ASSERT_TRUE(scene.untilLanded(10));
    EXPECT_NEAR(scene.tip().x, SECOND_RIGHT, 0.01f);
    EXPECT_NEAR(scene.tip().y, SECOND_TOP, 0.01f);
}

TEST(CharacterLanding, LandingRecordsTheGroupAndLocksTheCameraBelowIt) {
    RiderScene scene;
    started(scene);
    scene.placeTip({450, SECOND_TOP + 4}, {0, -100});
    ASSERT_TRUE(scene.untilLanded(10));
    // Groups count from 0, so the second platform is 1. The camera is locked 15 units under its
    // top, at y 17.
    EXPECT_EQ(scene.character().indexTileGroup, 1);
    EXPECT_FLOAT_EQ(scene.camera().cameraYLocked, SECOND_TOP - 15);
    ASSERT_EQ(scene.trace.events("land").size(), 1u);
    EXPECT_EQ(TraceLog::number(scene.trace.events("land")[0], "group"), 1);
}

TEST(CharacterLanding, ContactJustAfterALaunchMovesTheTipButStartsNoCompression) {
    RiderScene scene;
    started(scene);
    // A low jump timer stands for a launch just made. A contact this early still corrects the tip
    // but is neither a landing nor a death, so the rider isn't caught again by the platform it is
    // leaving.
    scene.character().jumpTimer = 3;
    scene.placeTip({SECOND_LEFT - 2, SECOND_TOP + 4}, {0, -100});
    scene.frame(4);
    EXPECT_EQ(scene.character().prepareJumpTimer, 0);
    EXPECT_EQ(scene.character().deadTimer, 0);
    // The tolerance is wider than in the other corner tests, because the rider goes on moving
    // during the four frames.
    EXPECT_NEAR(scene.tip().x, SECOND_LEFT, 0.5f);
    EXPECT_TRUE(scene.trace.events("land").empty());
}

TEST(CharacterDeath, SideHitKillsAndStepsBackToTheGroupBeforeTheOneHit) {
    RiderScene scene;
    started(scene);
    // 10 units below the top is well past the margin of 4, so this touch kills.
    scene.placeTip({SECOND_LEFT - 4, SECOND_TOP - 10}, {100, 0});
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().deadTimer > 0; }, 10));
    Character& c = scene.character();
    EXPECT_EQ(c.deathType, PlayerCharacter::HIT_SIDE_OF_PLATFORM);
    // The group hit is 1 and the index goes back to 0, though the rider never landed on group 1.
    EXPECT_EQ(c.indexTileGroup, 0);
    EXPECT_TRUE(scene.logged("death impact"));
    EXPECT_TRUE(scene.logged("DEATH: HIT_SIDE_OF_PLATFORM"));
    EXPECT_TRUE(scene.logged("hit pogo"));
    EXPECT_NEAR(c.deathImpact.x, SECOND_LEFT, 0.5f);
}

TEST(CharacterDeath, BodyHittingASideIsKnockedBackFromTheImpact) {
    RiderScene scene;
    started(scene);
    // The tip well below the top: the rider's body meets the piece's side first.
    scene.placeTip({SECOND_RIGHT + 12, SECOND_TOP - 40}, {-100, 0});
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().deadTimer > 0; }, 10));
    Character& c = scene.character();
    EXPECT_TRUE(c.hitBody);
    EXPECT_TRUE(scene.logged("hit body"));
    // Away from the impact (to the right) and up by at least 100.
    engine::Vec2 v = c.body->velocity();
    EXPECT_GT(v.x, 100);
    // The bound is 90 and not 100 to leave room for gravity acting between the knock and this
    // reading.
    EXPECT_GE(v.y, 90);
}

class ElementMargin : public ::testing::TestWithParam<SideCase> {};

TEST_P(ElementMargin, TipWithinFourteenUnitsBelowAWalkersTopLands) {
    StandingElement* walker = nullptr;
    RiderScene scene;
    started(scene);
    // Cell 26 is one of the second group's cells 24 to 31, so the walker belongs to that platform;
    // x 448 is the platform's middle.
    walker = standElement(scene.world(), LandingElement::Kind::WALKER_JUMP_ON,
                          scene.platformAt(26, 4), {448, SECOND_TOP});
    float top = walker->getYTop();
    // The height is taken from the walker's own top, not the platform's. 13 units below it still
    // lands, where a platform piece would already kill at 4.5.
    scene.placeTip({448 - 12, top - GetParam().belowTop}, {100, 0});
    ASSERT_TRUE(scene.frameUntil(
        [&] { return scene.character().deadTimer > 0 || scene.character().prepareJumpTimer > 0; },
        10));
    EXPECT_EQ(scene.character().prepareJumpTimer > 0, GetParam().lands);
    // A landing has to reach the walker as one hit, and a death must not count as one.
    EXPECT_EQ(walker->hits, GetParam().lands ? 1 : 0);
    if (!GetParam().lands) {
        EXPECT_EQ(scene.soundsNamed("zap"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(SideOfAWalker, ElementMargin,
                         ::testing::Values(SideCase{13, true}, SideCase{14.5f, false}),
                         sideCaseName);

TEST(CharacterLanding, CloudElementAlwaysLandsWhateverTheHeight) {
    RiderScene scene;
    started(scene);
    StandingElement* crate = standElement(scene.world(), LandingElement::Kind::CRATE,
                                          scene.platformAt(26, 4), {448, SECOND_TOP});
    // With a height of 40 and the tip coming in just 3 units above the platform, the touch is far
    // down the crate's side, yet it has to land.
    crate->height = 40;
    scene.placeTip({448 - 12, SECOND_TOP + 3}, {100, 0});
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().prepareJumpTimer > 0; }, 10));
    EXPECT_EQ(scene.character().deadTimer, 0);
    // The crate isn't told of the landing, unlike a walker; the group recorded is that of the
    // platform it stands on.
    EXPECT_EQ(crate->hits, 0);
    EXPECT_EQ(scene.character().indexTileGroup, 1);
}

TEST(CharacterDeath, ElementStandingOnNoPlatformKillsWithoutAHeightTest) {
    RiderScene scene;
    started(scene);
    // The same kind of element as in the crate landing, and touched from above. The missing
    // platform alone turns the contact into a death.
    StandingElement* falling =
        standElement(scene.world(), LandingElement::Kind::CRATE, nullptr, {448, SECOND_TOP + 40});
    scene.placeTip({448, falling->getYTop() + 3}, {0, -100});
    ASSERT_TRUE(scene.frameUntil([&] { return scene.character().deadTimer > 0; }, 10));
    EXPECT_EQ(scene.character().deathType, PlayerCharacter::HIT_BY_ENEMY);
}

TEST(CharacterLanding, FriendPropFromAboveMovesTheTipWithoutCompressing) {
    RiderScene scene;
    started(scene);
    StandingElement* prop = standElement(scene.world(), LandingElement::Kind::CHARACTER_PROP,
                                         scene.platformAt(26, 4), {448, SECOND_TOP});
    scene.placeTip({448, prop->getYTop() + 3}, {0, -100});
    // The tip is 3 units above the prop and falls at 100 a second, so the touch comes after about
    // 0.03 seconds, within these frames. Both timers have to stay at 0.
    scene.frame(4);
    EXPECT_EQ(scene.character().prepareJumpTimer, 0);
    EXPECT_EQ(scene.character().deadTimer, 0);
}

TEST(CharacterLanding, MovingPlatformNeverKillsWhateverTheTipHeight) {
    RiderSceneOptions options;
    options.level = "moving.xml";
    options.templates = registerDriftingPlatform;
    RiderScene scene(options);
    started(scene);
    // moving.xml: the mover on cell (20, 2) is the chunk's row 0 at world y 0, x 320-336.
    scene.placeTip({316, -10}, {100, 0});
    ASSERT_TRUE(scene.frameUntil(
        [&] { return scene.character().deadTimer > 0 || scene.character().prepareJumpTimer > 0; },
        10));
    EXPECT_EQ(scene.character().deadTimer, 0);
    EXPECT_GT(scene.character().prepareJumpTimer, 0);
}

} // namespace
} // namespace skyhop::test

namespace skyhop::test {
namespace {

TEST(CharacterEndlessScore, OnlyANewHighestGroupMovesTheScoreOn) {
    RiderScene scene;
    scene.frame(3);
    // The score follows the play mode as a landing reads it.
    GlobalSettings::instance->endlessMode = true;
    GlobalSettings::instance->lastScore = 0;
    ASSERT_TRUE(scene.untilLanded());
    // The first landing is on group 0, which is no higher than the score of 0, so it writes no
    // score line; the count of 1 further down relies on that.
    EXPECT_EQ(GlobalSettings::instance->lastScore, 0);
    // A contact just after a launch starts no compression, so the rider is moved once the jump is
    // old enough to land again.
    scene.frameUntil([&] { return scene.character().jumpTimer >= 10; }, 60);
    scene.placeTip({450, 36}, {0, -100});
    ASSERT_TRUE(scene.untilLanded(10));
    EXPECT_EQ(GlobalSettings::instance->lastScore, 1);
    ASSERT_EQ(scene.trace.events("score").size(), 1u);
    EXPECT_EQ(TraceLog::number(scene.trace.events("score")[0], "value"), 1);
    scene.frameUntil([&] { return scene.character().jumpTimer >= 10; }, 60);
    // Back over the first platform: the group index follows the rider down to 0, but the score
    // keeps its best value of 1 and no second line is traced.
    scene.placeTip({100, 4}, {0, -100});
    ASSERT_TRUE(scene.untilLanded(10));
    EXPECT_EQ(scene.character().indexTileGroup, 0);
    EXPECT_EQ(GlobalSettings::instance->lastScore, 1);
    EXPECT_EQ(scene.trace.events("score").size(), 1u);
}

TEST(CharacterEndlessScore, NormalPlayKeepsNoScore) {
    RiderScene scene;
    scene.frame(3);
    // The same landing that scores in endless play; here it has to leave both the score and the
    // trace untouched.
    scene.placeTip({450, 36}, {0, -100});
    ASSERT_TRUE(scene.untilLanded(10));
    EXPECT_EQ(GlobalSettings::instance->lastScore, 0);
    EXPECT_TRUE(scene.trace.events("score").empty());
}

} // namespace
} // namespace skyhop::test

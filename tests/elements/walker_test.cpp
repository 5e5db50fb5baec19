/*
 * Tests walkers on a group of platforms: pacing between its ends, turning, being stomped, killing
 * the rider, and falling when the ground goes away or is a finish tile. Most tests use one layout
 * of four pieces, take a first step so the walker finds its platform, and then set state or call
 * hitOnTop directly. Stomps run on stompTimer, which sinks the collider and the rider's locked tip
 * together, and feed the controller's total that leads to an achievement. Totals and reported
 * achievements are set by the tests that depend on them.
 */
#include "element_world.h"

#include "services/achievements.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// Eight cells of ground, 128 units, followed by two empty ones, so the group has a real edge on
// both sides.
const char* FOUR_PIECES =
    "metal_tile_left,-,metal_tile_middle,-,metal_tile_middle,-,metal_tile_right,-,-:2";

LevelController& walkerOnFourPieces(ElementWorld& world, const char* walker = "walker_basic") {
    return world.chunk(chunkText(10, 2, {std::string("-:4,") + walker + ",-:5", FOUR_PIECES}));
}

TEST(WalkerTest, AWalkerTurnsAboutOneCellBeforeEitherEndOfItsGroup) {
    ElementWorld world;
    LevelController& chunk = walkerOnFourPieces(world);
    Walker* walker = world.at<Walker>(chunk, 4, 1);
    ASSERT_NE(walker, nullptr);
    world.step();
    ASSERT_FALSE(walker->falling);
    EXPECT_FLOAT_EQ(walker->platformLength, 128);
    // The walker is registered on the first piece of the group, not on the piece it was placed
    // over.
    EXPECT_EQ(world.at<Platform>(chunk, 0, 0)->walkerOnIt.get(), walker);

    float least = 1000;
    float most = -1000;
    int turnSteps = 0;
    bool sawRightTurn = false;
    for (int i = 0; i < 400; ++i) {
        world.step();
        float x = walker->gameObject().position().x;
        least = std::min(least, x);
        most = std::max(most, x);
        if (walker->turnTimer > 0 || walker->sr->sprite == walker->turnSprites[0]) {
            ++turnSteps;
        }
        // Seen once the walker has been near the left end and no longer faces left, which tells a
        // real turn from merely stopping there.
        sawRightTurn = sawRightTurn || (least < 17 && !walker->movingLeft);
    }
    EXPECT_TRUE(sawRightTurn);
    // One cell is 16 units, so the walker turns just under 16 at the left and just over 128 - 16 =
    // 112 at the right.
    EXPECT_GT(least, 15);
    EXPECT_LT(least, 16);
    EXPECT_GT(most, 112);
    EXPECT_LT(most, 113);
    EXPECT_FALSE(walker->falling);
    EXPECT_GT(turnSteps, 0);
}

TEST(WalkerTest, ATurnShowsTheTurnPictureForFourSteps) {
    ElementWorld world;
    LevelController& chunk = walkerOnFourPieces(world);
    Walker* walker = world.at<Walker>(chunk, 4, 1);
    world.step();
    // Flipping the flag forces a turn on the next step without walking to an end.
    walker->movingLeft = false;
    world.step();
    EXPECT_FLOAT_EQ(walker->gameObject().localScale().x, -1);
    int shown = 0;
    for (int i = 0; i < 8; ++i) {
        // Counted before stepping, so the picture set by the turning step itself is included in
        // the four.
        shown += walker->sr->sprite == walker->turnSprites[0];
        world.step();
    }
    EXPECT_EQ(shown, 4);
    EXPECT_GE(walker->walkTimer, 1);
}

TEST(WalkerTest, TheDogKillsARiderComingDownOnItsTop) {
    ElementWorld world;
    LevelController& chunk = walkerOnFourPieces(world, "walker_dog");
    Walker* dog = world.at<Walker>(chunk, 4, 1);
    world.step();
    // One unit above the top is a position from which a rider could land, so the death comes from
    // the dog's kind and not from a sideways hit.
    world.rider->placeTip({dog->gameObject().position().x, dog->getYTop() + 1});
    engine::Contact contact;
    contact.other = world.rider->gameObject().id();
    contact.points[0] = {70, 20};
    contact.pointCount = 1;
    dog->onContactBegin(contact);
    ASSERT_EQ(world.rider->deaths.size(), 1u);
    EXPECT_EQ(world.rider->deaths[0], Character::HIT_BY_ENEMY);
    EXPECT_FLOAT_EQ(world.rider->deathImpact.x, 70);
    EXPECT_EQ(dog->stompTimer, 0) << "a dog is never stomped";
    EXPECT_FALSE(world.rider->stomping);
    EXPECT_FALSE(dog->hasCloudBehaviour());
}

TEST(WalkerTest, AStompCountsOnceAndSinksTheRider) {
    ElementWorld world(true);
    LevelController& chunk = walkerOnFourPieces(world);
    Walker* walker = world.at<Walker>(chunk, 4, 1);
    world.step();
    // Starting at 98 makes the stomp number 99, which stays short of the hundredth.
    world.level.controller->totalWalkersStomped = 98;
    world.rider->tipLockedPosition = {0, 50, 0};
    walker->hitOnTop();
    EXPECT_EQ(walker->stompTimer, 1);
    EXPECT_TRUE(world.rider->stomping);
    EXPECT_EQ(world.level.controller->totalWalkersStomped, 99);
    EXPECT_FLOAT_EQ(walker->gameObject().position().z, world.rider->gameObject().position().z);
    world.step(7);
    // The locked tip goes down 1.2 per step with the squashed walker: 50 - 8.4 = 41.6 after seven
    // steps.
    EXPECT_NEAR(world.rider->tipLockedPosition.y, 50 - 7 * 1.2f, 1e-4);
    // The collider's offset has gone from 17.5 to 0, so the top is 17.5 lower than the full 35.
    EXPECT_FLOAT_EQ(walker->col->offset().y, 0);
    EXPECT_FLOAT_EQ(walker->getYTop(), walker->gameObject().position().y + 35 - 17.5f);

    // The character clears its flag after the next launch; a stomp within 30 steps is ignored.
    world.rider->stomping = false;
    walker->hitOnTop();
    // One from the stomp plus seven steps; the ignored hit did not set it back to 1.
    EXPECT_EQ(walker->stompTimer, 8);
    world.step(13);
    EXPECT_FLOAT_EQ(walker->col->offset().y, 17.5f);
    // Forty steps after the first stomp, beyond the 30 in which another is ignored.
    world.step(20);
    walker->hitOnTop();
    EXPECT_EQ(walker->stompTimer, 1) << "a later stomp squashes it again";
    EXPECT_EQ(world.level.controller->totalWalkersStomped, 99) << "but does not count again";

    world.rider->stomping = false;
    // Long enough for the second squash to run out, after which the timer returns to 0 and walking
    // resumes.
    world.step(95);
    EXPECT_EQ(walker->stompTimer, 0);
    EXPECT_GE(walker->walkTimer, 1) << "walking again";
}

TEST(WalkerTest, TheHundredthStompReportsTheAchievement) {
    ElementWorld world(true);
    // The list is static and outlives a test, so it is emptied before the check and again
    // afterwards.
    Achievements::reported.clear();
    LevelController& chunk = walkerOnFourPieces(world);
    world.step();
    world.level.controller->totalWalkersStomped = 99;
    world.at<Walker>(chunk, 4, 1)->hitOnTop();
    const std::string& id = Achievements::achievements[Achievements::SKYHOP_STOMP_100_ENEMIES];
    EXPECT_NE(std::find(Achievements::reported.begin(), Achievements::reported.end(), id),
              Achievements::reported.end());
    Achievements::reported.clear();
}

TEST(WalkerTest, AWalkerDroppedOnAFinishTileFallsThroughTheLevel) {
    ElementWorld world;
    LevelController& chunk = walkerOnFourPieces(world);
    for (int x = 0; x < 8; ++x) {
        // Set before the first step, so the walker already meets finish tiles when it looks for
        // ground.
        chunk.gridAt(x, 0)->type = Tile::TYPE::FINISH;
    }
    Walker* walker = world.at<Walker>(chunk, 4, 1);
    world.step(30);
    EXPECT_TRUE(walker->dead);
    EXPECT_TRUE(walker->falling);
    // The floor is at 0, so -50 can only be reached by passing through it.
    EXPECT_LT(walker->gameObject().position().y, -50);
    EXPECT_EQ(walker->sr->sprite, walker->fallSprite);
}

TEST(WalkerTest, AWalkerOnACrumbledGroupFallsAndAResetDropsItToLandAgain) {
    ElementWorld world;
    LevelController& chunk =
        world.chunk(chunkText(6, 4,
                              {"-:2,walker_basic,-:3", "rock_tile_left,-,rock_tile_right,-,-:2",
                               "-:6", "metal_tile_left,-,metal_tile_middle,-,metal_tile_right,-"}));
    Walker* walker = world.at<Walker>(chunk, 2, 3);
    world.step();
    ASSERT_FALSE(walker->falling);
    CrumblePlatform* rock = world.at<CrumblePlatform>(chunk, 0, 2);
    for (int i = 0; i < 4; ++i) {
        // Four bounces make the rock group give way, leaving the walker without ground two rows
        // above the metal floor.
        rock->jumpOn(true);
    }
    world.step();
    EXPECT_TRUE(walker->falling);
    for (int i = 0; i < 60 && walker->falling; ++i) {
        world.step();
    }
    EXPECT_FALSE(walker->falling);
    EXPECT_EQ(walker->standingPlatform(), world.at<Platform>(chunk, 0, 0));

    // The first landing has already shaken the camera; clearing the value lets the check below see
    // the second one.
    world.camera->screenShakeXValue = 0;
    walker->resetPosition();
    // A reset leaves the walker falling, so it goes through the normal landing, shake included, on
    // the next step.
    EXPECT_TRUE(walker->falling);
    world.step();
    EXPECT_FALSE(walker->falling) << "it finds ground at once";
    EXPECT_EQ(world.camera->screenShakeXValue, 3);
}

} // namespace
} // namespace skyhop

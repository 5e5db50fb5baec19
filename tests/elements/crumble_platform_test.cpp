/*
 * Follows crumbling platform pieces from the first crack to their rebuilding. A bounce on one
 * piece acts on its whole group, so the tests call jumpOn on one piece and inspect its neighbours
 * as well. Three bounces show the crack sprites, and the fourth hides the pieces, disables their
 * colliders and starts the shadow's collapse. Rebuilding is tested directly through rebuildRun and
 * through a continue, which picks the run from the group index stored in the rider.
 */
#include "element_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

class CrumblePlatformTest : public ::testing::Test {
protected:
    // Two rock pieces (4 cells) on the bottom row.
    LevelController& rockRow() {
        // A piece covers two cells, so the two pieces are found at x = 0 and x = 2. The tests rely
        // on the step below having run before they bounce.
        LevelController& chunk =
            world.chunk(chunkText(4, 1, {"rock_tile_left,-,rock_tile_right,-"}));
        world.step();
        return chunk;
    }

    ElementWorld world;
};

TEST_F(CrumblePlatformTest, FourBouncesCrackThreeTimesThenVanishTheGroupAndItsShadow) {
    LevelController& chunk = rockRow();
    CrumblePlatform* first = world.at<CrumblePlatform>(chunk, 0, 0);
    CrumblePlatform* second = world.at<CrumblePlatform>(chunk, 2, 0);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->sprites.size(), 3u);
    for (int bounce = 1; bounce <= 3; ++bounce) {
        first->jumpOn(true);
        for (CrumblePlatform* piece : {first, second}) {
            EXPECT_EQ(piece->jumps, bounce);
            EXPECT_EQ(piece->sr->sprite, piece->sprites[static_cast<std::size_t>(bounce - 1)]);
            EXPECT_EQ(piece->shakeTimer, 1) << "bounce " << bounce;
            EXPECT_TRUE(piece->sr->visible);
        }
        // Lets the shake run out before the next bounce. A bounce during a shake leaves shakeTimer
        // running, so the check for 1 would fail on the second pass without this wait.
        world.step(30);
    }
    EXPECT_EQ(world.camera->screenShakeXValue, 0);

    first->jumpOn(true);
    for (CrumblePlatform* piece : {first, second}) {
        EXPECT_FALSE(piece->sr->visible);
        EXPECT_FALSE(piece->col->enabled());
        EXPECT_EQ(piece->disappearTimer, 1);
        EXPECT_EQ(piece->shakeTimer, 0) << "the vanishing bounce shakes the screen, not the piece";
    }
    EXPECT_EQ(world.camera->screenShakeXValue, 5);
    EXPECT_EQ(world.camera->screenShakeYValue, 5);

    engine::GameObject* shadow = first->shadowContainer.get();
    ASSERT_NE(shadow, nullptr);
    // The shadow shrinks over several steps: it still has height after the fifth step and reaches
    // zero on the sixth.
    world.step(5);
    EXPECT_GT(shadow->localScale().y, 0);
    world.step(1);
    EXPECT_EQ(shadow->localScale().y, 0) << "gone 7 steps after the piece vanished";
}

TEST_F(CrumblePlatformTest, ABounceDuringTheShakeDoesNotRestartIt) {
    LevelController& chunk = rockRow();
    CrumblePlatform* piece = world.at<CrumblePlatform>(chunk, 0, 0);
    piece->jumpOn(true);
    world.step(5);
    EXPECT_EQ(piece->shakeTimer, 6);
    EXPECT_NE(piece->gameObject().localPosition().x, 0);
    piece->jumpOn(true);
    EXPECT_EQ(piece->jumps, 2);
    // The second bounce still counts towards vanishing, but the timer keeps its 6 instead of going
    // back to 1.
    EXPECT_EQ(piece->shakeTimer, 6);
    world.step(16);
    EXPECT_EQ(piece->shakeTimer, 0);
    EXPECT_EQ(piece->gameObject().localPosition().x, 0) << "back on its cell";
}

TEST_F(CrumblePlatformTest, TheShakeSwingsAboutItsCellWithAFallingAmplitude) {
    LevelController& chunk = rockRow();
    CrumblePlatform* piece = world.at<CrumblePlatform>(chunk, 2, 0);
    piece->jumpOn(false);
    world.step();
    // s = 1 when the first shaken step runs.
    EXPECT_NEAR(piece->gameObject().localPosition().x, 32 + 44 * std::cos(1.05f) / 13, 1e-4);
}

TEST_F(CrumblePlatformTest, RebuildRestoresTheRunRightOfTheGroupStartOnly) {
    // A crumbling pair, a metal piece, another crumbling pair.
    LevelController& chunk = world.chunk(
        chunkText(12, 1,
                  {"rock_tile_left,-,rock_tile_right,-,metal_tile_left,-,rock_tile_left,-,"
                   "rock_tile_right,-,-,-"}));
    world.step();
    std::vector<CrumblePlatform*> pieces;
    for (int x : {0, 2, 6, 8}) {
        pieces.push_back(world.at<CrumblePlatform>(chunk, x, 0));
        ASSERT_NE(pieces.back(), nullptr);
    }
    // Bounces count even with no steps between them, so four in a row make both pairs vanish. One
    // piece of each pair is enough, as the bounce reaches its group.
    for (int i = 0; i < 4; ++i) {
        pieces[0]->jumpOn(true);
        pieces[2]->jumpOn(true);
    }
    world.step(10);
    engine::GameObject* shadow = pieces[0]->shadowContainer.get();

    // The run starts at cell 0 and ends at the metal piece on cell 4, so the pieces at 6 and 8
    // stay hidden.
    CrumblePlatform::rebuildRun(chunk, 0, 0);
    for (int i : {0, 1}) {
        EXPECT_TRUE(pieces[i]->sr->visible);
        EXPECT_TRUE(pieces[i]->col->enabled());
        EXPECT_EQ(pieces[i]->jumps, 0);
        EXPECT_EQ(pieces[i]->disappearTimer, 0);
        EXPECT_EQ(pieces[i]->sr->sprite, pieces[i]->originalSprite);
    }
    for (int i : {2, 3}) {
        EXPECT_FALSE(pieces[i]->sr->visible) << "beyond the metal piece";
    }
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->localScale().y, 0) << "the shadow is not restored";

    // From the middle of the first group, only its right part comes back.
    for (int i = 0; i < 4; ++i) {
        // The rebuild set jumps back to 0, so it takes four bounces again to hide the pair.
        pieces[0]->jumpOn(true);
    }
    CrumblePlatform::rebuildRun(chunk, 2, 0);
    EXPECT_FALSE(pieces[0]->sr->visible);
    EXPECT_TRUE(pieces[1]->sr->visible);
}

TEST_F(CrumblePlatformTest, AContinueRebuildsTheCrumblingRunTheRiderLastStoodOn) {
    // Group 0: two rock pieces; group 1: a metal piece; group 2: two more rock pieces.
    LevelController& chunk = world.chunk(
        chunkText(12, 1,
                  {"rock_tile_left,-,rock_tile_right,-,metal_tile_left,-,rock_tile_left,-,"
                   "rock_tile_right,-,-,-"}));
    world.step();
    std::vector<CrumblePlatform*> pieces;
    for (int x : {0, 2, 6, 8}) {
        pieces.push_back(world.at<CrumblePlatform>(chunk, x, 0));
    }
    for (int i = 0; i < 4; ++i) {
        pieces[0]->jumpOn(true);
        pieces[2]->jumpOn(true);
    }
    world.step();
    // Set by hand because the rider never lands here; the continue uses it to choose which group
    // to rebuild.
    world.rider->indexTileGroup = 0;
    world.level.controller->continueGame(false);
    world.step();
    EXPECT_TRUE(pieces[0]->sr->visible);
    EXPECT_TRUE(pieces[1]->sr->visible);
    EXPECT_TRUE(pieces[1]->col->enabled());
    EXPECT_FALSE(pieces[2]->sr->visible) << "another group";
    EXPECT_FALSE(pieces[3]->sr->visible);
}

} // namespace
} // namespace skyhop

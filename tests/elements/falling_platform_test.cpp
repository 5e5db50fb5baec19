/*
 * Checks how falling platforms sink under bounces, when their ropes break, and how a dropped run
 * is brought back. A bounce starts a short sink shared by the group; once the group is too low, a
 * further bounce starts the final drop instead. The limit is maxFallingDist where a test sets it,
 * and otherwise the height of the next group above. Railings are kept in a static list that
 * outlives each world, so tests that read it clear it before and after.
 */
#include "element_world.h"

#include "frontend/ui_sorting_layer.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// One sink: the game mode and the rider's group index choose the collapsing time, which in turn
// decides how far the piece ends up below its start.
struct SinkCase {
    bool endless;
    int indexTileGroup;
    int collapsingTime;
    float netSink;
};

class FallingPlatformTest : public ::testing::Test {
protected:
    // Each piece takes two cells, so width must be even for the row to match the chunk's width + 1
    // columns. Width 4 gives a left piece, a right piece and one empty cell.
    LevelController& fallingRow(ElementWorld& w, int width = 4) {
        std::string row;
        for (int x = 0; x < width; x += 2) {
            row += std::string(x == 0 ? "falling_tile_left" : "falling_tile_right") + ",-,";
        }
        row += "-";
        LevelController& chunk = w.chunk(chunkText(width + 1, 1, {row}));
        w.step();
        return chunk;
    }

    // Bounces and lets the sink run out.
    static void bounce(ElementWorld& w, FallingPlatform& piece) {
        piece.jumpOn(true);
        // A normal sink ends after 15 steps, so 20 leave the piece at rest and ready to accept the
        // next bounce.
        w.step(20);
    }
};

TEST_F(FallingPlatformTest, AConnectionOf48BreaksTheRopesAtTheFourthBounce) {
    ElementWorld world;
    LevelController& chunk = fallingRow(world);
    FallingPlatform* first = world.at<FallingPlatform>(chunk, 0, 0);
    FallingPlatform* second = world.at<FallingPlatform>(chunk, 2, 0);
    // The limit belongs to each piece, so both pieces of the group are given the same one.
    first->maxFallingDist = 48;
    second->maxFallingDist = 48;
    for (float expected : {21.0f, 42.0f, 63.0f}) {
        bounce(world, *first);
        for (FallingPlatform* piece : {first, second}) {
            EXPECT_EQ(piece->COLLAPSING_TIME, FallingPlatform::NORMAL_COLLAPSING_TIME);
            EXPECT_FLOAT_EQ(piece->distCovered, expected);
            EXPECT_FLOAT_EQ(piece->gameObject().localPosition().y, -expected);
            EXPECT_EQ(piece->fallenTimer, 0);
        }
    }
    // The distance already covered decides at the moment of the bounce. The third bounce found 42,
    // which is within 48, and only sank the group; this one finds 63 and breaks the ropes.
    first->jumpOn(true);
    EXPECT_EQ(first->fallenTimer, 1);
    EXPECT_EQ(second->fallenTimer, 1);
    EXPECT_EQ(world.camera->screenShakeXValue, 4);
    world.step(61);
    // The drop: min(0.4 t, 7) for t = 1..61.
    float drop = 0;
    // The speed grows by 0.4 per step and reaches its cap of 7 at t = 18. The first 17 steps add
    // 61.2 and the other 44 add 308, so the drop is 369.2 units.
    for (int t = 1; t <= 61; ++t) {
        drop += std::min(0.4f * static_cast<float>(t), 7.0f);
    }
    EXPECT_NEAR(first->gameObject().localPosition().y, -63 - drop, 1e-3);
    world.step(10);
    EXPECT_NEAR(first->gameObject().localPosition().y, -63 - drop, 1e-3) << "it stays below";
}

TEST_F(FallingPlatformTest, WithoutAConnectionItDropsOnceTooFarBelowTheNextGroup) {
    // The next group 6 rows (96 units) above: the first sink brings it to 117 below.
    for (int rows : {6, 7}) {
        ElementWorld world;
        // The text needs rows + 1 lines to put the metal piece exactly that many rows above the
        // falling pair: 6 rows are 96 units and 7 rows are 112.
        std::vector<std::string> layer(static_cast<std::size_t>(rows + 1), "-:9");
        layer.front() = "-:5,metal_tile_left,-,-:2";
        layer.back() = "falling_tile_left,-,falling_tile_right,-,-:5";
        LevelController& chunk = world.chunk(chunkText(9, rows + 1, layer));
        world.step();
        world.rider->indexTileGroup = 0;
        FallingPlatform* piece = world.at<FallingPlatform>(chunk, 0, 0);
        ASSERT_NE(piece, nullptr);
        bounce(world, *piece);
        if (rows == 7) {
            EXPECT_EQ(piece->fallenTimer > 0, true) << "112 above: too low at once";
            continue;
        }
        EXPECT_EQ(piece->fallenTimer, 0) << "96 above";
        EXPECT_FLOAT_EQ(piece->distCovered, 21);
        // The first sink leaves the pair 21 units lower, so the gap is now 96 + 21 = 117, and this
        // bounce starts the drop.
        bounce(world, *piece);
        EXPECT_GT(piece->fallenTimer, 0) << "117 above";
    }
}

TEST_F(FallingPlatformTest, EarlyEndlessGroupsSinkTheShortWay) {
    // In endless mode, group 10 still sinks the short way and group 11 the normal way. Outside
    // endless mode even group 0 sinks the normal way.
    const SinkCase cases[] = {
        {true, 0, 9, 7}, {true, 10, 9, 7}, {true, 11, 16, 21}, {false, 0, 16, 21}};
    for (const SinkCase& c : cases) {
        ElementWorld world(c.endless);
        LevelController& chunk = fallingRow(world);
        FallingPlatform* piece = world.at<FallingPlatform>(chunk, 0, 0);
        // A limit far beyond one sink, so the ropes cannot break and spoil the measurement.
        piece->maxFallingDist = 1000;
        world.rider->indexTileGroup = c.indexTileGroup;
        piece->jumpOn(false);
        EXPECT_EQ(piece->COLLAPSING_TIME, c.collapsingTime) << c.indexTileGroup;
        // For a collapsing time of 9 the timer still runs after 7 steps and is back at 0 after 8;
        // for 16 the steps are 14 and 15.
        world.step(c.collapsingTime - 2);
        EXPECT_NE(piece->collapsingTimer, 0) << "a sink lasts C - 1 steps";
        world.step();
        EXPECT_EQ(piece->collapsingTimer, 0);
        EXPECT_FLOAT_EQ(piece->distCovered, c.netSink) << c.indexTileGroup;
    }
}

TEST_F(FallingPlatformTest, BouncesDuringASinkStartNoSecondSink) {
    ElementWorld world;
    LevelController& chunk = fallingRow(world);
    FallingPlatform* piece = world.at<FallingPlatform>(chunk, 0, 0);
    piece->maxFallingDist = 1000;
    piece->jumpOn(false);
    world.step(3);
    // Three steps into the sink, this bounce is ignored. The total therefore stays at the 21 of a
    // single sink.
    piece->jumpOn(false);
    world.step(20);
    EXPECT_FLOAT_EQ(piece->distCovered, 21);
}

TEST_F(FallingPlatformTest, RailingsHaveMiddlePiecesByGroupWidth) {
    struct Case {
        int width;
        int middles;
    };
    // There is one middle piece for each two full cells beyond the first four: width 5 still has
    // none, 6 has one and 10 has three.
    for (Case c : {Case{4, 0}, Case{5, 0}, Case{6, 1}, Case{8, 2}, Case{10, 3}}) {
        ElementWorld world;
        // Entries from an earlier world would upset the count of 2 and the index of the right rope
        // below.
        FallingPlatform::railings.clear();
        // A piece of its own, without the railing grouping gives a group.
        engine::GameObject* piece = world.level.world.instantiate("falling_tile_left");
        auto* first = piece->getComponent<FallingPlatform>();
        first->addRailing(c.width);
        int middles = 0;
        int ropes = 0;
        for (engine::GameObject* child : first->gameObject().childObjects()) {
            middles += child->name() == "falling_railing_middle";
            // Finding the prefix at position 0 means the name starts with it, so this counts the
            // middle pieces as well as the ropes at the ends.
            ropes += child->name().rfind("falling_railing_", 0) == 0;
        }
        EXPECT_EQ(middles, c.middles) << "width " << c.width;
        EXPECT_EQ(ropes, 4 + c.middles);
        ASSERT_EQ(FallingPlatform::railings.size(), 2u);
        engine::GameObject* rightRope = FallingPlatform::railings[1].get();
        // The right rope stands two cells before the group's end: x = 32 for width 4 and 128 for
        // width 10.
        EXPECT_FLOAT_EQ(rightRope->localPosition().x, 16.0f * static_cast<float>(c.width) - 32);
        EXPECT_FLOAT_EQ(rightRope->localPosition().y, 64);
        EXPECT_FLOAT_EQ(rightRope->localScale().y, 25);
        FallingPlatform::railings.clear();
    }
}

TEST_F(FallingPlatformTest, FadedRailingsMoveAboveTheInterface) {
    ElementWorld world;
    FallingPlatform::railings.clear();
    fallingRow(world);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(FallingPlatform::railings.empty());
    FallingPlatform::fadeRailings(0.4f);
    for (const engine::ObjectRef& rope : FallingPlatform::railings) {
        auto* sr = rope->getComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sr->sortingLayer, UI_SORTING_LAYER);
        EXPECT_EQ(sr->orderInLayer, 2);
        EXPECT_FLOAT_EQ(sr->color.a, 0.4f);
    }
    FallingPlatform::railings.clear();
}

TEST_F(FallingPlatformTest, RebuildBringsADroppedRunBackWithItsRopes) {
    ElementWorld world;
    FallingPlatform::railings.clear();
    LevelController& chunk = fallingRow(world, 6);
    FallingPlatform* first = world.at<FallingPlatform>(chunk, 0, 0);
    ASSERT_EQ(FallingPlatform::railings.size(), 2u) << "grouping gave the group its railing";
    for (int x : {0, 2, 4}) {
        // With a limit of 0, a single bounce is enough to bring the run down.
        world.at<FallingPlatform>(chunk, x, 0)->maxFallingDist = 0;
    }
    first->jumpOn(true);
    world.step(70);
    ASSERT_LT(first->gameObject().localPosition().y, -300);
    engine::GameObject* rope = FallingPlatform::railings[0].get();
    // Measured while the run is down. The same distance after the rebuild shows that the rope came
    // back up together with the piece.
    float ropeAbove = rope->position().y - first->gameObject().position().y;

    FallingPlatform::rebuildRun(chunk, 0, 0);
    for (int x : {0, 2, 4}) {
        FallingPlatform* piece = world.at<FallingPlatform>(chunk, x, 0);
        EXPECT_FLOAT_EQ(piece->gameObject().localPosition().y, 0);
        EXPECT_EQ(piece->fallenTimer, 0);
        EXPECT_EQ(piece->collapsingTimer, 0);
        EXPECT_EQ(piece->distCovered, 0);
    }
    EXPECT_FLOAT_EQ(rope->position().y - first->gameObject().position().y, ropeAbove);
    FallingPlatform::railings.clear();
}

TEST_F(FallingPlatformTest, AContinueRebuildsTheFallingRunTheRiderLastStoodOn) {
    ElementWorld world;
    // Group 0: three falling pieces; group 1: two falling pieces beyond a gap.
    LevelController& chunk = world.chunk(chunkText(
        12, 1,
        {"falling_tile_left,-,falling_tile_middle,-,falling_tile_right,-,-,falling_tile_left,-,"
         "falling_tile_right,-,-"}));
    world.step();
    for (int x : {0, 2, 4, 7, 9}) {
        world.at<FallingPlatform>(chunk, x, 0)->maxFallingDist = 0;
    }
    // One bounce for each group is enough, and both runs are falling before the continue.
    world.at<FallingPlatform>(chunk, 0, 0)->jumpOn(true);
    world.at<FallingPlatform>(chunk, 7, 0)->jumpOn(true);
    world.step(30);
    // Names the run to restore. The second run was dropped in the same way, so its staying down
    // shows that the continue goes by this index.
    world.rider->indexTileGroup = 0;
    world.level.controller->continueGame(true);
    EXPECT_EQ(world.level.controller->nContinue, 1);
    world.step();
    for (int x : {0, 2, 4}) {
        EXPECT_FLOAT_EQ(world.at<FallingPlatform>(chunk, x, 0)->gameObject().localPosition().y, 0)
            << x;
    }
    for (int x : {7, 9}) {
        EXPECT_LT(world.at<FallingPlatform>(chunk, x, 0)->gameObject().localPosition().y, -100)
            << "another group stays down";
    }
}

} // namespace
} // namespace skyhop

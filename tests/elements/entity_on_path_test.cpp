/*
 * Drives moving platforms along paths read from level text and checks how they turn, circle and
 * share a path. A path whose last point equals its first is a loop; other paths are walked to the
 * end and back. Path text counts rows from the top, while pathPoints holds cells counted from the
 * bottom. Positions are in units of 16 per cell, and the platforms move 0.8 units per step.
 */
#include "element_world.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// A moving platform alone at cell (2, 5) of a 12 x 12 chunk with the given path ("pts" text).
LevelController& moverWithPath(ElementWorld& world, const std::string& points) {
    std::vector<std::string> rows(12, "-:12");
    rows[6] = "-:2,moving_platform,-:9";
    return world.chunk(chunkText(12, 12, rows, "<path x=\"2\" y=\"6\" pts=\"" + points + "\"/>"));
}

// Turns units into cells, so a local x of 48 becomes 3.
engine::Vec2 cellOf(const engine::GameObject& object) {
    return {object.localPosition().x / 16, object.localPosition().y / 16};
}

TEST(EntityOnPathTest, AnOpenPathIsWalkedThereAndBack) {
    ElementWorld world;
    // Rows from the top: y = 6 is row 5 of 12.
    LevelController& chunk = moverWithPath(world, "[2,6]>[8,6]");
    MovingPlatform* mover = world.at<MovingPlatform>(chunk, 2, 5);
    ASSERT_NE(mover, nullptr);
    ASSERT_EQ(mover->pathPoints.size(), 2u);
    EXPECT_FALSE(mover->loop);
    EXPECT_EQ(mover->pathPoints[1].x, 8);
    EXPECT_EQ(mover->pathPoints[1].y, 5);

    float farthest = 0;
    // The 96 units from column 2 to column 8 take about 120 steps, so 150 steps include the turn
    // at the far end.
    for (int i = 0; i < 150; ++i) {
        world.step();
        farthest = std::max(farthest, mover->gameObject().localPosition().x);
    }
    EXPECT_FLOAT_EQ(farthest, 128 - 0.8f) << "snapped onto (8, 5), then one step back";
    EXPECT_FALSE(mover->pathOutBound);
    EXPECT_EQ(mover->currentPoint, 0);
    EXPECT_EQ(mover->direction, EntityOnPath::LEFT);
    // By step 300 the platform has also turned at its start and is heading for point 1 again, but
    // has not reached it.
    for (int i = 0; i < 150; ++i) {
        world.step();
    }
    EXPECT_TRUE(mover->pathOutBound) << "reversed again at (2, 5)";
    EXPECT_EQ(mover->currentPoint, 1);
}

TEST(EntityOnPathTest, AClosedPathIsAnEndlessCircuit) {
    ElementWorld world;
    LevelController& chunk = moverWithPath(world, "[2,6]>[8,6]>[8,2]>[2,6]");
    MovingPlatform* mover = world.at<MovingPlatform>(chunk, 2, 5);
    ASSERT_EQ(mover->pathPoints.size(), 4u);
    EXPECT_TRUE(mover->loop);
    // Points 3 and 0 are the same place. Going on to 0 would aim at the spot just reached, so the
    // next target is 1.
    mover->currentPoint = 3;
    mover->findNextPoint();
    EXPECT_EQ(mover->currentPoint, 1) << "point 0 is the last point's place";
    EXPECT_TRUE(mover->pathOutBound);
    mover->pathOutBound = false;
    // The same rule backwards: from point 0 the duplicate point 3 is skipped, and the target is 2.
    mover->currentPoint = 0;
    mover->findNextPoint();
    EXPECT_EQ(mover->currentPoint, 2);
}

TEST(EntityOnPathTest, APointIsReachedWithin014CellsOnBothAxesAndSnappedOnto) {
    ElementWorld world;
    LevelController& chunk = moverWithPath(world, "[2,6]>[8,6]");
    world.step();
    MovingPlatform* mover = world.at<MovingPlatform>(chunk, 2, 5);
    // 2.3 units short of the point: not yet reached.
    mover->gameObject().setLocalPosition({128 - 2.3f, 80, 0});
    world.step();
    EXPECT_EQ(mover->currentPoint, 1);
    EXPECT_NEAR(mover->gameObject().localPosition().x, 128 - 1.5f, 1e-4);
    world.step();
    EXPECT_EQ(mover->currentPoint, 0);
    EXPECT_FLOAT_EQ(mover->gameObject().localPosition().x, 128 - 0.8f)
        << "snapped onto 128, then one step back";
}

TEST(EntityOnPathTest, AssignPathShiftsTheSourcePathToTheMoversCell) {
    ElementWorld world;
    std::vector<std::string> rows(12, "-:12");
    rows[6] = "-:2,moving_platform:3,-:7";
    // The path is set on the middle piece, as grouping expects.
    LevelController& chunk =
        world.chunk(chunkText(12, 12, rows, "<path x=\"3\" y=\"6\" pts=\"[3,6]>[7,6]\"/>"));
    std::vector<MovingPlatform*> pieces;
    for (int x : {2, 3, 4}) {
        pieces.push_back(world.at<MovingPlatform>(chunk, x, 5));
        ASSERT_NE(pieces.back(), nullptr);
        // Each piece gets the path moved by its own offset: the piece at 2 goes from 2 to 6, and
        // the piece at 4 from 4 to 8.
        ASSERT_EQ(pieces.back()->pathPoints.size(), 2u) << x;
        EXPECT_FLOAT_EQ(pieces.back()->pathPoints[0].x, static_cast<float>(x));
        EXPECT_FLOAT_EQ(pieces.back()->pathPoints[1].x, static_cast<float>(x + 4));
    }
    // The 64 units out take about 80 steps, so 100 steps also check that the pieces keep their
    // spacing through the turn.
    for (int i = 0; i < 100; ++i) {
        world.step();
        EXPECT_NEAR(cellOf(pieces[1]->gameObject()).x - cellOf(pieces[0]->gameObject()).x, 1, 1e-4);
        EXPECT_NEAR(cellOf(pieces[2]->gameObject()).x - cellOf(pieces[1]->gameObject()).x, 1, 1e-4);
    }
    EXPECT_GT(pieces[0]->gameObject().localPosition().x, 32);
}

TEST(EntityOnPathTest, APathOnTheFirstPieceOnlyIsNotShared) {
    ElementWorld world;
    std::vector<std::string> rows(12, "-:12");
    rows[6] = "-:2,moving_platform:3,-:7";
    LevelController& chunk =
        world.chunk(chunkText(12, 12, rows, "<path x=\"2\" y=\"6\" pts=\"[2,6]>[7,6]\"/>"));
    world.step(20);
    EXPECT_GT(world.at<MovingPlatform>(chunk, 2, 5)->gameObject().localPosition().x, 32);
    // Still on its own cell, 3 * 16 = 48, while the first piece has moved away.
    EXPECT_FLOAT_EQ(world.at<MovingPlatform>(chunk, 3, 5)->gameObject().localPosition().x, 48);
}

} // namespace
} // namespace skyhop

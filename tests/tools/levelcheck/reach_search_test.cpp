#include "reach_search.h"
#include "test_chunk.h"

#include <gtest/gtest.h>

namespace levelcheck {
namespace {

ReachSearch::Result search(const TestChunk& chunk) {
    return ReachSearch::run(LevelGeometry::build(ChunkModel::parse(chunk.text())));
}

// A start platform of three pieces at row 2 and a goal run of three pieces at the given place.
TestChunk twoPlatforms(int gapCells, int climbCells) {
    TestChunk chunk(50, 20);
    chunk.platform("metal_tile", 1, 2, 3);
    int goalX = 7 + gapCells;
    chunk.platform("metal_tile", goalX, 2 + climbCells, 3);
    chunk.element("end_platform", goalX, 10 + climbCells);
    return chunk;
}

TEST(ReachSearchTest, FullTiltCrossesTheWidestGapOfTheTuning) {
    struct Case {
        int gap;
        int climb;
        bool reachable;
    };
    const Case cases[] = {
        {3, 0, true},   {8, 2, true},   {10, 2, true}, {2, 6, true},
        {12, 2, false}, {13, 0, false}, {2, 8, false}, {7, 6, false},
    };
    for (const Case& c : cases) {
        ReachSearch::Result result = search(twoPlatforms(c.gap, c.climb));
        EXPECT_TRUE(result.landedAtStart);
        EXPECT_EQ(result.finishReached, c.reachable) << "gap " << c.gap << " climb " << c.climb;
        EXPECT_EQ(result.route.empty(), !c.reachable);
    }
}

TEST(ReachSearchTest, CoinsOnAVerticalBounceAreTakenButNotOutOfReach) {
    TestChunk chunk = twoPlatforms(3, 0);
    // Just above the start platform, and far above its highest bounce.
    chunk.element("coin", 3, 5).element("coin", 3, 16);
    LevelGeometry g = LevelGeometry::build(ChunkModel::parse(chunk.text()));
    ReachSearch::Result result = ReachSearch::run(g);
    ASSERT_EQ(result.coinTaken.size(), 2u);
    for (std::size_t c = 0; c < g.coins.size(); ++c) {
        EXPECT_EQ(result.coinTaken[c], g.coins[c].cellY == 5) << "coin in row " << g.coins[c].cellY;
    }
}

TEST(ReachSearchTest, AWallTallerThanTheHighestBounceBlocksTheWay) {
    // Without the wall the same gap is crossed (see the table above).
    TestChunk chunk = twoPlatforms(3, 0);
    for (int row = 2; row <= 12; ++row) {
        chunk.platform("metal_tile", 8, row, 1);
    }
    EXPECT_FALSE(search(chunk).finishReached);
}

TEST(ReachSearchTest, ALifterLaunchesHigherThanAPlatform) {
    TestChunk plain = twoPlatforms(1, 9);
    EXPECT_FALSE(search(plain).finishReached);
    TestChunk padded = twoPlatforms(1, 9);
    padded.element("lifter", 5, 3);
    EXPECT_TRUE(search(padded).finishReached);
}

TEST(ReachSearchTest, ARiderDroppedOverNothingNeverLands) {
    TestChunk chunk(30, 12);
    // The start cell is the leftmost platform cell; the rider is dropped three cells right of it.
    chunk.platform("metal_tile", 1, 2, 1).platform("metal_tile", 20, 2, 3);
    chunk.element("end_platform", 20, 10);
    EXPECT_FALSE(search(chunk).landedAtStart);
}

} // namespace
} // namespace levelcheck

/*
 * Builds level geometry from small chunks and checks the resulting surfaces, start, end and
 * bounds. Platforms are placed in cells, while surface coordinates are in units of 16 per cell.
 */
#include "level_geometry.h"
#include "test_chunk.h"

#include <gtest/gtest.h>

namespace levelcheck {
namespace {

int surfacesOfKind(const LevelGeometry& g, Surface::Kind kind) {
    int n = 0;
    for (const Surface& s : g.surfaces) {
        n += s.kind == kind ? 1 : 0;
    }
    return n;
}

TEST(LevelGeometryTest, EndPlatformTurnsThePlainRunEightRowsBelowIntoTheFinish) {
    // Plain, then crumbling, then plain: only the plain run under the end platform is the goal.
    TestChunk chunk(30, 14);
    chunk.platform("metal_tile", 2, 2, 2)
        .platform("rock_tile", 6, 2, 1)
        .platform("metal_tile", 8, 2, 3);
    chunk.element("end_platform", 10, 10);
    LevelGeometry g = LevelGeometry::build(ChunkModel::parse(chunk.text()));
    ASSERT_TRUE(g.problems.empty()) << g.problems.front();
    // The end platform at row 10 looks for row 10 - 8 = 2 under column 10, which only the second
    // plain run covers.
    ASSERT_EQ(surfacesOfKind(g, Surface::Kind::FINISH), 1);
    for (const Surface& s : g.surfaces) {
        if (s.kind == Surface::Kind::FINISH) {
            EXPECT_FLOAT_EQ(s.x0, 8 * 16);
            // That run fills cells 8 to 13, and x1 is its exclusive right edge, 14 * 16 = 224.
            EXPECT_FLOAT_EQ(s.x1, 14 * 16);
            EXPECT_FLOAT_EQ(s.y, 2 * 16);
        }
    }
}

TEST(LevelGeometryTest, GameEndingPlatformMarksSixRowsBelowFromTheNextColumn) {
    TestChunk chunk(30, 14);
    chunk.platform("metal_tile", 2, 2, 2).platform("metal_tile", 10, 4, 2);
    // From column 9 and row 10 the target is column 10, row 10 - 6 = 4, where the second platform
    // begins.
    chunk.element("end_game_platform", 9, 10);
    LevelGeometry g = LevelGeometry::build(ChunkModel::parse(chunk.text()));
    EXPECT_TRUE(g.hasGameEnd);
    EXPECT_EQ(surfacesOfKind(g, Surface::Kind::GAME_END), 1);
}

TEST(LevelGeometryTest, EndPlatformAtTheWrongHeightIsAProblem) {
    TestChunk chunk(30, 14);
    // Row 9 - 8 = 1 holds nothing, as the platform is on row 2.
    chunk.platform("metal_tile", 2, 2, 2).element("end_platform", 2, 9);
    LevelGeometry g = LevelGeometry::build(ChunkModel::parse(chunk.text()));
    ASSERT_EQ(g.problems.size(), 1u);
    EXPECT_NE(g.problems[0].find("stands over no plain platform"), std::string::npos);
}

TEST(LevelGeometryTest, StartEndAndBoundsFollowThePlatformCells) {
    TestChunk chunk(30, 14);
    chunk.platform("metal_tile", 2, 5, 2).platform("metal_tile", 12, 3, 2);
    LevelGeometry g = LevelGeometry::build(ChunkModel::parse(chunk.text()));
    EXPECT_EQ(g.startX, 2);
    // The start comes from the leftmost platform, even though the other one is lower.
    EXPECT_EQ(g.startY, 5);
    // The end cell is the first cell of the last piece, as the game counts it.
    EXPECT_EQ(g.endX, 14);
    EXPECT_EQ(g.lowest, 3);
    EXPECT_FLOAT_EQ(g.spawnX, 5 * 16);
    // The lower bound lies 40 units under the lowest platform row: 48 - 40 = 8.
    EXPECT_FLOAT_EQ(g.minY, 3 * 16 - 40);
}

TEST(LevelGeometryTest, CratesStandOnThePlatformBelowThem) {
    TestChunk chunk(30, 14);
    // The crate is placed four rows above the platform and the lifter one, yet both heights are
    // measured from the platform's row: 32 + 30 = 62 and 32 + 32 = 64.
    chunk.platform("metal_tile", 2, 2, 3).element("crate_big", 4, 6).element("lifter", 6, 3);
    LevelGeometry g = LevelGeometry::build(ChunkModel::parse(chunk.text()));
    for (const Surface& s : g.surfaces) {
        if (s.kind == Surface::Kind::CRATE) {
            EXPECT_FLOAT_EQ(s.y, 2 * 16 + 30);
        }
        if (s.kind == Surface::Kind::LIFTER) {
            EXPECT_FLOAT_EQ(s.y, 2 * 16 + 32);
        }
    }
    // The loop passes when it meets no such surface, so the counts prove that both exist.
    EXPECT_EQ(surfacesOfKind(g, Surface::Kind::CRATE), 1);
    EXPECT_EQ(surfacesOfKind(g, Surface::Kind::LIFTER), 1);
}

} // namespace
} // namespace levelcheck

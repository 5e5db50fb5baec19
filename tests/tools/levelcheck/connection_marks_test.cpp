/*
 * Checks how connections in a level set the speed of conveyor belt runs and the drop of falling
 * platforms. Each test builds a chunk, splices connection elements into its text, parses the
 * result and compares the derived runs or drops.
 */
#include "connection_marks.h"
#include "test_chunk.h"

#include <gtest/gtest.h>

namespace {

using levelcheck::ChunkModel;
using levelcheck::TestChunk;
using levelpreview::BeltRun;

constexpr int W = 30;
constexpr int H = 8;

// A connection in the file's own terms: rows counted from the top, the amount in cells below.
std::string conn(int x, int row, int amount) {
    // Mirrors the bottom-based row into the file's top-based one: row 2 of 8 gives sy 5, and an
    // amount of -2 gives my 3.
    int sy = H - 1 - row;
    return "<conn sx=\"" + std::to_string(x) + "\" sy=\"" + std::to_string(sy) + "\" my=\"" +
           std::to_string(sy + amount) + "\"/>";
}

ChunkModel withConnections(const TestChunk& chunk, const std::string& conns) {
    std::string text = chunk.text();
    // The elements must go inside the level, so they are inserted before the last closing tag.
    text.insert(text.rfind("</level>"), conns);
    ChunkModel model = ChunkModel::parse(text);
    // Not fatal, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(model.problems().empty());
    return model;
}

struct BeltCase {
    const char* name;
    std::string conns;
    int speed;
};

// GoogleTest finds this by argument lookup and prints the case name in failures.
void PrintTo(const BeltCase& c, std::ostream* os) {
    *os << c.name;
}

class BeltSpeed : public ::testing::TestWithParam<BeltCase> {};

TEST_P(BeltSpeed, TheRunTakesTheSpeedOfItsFirstPiece) {
    TestChunk chunk(W, H);
    // Three pieces of two cells cover columns 4-5, 6-7 and 8-9, so x1 is the inclusive 9. A
    // connection at 5 still hits the first piece; one at 6 does not.
    chunk.platform("conveyor_belt", 4, 2, 3);
    std::vector<BeltRun> runs = levelpreview::beltRuns(withConnections(chunk, GetParam().conns));
    ASSERT_EQ(runs.size(), 1u) << GetParam().name;
    EXPECT_EQ(runs[0].x0, 4);
    EXPECT_EQ(runs[0].x1, 9);
    EXPECT_EQ(runs[0].row, 2);
    EXPECT_EQ(runs[0].speed, GetParam().speed) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Connections, BeltSpeed,
    ::testing::Values(BeltCase{"NoConnection", "", 1},
                      BeltCase{"BackwardsTwiceAsFast", conn(4, 2, -2), -2},
                      BeltCase{"OnTheSecondCellOfTheFirstPiece", conn(5, 2, 3), 3},
                      // The game gives every piece of a run the speed of its first piece.
                      BeltCase{"OnALaterPiece", conn(6, 2, -2), 1},
                      BeltCase{"OnAnotherRow", conn(4, 3, -2), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeltRuns, AGapOrAnotherMaterialEndsARun) {
    // The belts cover 0-3, 6-7 and 9-12. Metal separates the first two and the empty column 8 the
    // others, so the connection at 9 changes only the third run.
    TestChunk chunk(W, H);
    chunk.platform("conveyor_belt", 0, 1, 2)
        .platform("metal_tile", 4, 1, 1)
        .platform("conveyor_belt", 6, 1, 1)
        .platform("conveyor_belt", 9, 1, 2);
    std::vector<BeltRun> runs = levelpreview::beltRuns(withConnections(chunk, conn(9, 1, -1)));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].x0, 0);
    EXPECT_EQ(runs[0].x1, 3);
    EXPECT_EQ(runs[1].x0, 6);
    EXPECT_EQ(runs[1].x1, 7);
    EXPECT_EQ(runs[1].speed, 1);
    EXPECT_EQ(runs[2].x0, 9);
    EXPECT_EQ(runs[2].x1, 12);
    EXPECT_EQ(runs[2].speed, -1);
}

TEST(FallingDrops, OnlyConnectedFallingPiecesHaveADropOfTheirOwn) {
    TestChunk chunk(W, H);
    chunk.platform("falling_tile", 2, 5, 2).platform("falling_tile", 10, 4, 1);
    chunk.platform("conveyor_belt", 16, 4, 1);
    std::vector<levelpreview::FallingDrop> drops =
        levelpreview::fallingDrops(withConnections(chunk, conn(5, 5, 3) + conn(16, 4, 2)));
    ASSERT_EQ(drops.size(), 1u);
    // The connection sits on column 5, the piece's second cell, but the drop is reported at its
    // first cell, 4.
    EXPECT_EQ(drops[0].x, 4);
    EXPECT_EQ(drops[0].row, 5);
    EXPECT_EQ(drops[0].rows, 3);
}

} // namespace

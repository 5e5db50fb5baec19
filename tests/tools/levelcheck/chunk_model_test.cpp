/*
 * Parses short level texts and checks the cells, paths, connections and problems that come out.
 * The texts count rows from the top while the model counts them from the bottom, so most expected
 * rows are mirrored by the level height.
 */
#include "chunk_model.h"

#include <gtest/gtest.h>

#include <string>

namespace levelcheck {
namespace {

// Returns the first match. A missing name records a failure and yields a default cell, so the
// caller's checks still run.
ChunkCell cellNamed(const ChunkModel& model, const std::string& name) {
    for (const ChunkCell& cell : model.cells()) {
        if (cell.name == name) {
            return cell;
        }
    }
    ADD_FAILURE() << "no cell " << name;
    return {};
}

// Ten gaps fill the top row, so coin is entry 10: column 0, second row, y = 3 - 1 - 1 = 1. Eight
// more gaps put life in column 9. Rows wrap after 10 cells although width() reports 11.
TEST(ChunkModelTest, FillsRowsFromTheTopLeftAndWrapsAfterWCells) {
    ChunkModel model =
        ChunkModel::parse(R"(<level w="10" h="3"><t>-:10,coin,-:8,life</t></level>)");
    ASSERT_TRUE(model.problems().empty());
    EXPECT_EQ(model.width(), 11);
    EXPECT_EQ(model.height(), 3);
    ChunkCell coin = cellNamed(model, "coin");
    EXPECT_EQ(coin.x, 0);
    EXPECT_EQ(coin.y, 1);
    ChunkCell life = cellNamed(model, "life");
    EXPECT_EQ(life.x, 9);
    EXPECT_EQ(life.y, 1);
}

TEST(ChunkModelTest, ReadsRotationFlipAndZeroCountLikeTheGame) {
    ChunkModel model =
        ChunkModel::parse(R"(<level w="4" h="2"><b>coin:0,decal12*+:3,crack1**</b></level>)");
    // The count 0 adds no cell, so three decals and one crack fill the row of four.
    ASSERT_EQ(model.cells().size(), 4u);
    EXPECT_EQ(model.cells()[0].name, "decal12");
    EXPECT_EQ(model.cells()[0].x, 0);
    EXPECT_EQ(model.cells()[0].rotation, -90);
    EXPECT_TRUE(model.cells()[0].flipped);
    EXPECT_EQ(model.cells()[3].name, "crack1");
    EXPECT_EQ(model.cells()[3].rotation, 180);
}

TEST(ChunkModelTest, TurnsPathRowsAndConnectionRowsToBottomOrigin) {
    ChunkModel model = ChunkModel::parse(
        R"(<level w="10" h="6"><t>moving_platform</t><path x="0" y="0" pts="[5,0]>[5,3]"/>)"
        R"(<conn sx="0" sy="1" my="4"/></level>)");
    ASSERT_EQ(model.paths().size(), 1u);
    // Row 0 from the top of six becomes 6 - 1 - 0 = 5; likewise the path point at 3 becomes 2.
    EXPECT_EQ(model.paths()[0].y, 5);
    ASSERT_EQ(model.paths()[0].points.size(), 2u);
    EXPECT_FLOAT_EQ(model.paths()[0].points[0].second, 5);
    EXPECT_FLOAT_EQ(model.paths()[0].points[1].second, 2);
    ASSERT_EQ(model.connections().size(), 1u);
    // The amount is my - sy = 4 - 1, a difference that needs no mirroring.
    EXPECT_EQ(model.connections()[0].amount, 3);
}

TEST(ChunkModelTest, ReportsDataErrors) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The last two cases put rows at the limits of a 32-bit int, where plain row arithmetic could
    // overflow.
    const Case cases[] = {
        {"<level w=\"3\"", "not well-formed XML"},
        {"<chunk w=\"3\" h=\"3\"/>", "no \"level\" element"},
        {"<level h=\"3\"/>", "without the attribute \"w\""},
        {"<level w=\"3\" h=\"1\"><t>coin:x</t></level>", "is not a number"},
        {"<level w=\"2\" h=\"1\"><t>coin:3</t></level>", "more entries than"},
        {"<level w=\"2\" h=\"1\"><t>coin,,coin</t></level>", "an empty entry"},
        {"<level w=\"2\" h=\"1\"><path x=\"0\" y=\"0\" pts=\"[a,1]\"/></level>", "not a number"},
        {"<level w=\"2\" h=\"2\"><conn sx=\"0\" sy=\"0\" my=\"2147483647\"/></level>",
         "over 2147483647 rows"},
        {"<level w=\"2\" h=\"2\"><conn sx=\"0\" sy=\"-2147483648\" my=\"0\"/></level>",
         "a connection from the cell (0, -2147483648)"},
    };
    for (const Case& c : cases) {
        ChunkModel model = ChunkModel::parse(c.text);
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE(model.problems().empty()) << c.text;
        EXPECT_NE(model.problems().front().find(c.problem), std::string::npos)
            << c.text << " -> " << model.problems().front();
    }
}

} // namespace
} // namespace levelcheck

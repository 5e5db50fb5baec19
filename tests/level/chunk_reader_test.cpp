/*
 * Checks how chunk text turns into a grid of cells, game objects and the chunk's start, end and
 * lowest cells. Most tests write a small text, build it with level.chunk() and then look at the
 * children by name, at single tiles or at the relative coordinates. Text rows count from the top
 * but grid rows from the bottom, so row r of a chunk of height H has y = H - 1 - r. Background
 * tests switch a static flag on for the build and must switch it off afterwards, or the next chunk
 * would be built as a background too.
 */
#include "level/level_world.h"

#include "elements/conveyor_platform.h"
#include "elements/platform.h"
#include "level/path_mover.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::LevelWorld;
using test::LogCapture;

// A moving piece that only keeps the path it is given.
class TestMover : public Platform, public PathMover {
public:
    std::vector<engine::Vec2> points;
    void addPathPoint(engine::Vec2 point) override { points.push_back(point); }
    const std::vector<engine::Vec2>& getPathPoints() const override { return points; }
    // Paths taken over from another mover are ignored, so `points` shows what came in through
    // addPathPoint.
    void assignPath(const PathMover&) override {}
};

// The result keeps the order of childObjects(), which the tests that index into it rely on.
std::vector<engine::GameObject*> childrenNamed(const LevelController& chunk,
                                               const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* child : chunk.gameObject().childObjects()) {
        if (child->name() == name) {
            found.push_back(child);
        }
    }
    return found;
}

// A cell is 16 units wide and high. This fits tiles that sit on their cell's corner; a rotated
// tile is shifted, and one moved to (0, -16) would read as cell (0, -1).
engine::Vec2 cellOf(const engine::GameObject& object) {
    engine::Vec3 p = object.localPosition();
    return {p.x / 16, p.y / 16};
}

class ChunkReaderTest : public ::testing::Test {
protected:
    // Adds a cell name of the tests' own, moving_platform_test, whose object carries a TestMover.
    // A path in the chunk text then ends up in a list that a test can read back.
    void SetUp() override {
        level.startController();
        level.clearController();
        level.world.registerTemplate("moving_platform_test", [](engine::World& w) {
            engine::GameObject* o = w.create("moving_platform_test");
            o->addComponent<TestMover>();
            return o;
        });
        level.controller->prefabs.push_back("moving_platform_test");
    }

    LevelWorld level;
};

// Ten empty cells use up the top row, y = 2, so the mark opens the next one at (0, 1). Were
// entries laid out by WIDTH, which is 11, it would land in column 10 of the top row instead.
TEST_F(ChunkReaderTest, RowsHoldWEntriesAndTheGridHasOneColumnMore) {
    LevelController& chunk = level.chunk(chunkText(10, 3, {"-:10", "mark"}));
    EXPECT_EQ(chunk.WIDTH, 11);
    EXPECT_EQ(chunk.HEIGHT, 3);
    std::vector<engine::GameObject*> marks = childrenNamed(chunk, "tile_background");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(cellOf(*marks[0]), (engine::Vec2{0, 1}));
}

// 25 empty cells fill the rows y = 3 and y = 2 and five cells of y = 1. "coin:0" takes up no cell,
// so the two marks follow directly in columns 5 and 6.
TEST_F(ChunkReaderTest, CountsSkipCellsAndACountOfZeroFillsNothing) {
    LevelController& chunk = level.chunk(chunkText(10, 4, {"-:25", "coin:0", "mark:2"}));
    std::vector<engine::GameObject*> marks = childrenNamed(chunk, "tile_background");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(cellOf(*marks[0]), (engine::Vec2{5, 1}));
    EXPECT_EQ(cellOf(*marks[1]), (engine::Vec2{6, 1}));
    EXPECT_TRUE(childrenNamed(chunk, "coin").empty());
}

TEST_F(ChunkReaderTest, RunsOfEmptyCellsLandOnTheSameCellAsCountingThemOneByOne) {
    // With n cells before it, the mark lands in column n % 4 at y = 2 - n / 4: n = 11 gives (3,
    // 0), and n = 12 is already past the grid. Counts of zero or below take up no cell, so "-",
    // "-:2", "-:0" and "-:-5" add up to 3. An entry without a name still counts its cells: 9 and
    // ":2" make 11. The largest int must not overflow the position back into the grid.
    struct Case {
        std::vector<std::string> rows;
        engine::Vec2 mark; // where the one "mark" lands; y < 0: past the grid, so nowhere
    };
    // 4 entries per row, 3 rows: the top row is y = 2.
    const Case cases[] = {
        {{"-:3", "mark"}, {3, 2}},
        {{"-:4", "mark"}, {0, 1}},
        {{"-", "-:2", "-:0", "-:-5", "mark"}, {3, 2}},
        {{"-:11", "mark"}, {3, 0}},
        {{"-:12", "mark"}, {0, -1}},
        {{"-:2147483647", "mark"}, {0, -1}},
        {{"mark:0", "-:9", ":2", "mark"}, {3, 0}},
    };
    for (const Case& c : cases) {
        LogCapture quiet;
        LevelController& chunk = level.chunk(chunkText(4, 3, c.rows));
        std::vector<engine::GameObject*> marks = childrenNamed(chunk, "tile_background");
        if (c.mark.y < 0) {
            EXPECT_TRUE(marks.empty()) << c.rows[0];
            continue;
        }
        ASSERT_EQ(marks.size(), 1u) << c.rows[0];
        EXPECT_EQ(cellOf(*marks[0]), c.mark) << c.rows[0];
    }
}

TEST_F(ChunkReaderTest, AChunkFillingMoreCellsThanAnyLevelHoldsIsLeftEmptyWithOneProblem) {
    // Each layer alone is far below the limit of 20000, but 21 layers of 1000 coins make 21000, so
    // the count has to run across layers.
    std::string manyLayers;
    for (int i = 0; i < 21; ++i) {
        manyLayers += "<t>coin:1000</t>";
    }
    // Only filled cells inside the grid count. A grid of 200 by 101 has 20200 cells, so a larger
    // count still passes the limit. The huge empty grid holds a single mark in its last cell and
    // is accepted. In the last case 3 + 9997 entries fill the 100 by 100 grid, so the closing
    // count has no cell left to fill.
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {"a million coins", "<level w=\"1000\" h=\"1000\"><t>coin:1000000</t></level>", true},
        {"a count past the grid still fills it all",
         "<level w=\"200\" h=\"101\"><b>mark:2147483647</b></level>", true},
        {"many layers together", "<level w=\"1000\" h=\"1\">" + manyLayers + "</level>", true},
        {"a huge grid of empty cells in many layers",
         "<level w=\"1000\" h=\"1000\"><t>-:999999,mark</t><t>-:1000000</t><t>-:1000000</t>"
         "<b>-:1000000</b></level>",
         false},
        {"a count that only reaches the grid's end once it is full",
         "<level w=\"100\" h=\"100\"><t>mark:3,-:9997,mark:2147483647</t></level>", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        LevelController& chunk = level.chunk(c.text, 0, 0, "huge");
        bool empty = chunk.gameObject().childObjects().empty();
        // Compared with `refused` rather than checked for true, so that accepted chunks must also
        // have children.
        EXPECT_EQ(empty, c.refused) << c.what;
        EXPECT_EQ(log.contains("more than 20000 filled cells"), c.refused) << c.what;
        if (c.refused) {
            EXPECT_FALSE(chunk.hasGrid()) << c.what;
            // The same start column as in a chunk without a level element.
            EXPECT_EQ(chunk.relativeXStart, 10000) << c.what;
            EXPECT_EQ(log.lines.size(), 1u) << c.what;
        }
    }
}

TEST_F(ChunkReaderTest, StarsRotateAndPlusSignsFlipBackgroundTiles) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"mark**+", "mark*", "mark+*", "-"}));
    std::vector<engine::GameObject*> tiles = childrenNamed(chunk, "tile_background");
    ASSERT_EQ(tiles.size(), 3u);
    // Rotation 180 and flipped: shifted by (0, -16) from the cell's corner.
    EXPECT_FLOAT_EQ(tiles[0]->localRotation(), 180);
    EXPECT_LT(tiles[0]->localScale().x, 0);
    EXPECT_EQ(tiles[0]->localPosition(), (engine::Vec3{0, -16, 10}));
    // One star: -90 degrees, shifted by (16, 0).
    EXPECT_FLOAT_EQ(tiles[1]->localRotation(), -90);
    EXPECT_GT(tiles[1]->localScale().x, 0);
    // Column 1 begins at x = 16, and the shift of 16 brings the tile to 32.
    EXPECT_EQ(tiles[1]->localPosition(), (engine::Vec3{32, 0, 10}));
    // "+" before "*": rotated, not flipped.
    EXPECT_FLOAT_EQ(tiles[2]->localRotation(), -90);
    EXPECT_GT(tiles[2]->localScale().x, 0);
}

TEST_F(ChunkReaderTest, PathRowsAndPointsAreCountedFromTheTop) {
    std::string path = "<path x=\"2\" y=\"0\" pts=\"[2,0]&gt;[5,0]&gt;[5,3]\"/>";
    // The height is 5, so text row 0 is y = 4 and the point [5,3] becomes (5, 1). The path finds
    // its mover by the cell it names, which is (2, 4) after the same conversion.
    LevelController& chunk = level.chunk(chunkText(8, 5, {"-:2", "moving_platform_test"}, path));
    std::shared_ptr<Tile> tile = Tile::getTile(&chunk, 2, 4);
    ASSERT_NE(tile, nullptr);
    auto* mover = tile->go->getComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->points, (std::vector<engine::Vec2>{{2, 4}, {5, 4}, {5, 1}}));
}

TEST_F(ChunkReaderTest, AConnectionGivesAConveyorTheRowDistanceAsSpeedMultiplier) {
    // The belt sits in row 4 from the top; "my" 9 is five rows lower.
    std::vector<std::string> rows(12, "-:6");
    // The row keeps its six entries; with fewer or more, all the rows below would shift.
    rows[4] = "conveyor_belt_left,-:5";
    LevelController& chunk =
        level.chunk(chunkText(6, 12, rows, "<conn sx=\"0\" sy=\"4\" my=\"9\"/>"));
    // Row 4 of 12 is y = 12 - 1 - 4 = 7. The multiplier is the difference of the text rows, 9 - 4
    // = 5.
    std::shared_ptr<Tile> tile = Tile::getTile(&chunk, 0, 7);
    ASSERT_NE(tile, nullptr);
    auto* belt = tile->go->getComponent<ConveyorPlatform>();
    ASSERT_NE(belt, nullptr);
    EXPECT_FLOAT_EQ(belt->speedMultiplier, 5);
}

TEST_F(ChunkReaderTest, StartAndEndAreTheExtremeColumnsAtTheirTopmostPieceAndLowestIsTheLowest) {
    LevelController& chunk =
        level.chunk(chunkText(10, 4,
                              {"-:2,metal_tile_left,-:7", "-:10",
                               "metal_tile_left,-:7,metal_tile_left,-", "metal_tile_left,-:9"}));
    // Column 0 has pieces at y = 1 and y = 0, and the start takes the upper one. The piece at the
    // top of the chunk, in column 2, does not matter because its column is not an extreme one.
    EXPECT_EQ(chunk.relativeXStart, 0);
    EXPECT_EQ(chunk.relativeYStart, 1);
    EXPECT_EQ(chunk.relativeXEnd, 8);
    EXPECT_EQ(chunk.relativeYEnd, 1);
    EXPECT_EQ(chunk.relativeLowest, 0);
}

TEST_F(ChunkReaderTest, ElementsCoinsAndDecorationsDoNotCountForStartAndEnd) {
    LevelController& chunk =
        level.chunk(chunkText(10, 2, {"coin,crate_normal,-:8", "-:3,metal_tile_left,-:4,fan,-"}));
    // The coin and the crate in columns 0 and 1 and the fan in column 8 lie outside column 3, yet
    // the single metal tile is both start and end.
    EXPECT_EQ(chunk.relativeXStart, 3);
    EXPECT_EQ(chunk.relativeXEnd, 3);
    EXPECT_EQ(chunk.relativeLowest, 0);
}

TEST_F(ChunkReaderTest, AGapCellMovesTheEndCell) {
    LevelController& chunk = level.chunk(chunkText(10, 2, {"-:9,gap", "metal_tile_left,-:9"}));
    // The only platform piece is at (0, 0), so the end at (9, 1) can come only from the gap.
    EXPECT_EQ(chunk.relativeXEnd, 9);
    EXPECT_EQ(chunk.relativeYEnd, 1);
}

TEST_F(ChunkReaderTest, TheCharactersCellFreezesStartAndEndButNotTheLowestRow) {
    LevelController& chunk = level.chunk(chunkText(
        10, 4, {"-:4,metal_tile_left,-:5", "character,-:9", "-:10", "metal_tile_left,-:8,gap"}));
    EXPECT_TRUE(chunk.characterInLevelXml);
    ASSERT_NE(level.character(), nullptr);
    // Cells are read from the top row down. The tile at column 4 comes before the character and
    // sets both start and end; the tile in column 0 and the gap in column 9 come after it and no
    // longer move them. The same late tile still brings the lowest row down to 0.
    EXPECT_EQ(chunk.relativeXStart, 4);
    EXPECT_EQ(chunk.relativeXEnd, 4);
    EXPECT_EQ(chunk.relativeYStart, 3);
    EXPECT_EQ(chunk.relativeLowest, 0);
}

TEST_F(ChunkReaderTest, TheChunkIsPlacedWithItsStartCellOnTheRequestedPoint) {
    LevelController& chunk =
        level.chunk(chunkText(10, 3, {"-:10", "-:3,metal_tile_left,-:6", "-:10"}), 100, 50);
    engine::Vec3 p = chunk.gameObject().position();
    // The start cell is (3, 1), so the chunk's origin lies three cells left of and one cell below
    // the requested point, at (52, 34).
    EXPECT_FLOAT_EQ(p.x, 100 - 16 * 3);
    EXPECT_FLOAT_EQ(p.y, 50 - 16 * 1);
}

TEST_F(ChunkReaderTest, AFileWithoutALevelElementIsAnEmptyChunkFarToTheLeft) {
    LogCapture log;
    LevelController& chunk = level.chunk("<chunk w=\"3\" h=\"3\"/>", 20, 0, "nolevel");
    EXPECT_FALSE(chunk.hasGrid());
    EXPECT_EQ(chunk.relativeXStart, 10000);
    EXPECT_EQ(chunk.relativeLowest, 10000);
    // Placement uses the start column here as well: 10000 cells of 16 units are 160000.
    EXPECT_FLOAT_EQ(chunk.gameObject().position().x, 20 - 160000);
    EXPECT_TRUE(log.contains("nolevel"));
}

// Each layer starts again at the top left cell, so the fifth entry of both is the cell (0, 0). The
// type is a set of bits, and the second layer adds its bit without clearing the first.
TEST_F(ChunkReaderTest, LaterLayersAddTheirFlagsToEarlierCells) {
    std::string text = "<level w=\"4\" h=\"2\"><t>-:4,metal_tile_left,-:3</t>"
                       "<a>-:4,walker_dog,-:3</a></level>";
    LevelController& chunk = level.chunk(text);
    std::shared_ptr<Tile> tile = Tile::getTile(&chunk, 0, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->type, Tile::TYPE::NORMAL | Tile::TYPE::PLATFORM_ELEMENT);
}

TEST_F(ChunkReaderTest, ChunksReadFromTheLevelsFolderByName) {
    engine::GameObject* object = LevelController::create(level.world, true, 0, 0, "lvl_1_dressed");
    LevelController* chunk = object->getComponent<LevelController>();
    EXPECT_TRUE(chunk->hasGrid());
    EXPECT_FALSE(level.controller->tileGroups.empty());
}

TEST_F(ChunkReaderTest, TheFileGivenOnTheCommandLineReplacesThePlayingChunk) {
    level.launch.levelFile = test::fixturePath("one_platform.xml");
    engine::GameObject* object = LevelController::create(level.world, true, 0, 0, "lvl_1_dressed");
    // Cleared as soon as the chunk is read, so the override holds for this one create call.
    level.launch.levelFile.clear();
    LevelController* chunk = object->getComponent<LevelController>();
    // The name passed in is the one the test before uses; width and group count show that the
    // given file was read in its place.
    EXPECT_EQ(chunk->WIDTH, 7);
    EXPECT_EQ(level.controller->tileGroups.size(), 1u);
}

class BackgroundBuildingTest : public ChunkReaderTest {
protected:
    // Builds one row of `cells` walls as a background. The static flag is on only during the
    // build.
    LevelController& background(int cells) {
        LevelController::isBackgroundChunk = true;
        LevelController& chunk =
            level.chunk(chunkText(cells, 1, {"wall:" + std::to_string(cells)}));
        LevelController::isBackgroundChunk = false;
        return chunk;
    }
};

// The controller's list of backgrounds is still empty here, which is what makes this one the
// first. Its tiles are built although it keeps no grid.
TEST_F(BackgroundBuildingTest, TheFirstBackgroundIsBuiltCompletelyAtOnce) {
    LevelController& chunk = background(12);
    EXPECT_FALSE(chunk.hasGrid());
    EXPECT_EQ(childrenNamed(chunk, "tile_background").size(), 12u);
    EXPECT_FALSE(chunk.incrementalBuilding);
}

TEST_F(BackgroundBuildingTest, LaterBackgroundsBuildFiveCellsNowAndFivePerFixedStep) {
    LevelController& first = background(3);
    // With an entry in this list, the next background is built in portions: of 12 cells, 5 at
    // once, 5 in the first step and the last 2 in the second.
    level.controller->backgrounds.emplace_back(&first);
    LevelController& chunk = background(12);
    EXPECT_EQ(childrenNamed(chunk, "tile_background").size(), 5u);
    EXPECT_TRUE(chunk.incrementalBuilding);
    level.step();
    EXPECT_EQ(childrenNamed(chunk, "tile_background").size(), 10u);
    EXPECT_TRUE(chunk.incrementalBuilding);
    level.step();
    EXPECT_EQ(childrenNamed(chunk, "tile_background").size(), 12u);
    EXPECT_FALSE(chunk.incrementalBuilding);
}

TEST_F(BackgroundBuildingTest, ABuildListOfExactlyFiveEndsOnTheFollowingStep) {
    LevelController& first = background(3);
    level.controller->backgrounds.emplace_back(&first);
    LevelController& chunk = background(5);
    EXPECT_EQ(childrenNamed(chunk, "tile_background").size(), 5u);
    // A portion of five that uses up the list does not end the build by itself; the next step
    // finds nothing left and clears the flag. In the test with 12 cells the last portion is short,
    // so the build ends in that same step.
    EXPECT_TRUE(chunk.incrementalBuilding);
    level.step();
    EXPECT_FALSE(chunk.incrementalBuilding);
}

TEST_F(BackgroundBuildingTest, EveryEntryOfABackgroundCountsForStartEndAndLowest) {
    LevelController::isBackgroundChunk = true;
    LevelController& chunk =
        level.chunk(chunkText(6, 3, {"-:6", "-:2,wall,-:2,wall", "-,wall,-:4"}));
    LevelController::isBackgroundChunk = false;
    // The walls are at (2, 1), (5, 1) and (1, 0). The leftmost is also the lowest, so the start
    // row is 0 while the end row is 1.
    EXPECT_EQ(chunk.relativeXStart, 1);
    EXPECT_EQ(chunk.relativeYStart, 0);
    EXPECT_EQ(chunk.relativeXEnd, 5);
    EXPECT_EQ(chunk.relativeYEnd, 1);
    EXPECT_EQ(chunk.relativeLowest, 0);
}

// Bad data: one log line naming the chunk and what is wrong, and the chunk holds what could be
// read.
struct BadChunkCase {
    const char* text;
    // A part of the message that the chunk's log line must contain.
    const char* problem;
    int cellsBuilt; // background tiles made from what could be read
};

// ChunkReaderTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class BadChunkTest : public ChunkReaderTest, public ::testing::WithParamInterface<BadChunkCase> {};

TEST_P(BadChunkTest, IsReportedInOneLineAndReadAsFarAsPossible) {
    const BadChunkCase& c = GetParam();
    LogCapture log;
    LevelController& chunk = level.chunk(c.text, 0, 0, "broken_chunk");
    int chunkLines = 0;
    for (const std::string& line : log.lines) {
        // Log lines that do not name the chunk are left out of the count.
        if (line.find("broken_chunk") != std::string::npos) {
            ++chunkLines;
            EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        }
    }
    // One line even when several entries are bad, as with decal999, crack0 and decoration in a
    // single chunk.
    EXPECT_EQ(chunkLines, 1);
    // Only objects named "tile_background" are counted, so 0 does not mean an empty chunk:
    // moving_platform_test builds an object under its own name.
    EXPECT_EQ(static_cast<int>(childrenNamed(chunk, "tile_background").size()), c.cellsBuilt);
}

// A bad size on the level element or text that is not well-formed leaves no tiles, while a bad
// entry, path or connection costs only itself. "wall:x" still fills one cell, so two walls are
// built, and four walls in a grid of 2 by 1 leave the two that fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadChunkTest,
    ::testing::Values(
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>wall,wall", "not well-formed", 0},
        BadChunkCase{"<level h=\"2\"><t>wall</t></level>", "\"w\"", 0},
        BadChunkCase{"<level w=\"x3\" h=\"2\"><t>wall</t></level>", "non-numeric", 0},
        BadChunkCase{"<level w=\"1001\" h=\"2\"><t>wall</t></level>", "outside 1..1000", 0},
        BadChunkCase{"<level w=\"3\" h=\"0\"><t>wall</t></level>", "outside 1..1000", 0},
        BadChunkCase{"<level w=\"3\" h=\"1\"><t>wall:x,wall</t></level>", "not a number", 2},
        BadChunkCase{"<level w=\"2\" h=\"1\"><t>wall,wall,wall,wall</t></level>", "more entries",
                     2},
        BadChunkCase{"<level w=\"2\" h=\"1\"><t>wall:2147483647</t></level>", "more entries", 2},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>wall</t><path x=\"1\" y=\"1\" pts=\"[1,1]\"/>"
                     "</level>",
                     "empty cell", 1},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>wall</t><path x=\"1\" y=\"-5\" pts=\"[1,1]\"/>"
                     "</level>",
                     "empty cell", 1},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>metal_tile_left</t>"
                     "<path x=\"0\" y=\"0\" pts=\"[1,1]\"/></level>",
                     "no path mover", 0},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>moving_platform_test</t>"
                     "<path x=\"0\" y=\"0\" pts=\"[1,q]\"/></level>",
                     "not a number", 0},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>wall</t><path y=\"0\" pts=\"[1,1]\"/></level>",
                     "\"x\"", 1},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>wall</t><conn sx=\"2\" sy=\"1\" my=\"0\"/></level>",
                     "empty cell", 1},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>wall</t><conn sx=\"0\" sy=\"0\"/></level>",
                     "\"my\"", 1},
        BadChunkCase{"<level w=\"3\" h=\"1\"><t>decal999,crack0,decoration</t></level>",
                     "is not one of the", 3},
        BadChunkCase{"<level w=\"3\" h=\"1\"><t>crate_unknown,wall,-</t></level>",
                     "no template for the cell \"crate_unknown\"", 1},
        BadChunkCase{"<level w=\"3\" h=\"1\"><t>wall,,wall</t></level>", "empty entry", 2},
        BadChunkCase{"<level w=\"3\" h=\"2\"><t>steam_tile_1</t></level>", "no pipe", 0}));

} // namespace
} // namespace skyhop

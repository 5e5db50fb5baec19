/*
 * Checks what an end platform does to the level around it when the chunk is built and stepped. It
 * marks ground tiles far below it as finish or game-ending tiles, and it hides the friend who is
 * the selected character. The tests place the platform in the top row, lay out a bottom row to
 * suit the case, and then read tile types from the grid or the states of the three props.
 */
#include "element_world.h"

#include "services/character_names.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// An end platform at cell (cx, 8) over the given bottom row (9 rows, 10 columns).
LevelController& goal(ElementWorld& world, int cx, const std::string& bottomRow,
                      const char* platform = "end_platform") {
    // Text rows run from the top, so rows[0] is cell row 8 and rows[8] is cell row 0. With cx = 4
    // the top row reads -:4,end_platform,-:5, which fills the 10 columns.
    std::vector<std::string> rows(9, "-:10");
    rows[0] = "-:" + std::to_string(cx) + "," + platform + ",-:" + std::to_string(9 - cx);
    rows[8] = bottomRow;
    return world.chunk(chunkText(10, 9, rows));
}

TEST(EndPlatformTest, FinishTilesStopAtACrumblingPiece) {
    ElementWorld world;
    LevelController& chunk = goal(world, 4,
                                  "metal_tile_left,-,rock_tile_left,-,metal_tile_left,-,"
                                  "metal_tile_middle,-,metal_tile_right,-");
    world.step();
    for (int x = 0; x <= 10; ++x) {
        std::shared_ptr<Tile> tile = chunk.gridAt(x, 0);
        // The platform stands over column 4. Marking runs right to column 9, but to the left it
        // stops at the rock piece on columns 2 and 3, so the metal on columns 0 and 1 stays
        // normal. Column 10 lies outside the chunk, and -1 means that no tile is expected.
        int expected = x >= 4 && x <= 9   ? Tile::TYPE::FINISH
                       : x == 2 || x == 3 ? Tile::TYPE::CRUMBLE
                       : x <= 1           ? Tile::TYPE::NORMAL
                                          : -1;
        if (expected == -1) {
            EXPECT_EQ(tile, nullptr);
            continue;
        }
        ASSERT_NE(tile, nullptr) << x;
        EXPECT_EQ(tile->type, expected) << "column " << x;
    }
}

TEST(EndPlatformTest, FinishTilesRunBothWaysFromTheEndPlatformsColumn) {
    ElementWorld world;
    LevelController& chunk = goal(world, 4,
                                  "metal_tile_left,-,metal_tile_middle,-,metal_tile_middle,-,"
                                  "metal_tile_middle,-,metal_tile_right,-");
    world.step();
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(chunk.gridAt(x, 0)->type, Tile::TYPE::FINISH) << x;
    }
}

TEST(EndPlatformTest, TheGameEndingPlatformMarksSixRowsBelowToTheRight) {
    ElementWorld world;
    std::vector<std::string> rows(7, "-:10");
    rows[0] = "-:3,end_game_platform,-:6";
    rows[6] = "metal_tile_left,-,metal_tile_middle,-,metal_tile_middle,-,metal_tile_right,-,-:2";
    LevelController& chunk = world.chunk(chunkText(10, 7, rows));
    world.step();
    for (int x = 0; x < 8; ++x) {
        // The platform is in column 3, yet marking starts one column to its right and covers 4 to
        // 7; nothing to the left changes.
        EXPECT_EQ(chunk.gridAt(x, 0)->type, x >= 4 ? Tile::TYPE::END_GAME : Tile::TYPE::NORMAL)
            << x;
    }
}

// One selected character, with the expected visibility of props 1 to 3 in that order. A character
// who is not among the friends leaves all three shown.
struct HidingCase {
    const char* character;
    bool shown[3];
};

TEST(EndPlatformTest, TheSelectedCharacterIsHiddenAmongTheFriends) {
    const HidingCase cases[] = {{"lox", {true, true, false}},
                                {"bramble", {true, false, true}},
                                {"noodle", {false, true, true}},
                                {"fizz", {true, true, true}}};
    for (const HidingCase& c : cases) {
        ElementWorld world;
        // The index is looked up by name, so the cases do not depend on the order of the names. It
        // is set before the chunk is built, so the end platform finds it when it chooses whom to
        // hide.
        for (int i = 0; i < TOTAL_CHARACTERS; ++i) {
            if (std::string(CHARACTER_NAMES[static_cast<std::size_t>(i)]) == c.character) {
                GlobalSettings::instance->characterSelected = i;
            }
        }
        LevelController& chunk = goal(world, 2,
                                      "metal_tile_left,-,metal_tile_middle,-,metal_tile_middle,"
                                      "-,metal_tile_right,-,-:2");
        world.step();
        auto* end = chunk.gameObject().getComponentInChildren<EndPlatform>();
        ASSERT_NE(end, nullptr);
        CharacterProp* props[] = {end->character1.get(), end->character2.get(),
                                  end->character3.get()};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(props[i], nullptr);
            EXPECT_EQ(props[i]->gameObject().activeSelf(), c.shown[i])
                << c.character << " prop " << i + 1;
            EXPECT_EQ(props[i]->type, PlatformElement::CRATE);
            EXPECT_EQ(props[i]->level.get(), &chunk);
        }
        // Hiding prop 1 would leave its place empty, so prop 3 takes it and faces left. Half the
        // width is added because posLeft gives the prop's edge and its position is the centre.
        if (std::string(c.character) == "noodle") {
            EXPECT_TRUE(props[2]->isLeft);
            EXPECT_FLOAT_EQ(props[2]->gameObject().position().x,
                            chunk.gameObject().position().x + end->posLeft.x + props[2]->width / 2)
                << "prop 3 stands where prop 1 stood";
            EXPECT_FALSE(props[2]->falling);
        }
    }
}

} // namespace
} // namespace skyhop

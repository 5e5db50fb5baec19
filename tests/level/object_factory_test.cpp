/*
 * Checks how a level chunk turns entry names into objects, cell records and side effects. Tests
 * build a chunk from text or call createObject on an empty one, then read back the chunk's direct
 * children, the records from Tile::getTile and the controller's fields. Cells are 16 units wide
 * and high, and row 0 is the bottom row although chunk text lists the top row first.
 * GlobalSettings and the platform number are shared static state, so a test that needs endless
 * mode sets it before it creates any cell.
 */
#include "level/level_world.h"

#include "elements/pipe_platform.h"
#include "elements/platform.h"
#include "elements/steam_generator.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "fx/simple_anim.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::LevelWorld;

// Kept apart from Tile::TYPE::UNDEFINED: flying_enemy does write a record, whose type is
// UNDEFINED, while a coin leaves the cell without any record.
constexpr int NO_TILE = -1;

// Looks at direct children only and keeps their order, which is the order the cells were read.
// Several tests index the result by that order.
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

class ObjectFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before clearController, which dereferences the controller made here. It also
        // sets endlessMode back to false, so an earlier endless test has no influence.
        level.startController();
        // Drops any character the controller already has; otherwise the first character cell of a
        // test would turn into a background tile.
        level.clearController();
    }

    // An empty 8 x 4 chunk to place cells into.
    LevelController& emptyChunk() { return level.chunk(chunkText(7, 4, {"-:28"})); }

    LevelWorld level;
};

// One entry name with all that is expected of it in normal, not endless, play.
struct FactoryCase {
    // The entry as written in a chunk. It can differ from objectName: decal46 makes an object
    // named embedded_machine_1.
    const char* name;
    // The tile written at the cell, or NO_TILE.
    int tileType;
    // The name of the object made for the cell, empty for none.
    const char* objectName;
    // The expected local z. It is not looked at when objectName is empty.
    float depth;
    // Whether the cell to the right gets a second tile of the same type without an object.
    bool twoCells;
};

// Adds the parameter through WithParamInterface because ObjectFactoryTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class FactoryRowTest : public ObjectFactoryTest,
                       public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(FactoryRowTest, MakesTheObjectAndTilesOfItsRow) {
    const FactoryCase& c = GetParam();
    LevelController& chunk = emptyChunk();
    EXPECT_TRUE(chunk.createObject(c.name, 2, 1, 0, false));

    std::shared_ptr<Tile> tile = Tile::getTile(&chunk, 2, 1);
    // Having no record and having a record of type UNDEFINED are different results, so the null
    // check comes before any type is read.
    if (c.tileType == NO_TILE) {
        EXPECT_EQ(tile, nullptr);
    } else {
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->type, c.tileType);
    }
    std::vector<engine::GameObject*> made = childrenNamed(chunk, c.objectName);
    // light, gap and background_ypos are accepted, so createObject returns true, yet they add no
    // child. Returning here keeps made[0] below from reading an empty vector.
    if (std::string(c.objectName).empty()) {
        EXPECT_TRUE(chunk.gameObject().childObjects().empty());
        return;
    }
    ASSERT_EQ(made.size(), 1u);
    // Cell (2, 1) times 16 gives x = 32 and y = 16. The z compares exactly, so the rows with 0.1f
    // must hold the same float the factory uses.
    EXPECT_EQ(made[0]->localPosition(), (engine::Vec3{32, 16, c.depth}));
    // A rail break marks its cell without linking the object to the record; the other rows that
    // have both a record and an object link the two.
    if (tile) {
        EXPECT_EQ(tile->go.get(), c.tileType == Tile::TYPE::RAIL_BREAK ? nullptr : made[0]);
    }
    // Not every object is a Platform. Those that are must point back to the very record in the
    // grid and to the chunk that made them.
    if (auto* platform = made[0]->getComponent<Platform>()) {
        EXPECT_EQ(platform->tile, tile);
        EXPECT_EQ(platform->level.get(), &chunk);
    }
    // A two-cell piece repeats its type in the cell to the right but leaves go empty there, so
    // only the left record leads to the object.
    std::shared_ptr<Tile> right = Tile::getTile(&chunk, 3, 1);
    if (c.twoCells) {
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->type, c.tileType);
        EXPECT_FALSE(right->go);
    } else {
        EXPECT_EQ(right, nullptr);
    }
}

// Types are flags and can be combined, as pipe_vent_left shows with PIPE and NORMAL together. A
// new entry name needs a row here with its record, object name, depth and width.
INSTANTIATE_TEST_SUITE_P(
    Rows, FactoryRowTest,
    ::testing::Values(
        FactoryCase{"metal_tile_left", Tile::TYPE::NORMAL, "metal_tile_left", 0, true},
        FactoryCase{"metal_tile_right", Tile::TYPE::NORMAL, "metal_tile_right", 0, true},
        FactoryCase{"rock_tile_middle2", Tile::TYPE::CRUMBLE, "rock_tile_middle2", 0, true},
        FactoryCase{"moving_platform", Tile::TYPE::MOVING, "moving_platform", 0, false},
        FactoryCase{"orange_moving_platform", Tile::TYPE::MOVING, "orange_moving_platform", 0,
                    false},
        FactoryCase{"rail_break_left", Tile::TYPE::RAIL_BREAK, "rail_break_left", 10, false},
        FactoryCase{"flying_enemy", Tile::TYPE::UNDEFINED, "flying_enemy", 0, false},
        FactoryCase{"walker_basic", Tile::TYPE::PLATFORM_ELEMENT, "walker_basic", 0, false},
        FactoryCase{"walker_dog", Tile::TYPE::PLATFORM_ELEMENT, "walker_dog", 0, false},
        FactoryCase{"crate_normal", Tile::TYPE::PLATFORM_ELEMENT, "crate_normal", 0.1f, false},
        FactoryCase{"crate_small_oil", Tile::TYPE::PLATFORM_ELEMENT, "crate_small_oil", 0.1f,
                    false},
        FactoryCase{"lifter", Tile::TYPE::PLATFORM_ELEMENT, "lifter", 0, false},
        FactoryCase{"pipe_vent_left", Tile::TYPE::PIPE | Tile::TYPE::NORMAL, "pipe_vent_left", 0,
                    true},
        FactoryCase{"falling_tile_middle", Tile::TYPE::FALLING, "falling_tile_middle", 0, true},
        FactoryCase{"conveyor_belt_right", Tile::TYPE::CONVEYOR, "conveyor_belt_right", 0, true},
        FactoryCase{"coin", NO_TILE, "coin", -1, false},
        FactoryCase{"life", NO_TILE, "life", -1, false},
        FactoryCase{"fan", NO_TILE, "fan", 5, false},
        FactoryCase{"embedded_machine_3", NO_TILE, "embedded_machine_3", 5, false},
        FactoryCase{"decal46", NO_TILE, "embedded_machine_1", 5, false},
        FactoryCase{"decal47", NO_TILE, "embedded_machine_1", 5, false},
        FactoryCase{"end_platform", NO_TILE, "end_platform", 5, false},
        FactoryCase{"end_game_platform", NO_TILE, "end_game_platform", 5, false},
        FactoryCase{"city_skape", NO_TILE, "city_skape", 11, false},
        FactoryCase{"light", NO_TILE, "", 0, false}, FactoryCase{"gap", NO_TILE, "", 0, false},
        FactoryCase{"background_ypos", NO_TILE, "", 0, false}));

// Near misses of accepted names: a bare prefix ("moving", "pip"), a longer word ("coins",
// "decal460"), another letter case ("Coin"), a leading extra letter ("xpipe") and the empty name.
// Each must return false and leave no child behind.
TEST_F(ObjectFactoryTest, OtherNamesAreNotTaken) {
    LevelController& chunk = emptyChunk();
    for (const char* name : {"wall", "decal3", "crack1", "metal_tile", "moving", "pip", "coins",
                             "walker", "Coin", "decal460", "xpipe", ""}) {
        EXPECT_FALSE(chunk.createObject(name, 1, 1, 0, false)) << name;
    }
    EXPECT_TRUE(chunk.gameObject().childObjects().empty());
}

// The top row is read first, so the cell at row 1 makes the character. The one at row 0 finds it
// already there and becomes a tile at (0, 0, 10) with the plain background sprite.
TEST_F(ObjectFactoryTest, ACharacterCellWhileACharacterExistsBecomesABackgroundTile) {
    LevelController& chunk = level.chunk(chunkText(4, 2, {"character,-:3", "character,-:3"}));
    EXPECT_EQ(childrenNamed(chunk, "character").size(), 1u);
    std::vector<engine::GameObject*> tiles = childrenNamed(chunk, "tile_background");
    ASSERT_EQ(tiles.size(), 1u);
    const engine::Sprite* own = level.render->sprites().sprite("tile_background");
    EXPECT_EQ(tiles[0]->getComponent<engine::SpriteRenderer>()->sprite, own);
    EXPECT_EQ(tiles[0]->localPosition(), (engine::Vec3{0, 0, 10}));
}

// SetUp left the controller without a character, so a non-null one here comes from this cell. Cell
// (3, 2) gives x = 48 and y = 32.
TEST_F(ObjectFactoryTest, TheCharacterCellRegistersTheCharacterWithTheController) {
    LevelController& chunk = emptyChunk();
    EXPECT_TRUE(chunk.createObject("character", 3, 2, 0, false));
    ASSERT_NE(level.character(), nullptr);
    EXPECT_EQ(level.character()->gameObject().localPosition(), (engine::Vec3{48, 32, -1}));
    EXPECT_TRUE(chunk.characterInLevelXml);
}

// The object is still made; only the cell record is left out. In normal play rail_break_left
// writes a RAIL_BREAK record, as its row in the table shows.
TEST_F(ObjectFactoryTest, RailBreaksMarkNoCellInEndlessPlay) {
    GlobalSettings::instance->endlessMode = true;
    LevelController& chunk = emptyChunk();
    EXPECT_TRUE(chunk.createObject("rail_break", 1, 1, 0, false));
    EXPECT_EQ(childrenNamed(chunk, "rail_break").size(), 1u);
    EXPECT_EQ(Tile::getTile(&chunk, 1, 1), nullptr);
}

// Replays the factory's random draws with a second generator on the same seed and counts the
// zeros. This holds only while each coin takes exactly one draw and building the empty chunk takes
// none, since an extra draw would shift the sequence.
TEST_F(ObjectFactoryTest, EndlessCoinsArePlacedOnOneDrawInMWithMFromThePlatformNumber) {
    GlobalSettings::instance->endlessMode = true;
    struct Case {
        int platformNumber;
        int m;
    };
    // The range of the draw shrinks as the platform number grows: 6 at 0 and 1, 3 at 12, 2 at 14
    // and still 2 at 30.
    for (Case c : {Case{0, 6}, Case{1, 6}, Case{12, 3}, Case{14, 2}, Case{30, 2}}) {
        ProceduralLevelGenerator::platformNumber = c.platformNumber;
        level.world.random().setSeed(77);
        engine::Random expected(77);
        LevelController& chunk = emptyChunk();
        int placed = 0;
        // Forty attempts on 28 cells: from i = 28 on, the columns and rows start again at (0, 0).
        // That does no harm, as coins write no cell record and the count is of objects.
        for (int i = 0; i < 40; ++i) {
            chunk.createObject("coin", i % 7, i / 7 % 4, 0, false);
            placed += expected.R(0, c.m) == 0 ? 1 : 0;
        }
        EXPECT_EQ(static_cast<int>(childrenNamed(chunk, "coin").size()), placed)
            << "platformNumber " << c.platformNumber;
    }
}

// The coin at cell (4, 2) is already recorded as collected, so only the one in column 5 appears,
// at x = 5 * 16 = 80.
TEST_F(ObjectFactoryTest, ACoinPickedUpInANormalLevelIsNotPlacedAgain) {
    GlobalSettings& settings = *GlobalSettings::instance;
    settings.levelSelected = 3;
    settings.addCoinCollected(1, true, 4, 2);
    LevelController& chunk = emptyChunk();
    chunk.createObject("coin", 4, 2, 0, false);
    chunk.createObject("coin", 5, 2, 0, false);
    std::vector<engine::GameObject*> coins = childrenNamed(chunk, "coin");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_FLOAT_EQ(coins[0]->localPosition().x, 80);
}

// Two wall decals in row 1 still give a single cover. Its y is that row's 16 less 22, which is -6.
TEST_F(ObjectFactoryTest, OneWallCoverPerNormalChunkAtTheFirstWallDecal) {
    LevelController& chunk = level.chunk(chunkText(5, 3, {"-:5", "-,decal37,-,decal37,-", "-:5"}));
    std::vector<engine::GameObject*> covers = childrenNamed(chunk, "wall cover");
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_TRUE(chunk.hasCreatedWallCover);
    EXPECT_EQ(covers[0]->localPosition(), (engine::Vec3{48, 16 - 22, 100}));
    EXPECT_EQ(covers[0]->localScale(), (engine::Vec2{96, 48}));
}

TEST_F(ObjectFactoryTest, EndlessChunksHaveNoWallCover) {
    GlobalSettings::instance->endlessMode = true;
    LevelController& chunk = level.chunk(chunkText(5, 1, {"decal37,-:4"}));
    EXPECT_TRUE(childrenNamed(chunk, "wall cover").empty());
}

// Names count from 1 and sprites from 0 with two digits: crack2 takes _01, decal1 takes _00 and
// decoration30 takes _29. All four objects are named tile_background, so only the sprite tells
// them apart.
TEST_F(ObjectFactoryTest, BackgroundSpritesComeFromTheirNumberedLists) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"crack2,decal1,decoration30,wall"}));
    std::vector<engine::GameObject*> tiles = childrenNamed(chunk, "tile_background");
    ASSERT_EQ(tiles.size(), 4u);
    const engine::SpriteAtlas& atlas = level.render->sprites();
    auto sprite = [](engine::GameObject* o) {
        return o->getComponent<engine::SpriteRenderer>()->sprite;
    };
    EXPECT_EQ(sprite(tiles[0]), atlas.sprite("background_crack_01"));
    EXPECT_EQ(sprite(tiles[1]), atlas.sprite("background_decal_00"));
    EXPECT_EQ(sprite(tiles[2]), atlas.sprite("background_deco_29"));
    EXPECT_EQ(sprite(tiles[3]), atlas.sprite("tile_background"));
}

// decal46 must look up its frames under embedded_machine_1, the name that replaces it. The empty
// last cell adds nothing to the list.
TEST_F(ObjectFactoryTest, MachinesAnimateByTheirOwnOrTheirReplacedName) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"fan,decal46,embedded_machine_2,-"}));
    std::vector<std::string> names;
    for (engine::GameObject* child : chunk.gameObject().childObjects()) {
        if (auto* animation = child->getComponent<SimpleAnim>()) {
            names.push_back(animation->animName);
            EXPECT_FALSE(animation->frames.empty()) << animation->animName;
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"fan", "embedded_machine_1", "embedded_machine_2"}));
}

struct OffsetCase {
    int rotation;
    bool flipped;
    engine::Vec2 offset;
};

class TileOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(TileOffsetTest, KeepsARotatedOrMirroredTileOnItsCell) {
    const OffsetCase& c = GetParam();
    EXPECT_EQ(LevelController::tileOffsetForRotationAndFlip(c.rotation, c.flipped), c.offset);
}

// Angles are matched as given, not reduced: 360 mirrored yields no offset although 0 mirrored
// yields {1, 0}. -90 has its own entries, and an angle such as 45 falls back to zero.
INSTANTIATE_TEST_SUITE_P(
    Table, TileOffsetTest,
    ::testing::Values(OffsetCase{0, false, {0, 0}}, OffsetCase{0, true, {1, 0}},
                      OffsetCase{90, false, {0, -1}}, OffsetCase{90, true, {0, 0}},
                      OffsetCase{180, false, {1, -1}}, OffsetCase{180, true, {0, -1}},
                      OffsetCase{-90, false, {1, 0}}, OffsetCase{-90, true, {1, -1}},
                      OffsetCase{360, false, {0, 0}}, OffsetCase{360, true, {0, 0}},
                      OffsetCase{45, true, {0, 0}}));

// The metal tile in row 1 gives camera_centered a record to mark. Each camera_height replaces the
// offset before it: row 0 gives 0, then row 3 gives 32 - 32 - 48 = -48.
TEST_F(ObjectFactoryTest, MarkersChangeTheChunkAndTheController) {
    LevelController& chunk = level.chunk(chunkText(
        6, 4, {"-:6", "character,-:5", "metal_tile_left,-:5", "-:2,background_ypos,-:3"}));
    EXPECT_TRUE(chunk.createObject("camera_centered", 0, 1, 0, false));
    EXPECT_TRUE(Tile::getTile(&chunk, 0, 1)->cameraCentered);
    EXPECT_EQ(chunk.relativeYStart, 0);
    EXPECT_TRUE(chunk.createObject("camera_height", 0, 0, 0, false));
    // The character stands in row 2: 32 - 32 - 16 * 0.
    EXPECT_FLOAT_EQ(level.controller->cameraYCharacterOffset, 0);
    EXPECT_TRUE(chunk.createObject("camera_height", 0, 3, 0, false));
    EXPECT_FLOAT_EQ(level.controller->cameraYCharacterOffset, 32 - 32 - 48);
}

// The pipes start at columns 0, 2 and 4 of row 0, and the jets stand in row 1 at columns 0, 1 and
// 4. The jet at column 1 is over the right half of the first pipe, so it goes to the pipe at
// column 2.
TEST_F(ObjectFactoryTest, SteamJetsStartOffOrOnAndAttachToThePipeBelow) {
    // Jets are read in a layer after the pipes they stand on.
    LevelController& chunk =
        level.chunk("<level w=\"8\" h=\"2\"><t>-:8,pipe_left,-,pipe_middle,-,pipe_right,-:3</t>"
                    "<a>steam_tile_2,steam_tile_1,-:2,steam_tile_9,-:3,-:8</a></level>");
    // Takes the left column of a piece; the record of a right half has no object to follow.
    auto pipeAt = [&](int x) {
        return Tile::getTile(&chunk, x, 0)->go->getComponent<PipePlatform>();
    };
    // All jets share this name whatever their number, so they are told apart by reading order:
    // steam_tile_2, steam_tile_1, steam_tile_9. Only the first starts with an impact count of 1.
    std::vector<engine::GameObject*> jets = childrenNamed(chunk, "steam_tile");
    ASSERT_EQ(jets.size(), 3u);
    auto* on = jets[0]->getComponent<SteamGenerator>();
    auto* off = jets[1]->getComponent<SteamGenerator>();
    auto* kept = jets[2]->getComponent<SteamGenerator>();
    EXPECT_EQ(on->impactCount, 1);
    EXPECT_EQ(off->impactCount, 0);
    EXPECT_EQ(kept->impactCount, 0);
    EXPECT_FLOAT_EQ(jets[0]->localPosition().z, -2);
    // Over the first half of a piece: that piece. Over the right half: the next piece.
    EXPECT_EQ(pipeAt(0)->steamGenerator.get(), on);
    EXPECT_EQ(pipeAt(2)->steamGenerator.get(), off);
    EXPECT_EQ(pipeAt(4)->steamGenerator.get(), kept);
}

} // namespace
} // namespace skyhop

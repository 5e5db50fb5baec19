/*
 * Checks the grid of cell records and the way a bounce travels along a row of platform pieces. The
 * fixture sets up a 12 x 4 chunk by hand, without reading chunk text, and places two-cell pieces
 * whose platforms log each bounce. Tests then create records directly, ask for the group of equal
 * neighbours, or start a bounce and compare the logged order.
 */
#include "elements/platform.h"
#include "level/level_controller.h"
#include "level/tile.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace skyhop {
namespace {

// Remembers in which order the pieces of a row were bounced.
class RecordingPlatform : public Platform {
public:
    // The log belongs to the test and is only pointed to. The id must not be 0, because its sign
    // carries the spread flag.
    explicit RecordingPlatform(std::vector<int>* log, int id) : log_(log), id_(id) {}
    void jumpOn(bool spread) override {
        // Logged before the base call, so the piece that starts a spread comes ahead of those it
        // reaches. A negative id stands for a bounce with spread.
        log_->push_back(spread ? -id_ : id_);
        // The real bounce has to run, as it is what passes the effect on to the neighbours.
        Platform::jumpOn(spread);
    }

private:
    std::vector<int>* log_;
    int id_;
};

class TileTest : public ::testing::Test {
protected:
    // The grid needs WIDTH * HEIGHT entries, here 12 * 4 = 48; change all three together.
    void SetUp() override {
        engine::GameObject* object = world.create("level");
        chunk = object->addComponent<LevelController>();
        chunk->WIDTH = 12;
        chunk->HEIGHT = 4;
        chunk->grid.assign(48, nullptr);
    }

    // A two-cell piece at (x, y) whose platform logs its bounces under id.
    std::shared_ptr<Tile> piece(int x, int y, int type, int id) {
        // Only the left record gets the object; the right one at x + 1 has the same type and an
        // empty go. x may be at most 10 for both halves to lie in the grid.
        engine::GameObject* object = world.create("piece", &chunk->gameObject());
        auto* platform = object->addComponent<RecordingPlatform>(&bounces, id);
        std::shared_ptr<Tile> tile = Tile::create(chunk, x, y, type);
        tile->go = object;
        Tile::create(chunk, x + 1, y, type);
        platform->init(chunk, tile);
        return tile;
    }

    engine::World world;
    LevelController* chunk = nullptr;
    std::vector<int> bounces;
};

// The grid gets a new record with both flags, 1024 + 1 = 1025. The platform goes on holding its
// old record, whose type stays NORMAL, so the two are no longer the same object.
TEST_F(TileTest, WritingAnElementOverAPlatformMergesTheFlagsAndKeepsThePlatformsRecord) {
    std::shared_ptr<Tile> platformTile = piece(3, 1, Tile::TYPE::NORMAL, 1);
    std::shared_ptr<Tile> element = Tile::create(chunk, 3, 1, Tile::TYPE::PLATFORM_ELEMENT);

    EXPECT_EQ(element->type, 1025);
    EXPECT_EQ(Tile::getTile(chunk, 3, 1), element);
    Platform* platform = platformTile->go->getComponent<Platform>();
    EXPECT_EQ(platform->tile, platformTile);
    EXPECT_EQ(platformTile->type, Tile::TYPE::NORMAL);
}

TEST_F(TileTest, ANewRecordStartsEmptyApartFromItsCellAndType) {
    std::shared_ptr<Tile> tile = Tile::create(chunk, 5, 2, Tile::TYPE::CRUMBLE);
    EXPECT_EQ(tile->gridX, 5);
    EXPECT_EQ(tile->gridY, 2);
    EXPECT_FALSE(tile->go);
    EXPECT_EQ(tile->firstTileInGroup, nullptr);
    EXPECT_EQ(tile->indexTileGroup, 0);
    EXPECT_EQ(tile->groupWidth, 0);
    EXPECT_FALSE(tile->cameraCentered);
    EXPECT_EQ(tile->getLevel(), chunk);
}

// Columns run from 0 to 11 and rows from 0 to 3. Column 12 must be refused by its own check, since
// 12 is still a valid index into the 48 entries. A null chunk also yields null.
TEST_F(TileTest, CellsOutsideTheGridOrEmptyYieldNone) {
    Tile::create(chunk, 0, 0, Tile::TYPE::NORMAL);
    Tile::create(chunk, 11, 0, Tile::TYPE::NORMAL);
    EXPECT_NE(Tile::getTile(chunk, 0, 0), nullptr);
    EXPECT_NE(Tile::getTile(chunk, 11, 0), nullptr);
    EXPECT_EQ(Tile::getTile(chunk, -1, 0), nullptr);
    EXPECT_EQ(Tile::getTile(chunk, 12, 0), nullptr);
    EXPECT_EQ(Tile::getTile(chunk, 4, 0), nullptr);
    EXPECT_EQ(Tile::getTile(chunk, 0, -1), nullptr);
    EXPECT_EQ(Tile::getTile(chunk, 0, 4), nullptr);
    EXPECT_EQ(Tile::getTile(nullptr, 0, 0), nullptr);
}

// The caller still gets a usable record with the column it asked for; it is just not stored in any
// cell.
TEST_F(TileTest, ARecordForACellOutsideTheGridIsKeptOutOfIt) {
    std::shared_ptr<Tile> tile = Tile::create(chunk, 12, 0, Tile::TYPE::NORMAL);
    EXPECT_EQ(tile->gridX, 12);
    for (const std::shared_ptr<Tile>& cell : chunk->grid) {
        EXPECT_NE(cell, tile);
    }
}

// The pieces cover columns 2-3, 4-5 and 6-7. The walk goes cell by cell while the type is equal,
// so it takes in both halves and ends at column 6.
TEST_F(TileTest, GroupOfAPlainRowStopsAtACrumblingPieceAndIncludesRightHalves) {
    std::shared_ptr<Tile> first = piece(2, 1, Tile::TYPE::NORMAL, 1);
    piece(4, 1, Tile::TYPE::NORMAL, 2);
    piece(6, 1, Tile::TYPE::CRUMBLE, 3);

    std::vector<std::shared_ptr<Tile>> group = first->getTilesInGroup();
    ASSERT_EQ(group.size(), 4u);
    EXPECT_EQ(group[0], first);
    EXPECT_EQ(group[1]->gridX, 3);
    EXPECT_EQ(group[2]->gridX, 4);
    EXPECT_EQ(group[3]->gridX, 5);
    EXPECT_FALSE(group[1]->go);
}

// From column 2 the result is the cell itself, then 3, 4, 5 to the right, then 1, 0 to the left.
// The bounce order rests on this order.
TEST_F(TileTest, GroupListsTheRightRunNearestFirstThenTheLeftRun) {
    for (int x = 0; x < 6; ++x) {
        Tile::create(chunk, x, 2, Tile::TYPE::FALLING);
    }
    std::vector<std::shared_ptr<Tile>> group = Tile::getTile(chunk, 2, 2)->getTilesInGroup();
    std::vector<int> columns;
    for (const auto& t : group) {
        columns.push_back(t->gridX);
    }
    EXPECT_EQ(columns, (std::vector<int>{2, 3, 4, 5, 1, 0}));
}

// Both cells have the NORMAL flag, but the second also has PIPE, so the group is the first cell
// alone.
TEST_F(TileTest, GroupComparesTheWholeTypeNotSingleFlags) {
    Tile::create(chunk, 0, 0, Tile::TYPE::NORMAL);
    Tile::create(chunk, 1, 0, Tile::TYPE::NORMAL | Tile::TYPE::PIPE);
    EXPECT_EQ(Tile::getTile(chunk, 0, 0)->getTilesInGroup().size(), 1u);
}

// Column 4 holds piece 3, which is not bounced itself. Pieces 4 and 5 follow to the right, then 2
// and 1 to the left, each once although it covers two cells.
TEST_F(TileTest, SpreadFromTheMiddleOfFivePiecesBouncesTheRightOnesFirstThenTheLeftOnes) {
    for (int i = 0; i < 5; ++i) {
        piece(2 * i, 3, Tile::TYPE::CRUMBLE, i + 1);
    }
    Tile::getTile(chunk, 4, 3)->spreadEffect();
    EXPECT_EQ(bounces, (std::vector<int>{4, 5, 2, 1}));
}

// Piece 1 logs -1 because it spreads; 2 and 3 log positive ids, as they are bounced without spread
// and do not pass it on again. Piece 9 has another type and stays out.
TEST_F(TileTest, ABounceWithSpreadReachesEveryPieceOfTheRunOnceWithoutSpreadingFurther) {
    for (int i = 0; i < 3; ++i) {
        piece(2 * i, 0, Tile::TYPE::NORMAL, i + 1);
    }
    piece(6, 0, Tile::TYPE::CRUMBLE, 9);
    Tile::getTile(chunk, 0, 0)->go->getComponent<Platform>()->jumpOn(true);
    EXPECT_EQ(bounces, (std::vector<int>{-1, 2, 3}));
}

} // namespace
} // namespace skyhop

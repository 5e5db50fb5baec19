/*
 * Checks how tiles that stand side by side are joined into groups, and what each group then
 * receives: a sorted index, a shadow, a number plate in endless mode, and a shared path for moving
 * pieces. The tests write small chunk texts, let the world build them, and read the result from
 * the controller's tileGroups, which lists each group by its first tile. That list grows across
 * chunks, so the fixture clears the controller before each test. Shadow and plate hang on the
 * platform of the first tile, where the helpers look them up.
 */
#include "level/level_world.h"

#include "elements/platform.h"
#include "level/path_mover.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::LevelWorld;

// A moving piece that copies a path the way grouping asks it to.
class SharingMover : public Platform, public PathMover {
public:
    std::vector<engine::Vec2> points;
    // Remembers only the address of the source, which lets a test see who shared with whom; it
    // does not own it.
    const PathMover* copiedFrom = nullptr;
    void addPathPoint(engine::Vec2 point) override { points.push_back(point); }
    const std::vector<engine::Vec2>& getPathPoints() const override { return points; }
    void assignPath(const PathMover& source) override {
        // A piece with points of its own keeps them and records no source.
        if (points.empty()) {
            copiedFrom = &source;
        }
    }
};

class GroupingTest : public ::testing::Test {
protected:
    void SetUp() override {
        level.startController();
        level.clearController();
        level.world.registerTemplate("moving_platform_shared", [](engine::World& w) {
            engine::GameObject* o = w.create("moving_platform_shared");
            o->addComponent<SharingMover>();
            return o;
        });
        level.controller->prefabs.push_back("moving_platform_shared");
    }

    std::vector<std::shared_ptr<Tile>>& groups() { return level.controller->tileGroups; }

    // Works only for a group's first tile, and expects its object to have a Platform; it is not
    // checked for null.
    static engine::GameObject* shadowOf(const std::shared_ptr<Tile>& first) {
        return first->go->getComponent<Platform>()->shadowContainer.get();
    }

    // Rows of shadow under a group: the side pieces stand one per row.
    static int shadowRows(const std::shared_ptr<Tile>& first) {
        engine::GameObject* container = shadowOf(first);
        float lowest = 0;
        for (engine::GameObject* piece : container->childObjects()) {
            // Leaves out the fill and the bottom edge, as the edge lies one row lower and would
            // add one to the result.
            if (piece->name() == "shadow_02" || piece->name() == "shadow_00") {
                lowest = std::min(lowest, piece->localPosition().y);
            }
        }
        // A piece's position is its centre, 8 units below the top of its row. Nine rows put the
        // lowest centre at -136, and (136 + 8) / 16 = 9.
        return static_cast<int>((-lowest + 8) / 16);
    }

    LevelWorld level;
};

TEST_F(GroupingTest, AMetalRunFollowedByARockRunMakesTwoGroupsWithTheirOwnShadowDepths) {
    level.chunk(chunkText(10, 1,
                          {"metal_tile_left,-,metal_tile_right,-,rock_tile_left,-,"
                           "rock_tile_right,-,-:2"}));
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(groups().size(), 2u);
    EXPECT_EQ(groups()[0]->gridX, 0);
    EXPECT_EQ(groups()[0]->groupWidth, 4);
    EXPECT_EQ(groups()[1]->gridX, 4);
    EXPECT_EQ(groups()[1]->groupWidth, 4);
    // The depth belongs to the group's kind: nine rows under metal, five under rock. Joined into
    // one group, both would share a single shadow.
    EXPECT_EQ(shadowRows(groups()[0]), 9);
    EXPECT_EQ(shadowRows(groups()[1]), 5);
}

TEST_F(GroupingTest, EveryTileOfAGroupPointsAtItsFirstTileAndKnowsTheWidth) {
    LevelController& chunk = level.chunk(
        chunkText(8, 1, {"metal_tile_left,-,metal_tile_middle,-,metal_tile_right,-:3"}));
    std::shared_ptr<Tile> first = Tile::getTile(&chunk, 0, 0);
    // Covers the odd columns too: the cell to the right of a piece is written as empty but belongs
    // to it, and it must know its group as well.
    for (int x = 0; x < 6; ++x) {
        std::shared_ptr<Tile> t = Tile::getTile(&chunk, x, 0);
        EXPECT_EQ(t->firstTileInGroup, first) << x;
        EXPECT_EQ(t->groupWidth, 6) << x;
    }
    EXPECT_EQ(Tile::getTile(&chunk, 2, 0)->indexTileGroup, 0);
}

TEST_F(GroupingTest, APipeJoinsAMetalNeighbourAndTheShadowFollowsTheFirstTile) {
    level.chunk(chunkText(6, 1, {"pipe_left,-,metal_tile_right,-,-:2"}));
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_EQ(groups()[0]->groupWidth, 4);
    // Six rows is the depth for a pipe, though the group also holds a metal piece, which alone
    // would give nine.
    EXPECT_EQ(shadowRows(groups()[0]), 6);
}

struct DepthCase {
    const char* piece;
    int rows;
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ShadowDepthTest : public GroupingTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(ShadowDepthTest, DependsOnTheKindOfTheGroup) {
    // The empty cells after the piece keep it the only one in the chunk, so its own kind decides
    // the depth.
    level.chunk(chunkText(4, 1, {std::string(GetParam().piece) + ",-:3"}));
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_EQ(shadowRows(groups()[0]), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShadowDepthTest,
    ::testing::Values(DepthCase{"metal_tile_left", 9}, DepthCase{"rock_tile_left", 5},
                      DepthCase{"falling_tile_left", 7}, DepthCase{"pipe_middle", 6},
                      DepthCase{"conveyor_belt_left", 9}, DepthCase{"moving_platform", 1}));

TEST_F(GroupingTest, ShadowPiecesStandOnTheFirstAndLastCellsWithTheFillBetween) {
    level.chunk(chunkText(6, 1, {"metal_tile_left,-,metal_tile_middle,-,metal_tile_right,-"}));
    engine::GameObject* container = shadowOf(groups()[0]);
    // The container hangs one cell below the group, and the piece positions that follow are
    // relative to it.
    EXPECT_EQ(container->localPosition(), (engine::Vec3{0, -16, 0}));
    int sides = 0;
    for (engine::GameObject* piece : container->childObjects()) {
        engine::Vec3 p = piece->localPosition();
        EXPECT_FLOAT_EQ(p.z, 2);
        if (piece->name() == "shadow_02") {
            ++sides;
            // The centres of the first and last of six cells: 8 and 5 * 16 + 8 = 88.
            EXPECT_TRUE(p.x == 8 || p.x == 88) << p.x;
            // The left column is mirrored.
            EXPECT_EQ(piece->localScale().x < 0, p.x == 8);
        }
        if (piece->name() == "shadow_04") {
            // Centred under 6 * 16 = 96 units and nine rows of 16. It is four cells wide because
            // the two side columns take one cell each.
            EXPECT_EQ(p, (engine::Vec3{48, -72, 2}));
            EXPECT_EQ(piece->localScale(), (engine::Vec2{4, 9}));
        }
        if (piece->name() == "shadow_03") {
            // The row just beneath the nine: 9 * 16 + 8 = 152.
            EXPECT_EQ(p, (engine::Vec3{48, -152, 2}));
            EXPECT_EQ(piece->localScale(), (engine::Vec2{4, 1}));
        }
    }
    EXPECT_EQ(sides, 16);
    // Two side columns of 8 rows, four corner pieces, the fill and the edge.
    EXPECT_EQ(container->childObjects().size(), 22u);
}

TEST_F(GroupingTest, ASingleMovingPieceHasAOneRowShadowWithAMirroredFill) {
    level.chunk(chunkText(3, 1, {"moving_platform,-:2"}));
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_EQ(groups()[0]->groupWidth, 1);
    for (engine::GameObject* piece : shadowOf(groups()[0])->childObjects()) {
        if (piece->name() == "shadow_04") {
            // The fill's width is the group width less two side columns, so a single cell gives 1
            // - 2 = -1, which draws one mirrored cell.
            EXPECT_EQ(piece->localScale(), (engine::Vec2{-1, 1}));
        }
    }
}

TEST_F(GroupingTest, ACrumblingGroupsShadowLetsGoOfThePieceButGoesWithItsChunk) {
    // Placed away from the origin so that world and local positions differ; at 0, 0 a mix-up of
    // the two would go unnoticed.
    LevelController& chunk = level.chunk(chunkText(4, 2, {"-:4", "-,rock_tile_left,-:2"}), 40, 20);
    engine::GameObject* container = shadowOf(groups()[0]);
    // The container is a child of the chunk, not of the piece, so it need not follow the piece's
    // own movement, yet it is still switched off with the chunk.
    EXPECT_EQ(container->parent(), &chunk.gameObject());
    engine::Vec3 piece = Tile::getTile(&chunk, 1, 0)->go->position();
    EXPECT_FLOAT_EQ(container->position().x, piece.x);
    EXPECT_FLOAT_EQ(container->position().y, piece.y - 16);
    // A chunk the run has passed is switched off, and nothing of it stays drawn.
    chunk.gameObject().setActive(false);
    EXPECT_FALSE(container->activeInHierarchy());
}

TEST_F(GroupingTest, GroupsAreSortedByColumnWithLowerRowsFirstOnATie) {
    // Ten rows from top to bottom, so rows[i] is grid row 9 - i. Read in this order the columns
    // come as 3, 5, 3, 9, which is not sorted.
    std::vector<std::string> rows(10, "-:12");
    rows[0] = "-:3,metal_tile_left,-:8"; // row 9, column 3
    rows[7] = "-:5,metal_tile_left,-:6"; // row 2, column 5
    rows[8] = "-:3,rock_tile_left,-:8";  // row 1, column 3
    rows[9] = "-:9,metal_tile_left,-:2"; // row 0, column 9
    level.chunk(chunkText(12, 10, rows));
    ASSERT_EQ(groups().size(), 4u);
    std::vector<std::pair<int, int>> order;
    for (const auto& g : groups()) {
        order.emplace_back(g->gridX, g->gridY);
    }
    // Column 3 occurs twice, and row 1 comes before row 9 although it is written later.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 1}, {3, 9}, {5, 2}, {9, 0}}));
    for (std::size_t i = 0; i < groups().size(); ++i) {
        // The index must match the place in the sorted list, since other code finds a group by
        // that number.
        EXPECT_EQ(groups()[i]->indexTileGroup, static_cast<int>(i));
    }
}

TEST_F(GroupingTest, ElementsCoinsAndFlyingEnemiesNeverStartOrJoinGroups) {
    level.chunk(chunkText(8, 2,
                          {"walker_basic,crate_normal,coin,flying_enemy,lifter,-:3",
                           "metal_tile_left,-,walker_dog,-:5"}));
    ASSERT_EQ(groups().size(), 1u);
    // The dog stands right beside the metal piece, yet the width stays at the two cells of that
    // piece.
    EXPECT_EQ(groups()[0]->groupWidth, 2);
}

TEST_F(GroupingTest, TheNextChunksGroupsContinueTheCount) {
    // The piece covers its own cell and the next, so the second empty cell is a real gap and
    // splits the row into two groups.
    level.chunk(chunkText(6, 1, {"metal_tile_left,-:2,metal_tile_left,-:2"}));
    level.chunk(chunkText(6, 1, {"rock_tile_left,-:5"}));
    ASSERT_EQ(groups().size(), 3u);
    // Indexes run on across chunks: the first chunk used 0 and 1, so this one gets 2.
    EXPECT_EQ(groups()[2]->indexTileGroup, 2);
    EXPECT_EQ(ProceduralLevelGenerator::platformNumber, 3);
}

TEST_F(GroupingTest, EndlessPlatesShowTheGroupNumberFromOneUnderTheGroupsMiddle) {
    // Set before the chunks are built, because the plates are looked up right afterwards without a
    // step in between.
    GlobalSettings::instance->endlessMode = true;
    level.chunk(chunkText(8, 1, {"metal_tile_left,-:2,metal_tile_left,-,metal_tile_right,-:2"}));
    level.chunk(chunkText(4, 1, {"rock_tile_left,-:3"}));
    ASSERT_EQ(groups().size(), 3u);
    auto plateOf = [](const std::shared_ptr<Tile>& g) {
        return g->go->getComponent<Platform>()->numberPlate.get();
    };
    // The opening group has no plate, so the first number shown is 1, on the group with index 1.
    EXPECT_EQ(plateOf(groups()[0]), nullptr);
    for (int i = 1; i < 3; ++i) {
        engine::GameObject* plate = plateOf(groups()[static_cast<std::size_t>(i)]);
        ASSERT_NE(plate, nullptr) << i;
        EXPECT_EQ(plate->parent(), groups()[static_cast<std::size_t>(i)]->go.get());
        // Half of the width in units of 16, thus 8 per cell: the four-cell group has its plate at
        // 32, the two-cell group at 16.
        float middle = 8.0f * static_cast<float>(groups()[static_cast<std::size_t>(i)]->groupWidth);
        EXPECT_EQ(plate->localPosition(), (engine::Vec3{middle, -16, -0.2f}));
        auto* text = plate->getComponentInChildren<TextComponent>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getStringValue(), std::to_string(i));
    }
}

TEST_F(GroupingTest, NormalPlayHasNoPlates) {
    level.chunk(chunkText(6, 1, {"metal_tile_left,-:2,metal_tile_left,-:2"}));
    // Looks at the second group, because the first has no plate even in endless mode.
    EXPECT_FALSE(groups()[1]->go->getComponent<Platform>()->numberPlate);
}

TEST_F(GroupingTest, AMovingGroupSharesThePathOfALaterPieceButNotOfItsFirst) {
    // The first six cells fill the top row, so the three movers stand in the bottom row. The
    // path's y counts from the top, which makes y 1 grid row 0, and x 1 is the middle piece.
    std::string text = "<level w=\"6\" h=\"2\"><t>-:6,moving_platform_shared:3,-:3</t>"
                       "<path x=\"1\" y=\"1\" pts=\"[1,1]&gt;[4,1]\"/></level>";
    LevelController& chunk = level.chunk(text);
    auto mover = [&](int x) {
        return Tile::getTile(&chunk, x, 0)->go->getComponent<SharingMover>();
    };
    // The middle piece owns the only path, and both the piece before it and the one after it take
    // it over.
    EXPECT_EQ(mover(0)->copiedFrom, mover(1));
    EXPECT_EQ(mover(2)->copiedFrom, mover(1));

    std::string firstOnly = "<level w=\"6\" h=\"2\"><t>-:6,moving_platform_shared:3,-:3</t>"
                            "<path x=\"0\" y=\"1\" pts=\"[0,1]&gt;[4,1]\"/></level>";
    LevelController& other = level.chunk(firstOnly);
    // Here the path sits on the first piece, and the second receives nothing: only a path found on
    // a later piece is shared.
    EXPECT_EQ(Tile::getTile(&other, 1, 0)->go->getComponent<SharingMover>()->copiedFrom, nullptr);
}

} // namespace
} // namespace skyhop

// What the factory, the reader, grouping and the play controller hand to the world elements.

#include "level/level_world.h"

#include "elements/coin.h"
#include "elements/collectible_life.h"
#include "elements/crumble_platform.h"
#include "elements/element_generator.h"
#include "elements/falling_platform.h"
#include "elements/moving_platform.h"
#include "elements/platform_element.h"
#include "elements/walker.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::LevelWorld;

// Registers a template whose objects carry one component of type B. The lambda copies the name
// because it runs later, when the string built for the call is already gone; a captured reference
// would dangle.
template <class B> void registerWith(engine::World& world, const std::string& name) {
    world.registerTemplate(name, [name](engine::World& w) {
        engine::GameObject* o = w.create(name);
        o->addComponent<B>();
        return o;
    });
}

class ElementHooksTest : public ::testing::Test {
protected:
    // The chunk texts below write walker_basic, coin and life, while the templates are called
    // walker_pref, coin_pref and life_pref, so building a chunk maps one set of names to the
    // other. Renaming a template here breaks that link.
    void SetUp() override {
        registerWith<FallingPlatform>(level.world, "falling_tile_left");
        registerWith<FallingPlatform>(level.world, "falling_tile_right");
        registerWith<CrumblePlatform>(level.world, "rock_tile_left");
        registerWith<MovingPlatform>(level.world, "orange_moving_platform");
        registerWith<MovingPlatform>(level.world, "moving_platform");
        registerWith<Walker>(level.world, "walker_pref");
        registerWith<Walker>(level.world, "walker_dog");
        registerWith<PlatformElement>(level.world, "crate_normal");
        registerWith<PlatformElement>(level.world, "lifter");
        registerWith<Coin>(level.world, "coin_pref");
        registerWith<CollectibleLife>(level.world, "life_pref");
        level.startController();
        level.clearController();
    }

    // Gives null when the cell has no tile, the tile has no object, or the object lacks a B. Many
    // tests dereference the result at once, so a wrong cell there crashes instead of reporting a
    // failed check.
    template <class B> B* at(LevelController& chunk, int x, int y) {
        std::shared_ptr<Tile> tile = Tile::getTile(&chunk, x, y);
        return tile && tile->go ? tile->go->getComponent<B>() : nullptr;
    }

    LevelWorld level;
};

TEST_F(ElementHooksTest, ElementsLearnTheirKindAndChunkAndWalkersTheirDirection) {
    LevelController& chunk = level.chunk(
        chunkText(6, 1, {"walker_basic,walker_basic+,walker_dog+,crate_normal,lifter,-"}));
    auto* left = at<Walker>(chunk, 0, 0);
    auto* right = at<Walker>(chunk, 1, 0);
    auto* dog = at<Walker>(chunk, 2, 0);
    // Stops the test here if a walker was not built, because the checks below dereference all
    // three.
    ASSERT_TRUE(left && right && dog);
    EXPECT_EQ(left->type, PlatformElement::WALKER_JUMP_ON);
    EXPECT_TRUE(left->movingLeft);
    EXPECT_FALSE(right->movingLeft);
    // A flipped walker is also mirrored, which shows as a negative x scale; movingLeft alone would
    // leave it facing the wrong way.
    EXPECT_LT(right->gameObject().localScale().x, 0);
    EXPECT_EQ(dog->type, PlatformElement::WALKER_DEADLY);
    EXPECT_FALSE(dog->movingLeft);
    EXPECT_EQ(at<PlatformElement>(chunk, 3, 0)->type, PlatformElement::CRATE);
    EXPECT_EQ(at<PlatformElement>(chunk, 4, 0)->type, PlatformElement::LIFTER);
    EXPECT_EQ(left->level.get(), &chunk);
}

TEST_F(ElementHooksTest, OnlyOrangeMovingPlatformsWaitForTheirFirstBounce) {
    // The two pieces differ only in their template name, so the name decides whether a platform
    // moves from the start.
    LevelController& chunk =
        level.chunk(chunkText(4, 1, {"orange_moving_platform,moving_platform,-:2"}));
    EXPECT_FALSE(at<MovingPlatform>(chunk, 0, 0)->startedMoving);
    EXPECT_TRUE(at<MovingPlatform>(chunk, 1, 0)->startedMoving);
}

TEST_F(ElementHooksTest, CoinsAndLivesKnowTheirCell) {
    // The first string is the top row, so the second one is y 0. Counting its entries from 0 puts
    // the coin in column 1 and the life in column 3.
    LevelController& chunk = level.chunk(chunkText(4, 2, {"-:4", "-,coin,-,life"}));
    std::vector<Coin*> coins = chunk.gameObject().getComponentsInChildren<Coin>();
    std::vector<CollectibleLife*> lives =
        chunk.gameObject().getComponentsInChildren<CollectibleLife>();
    ASSERT_EQ(coins.size(), 1u);
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_EQ(coins[0]->xT, 1);
    EXPECT_EQ(coins[0]->yT, 0);
    EXPECT_EQ(lives[0]->xT, 3);
    EXPECT_EQ(lives[0]->yT, 0);
}

TEST_F(ElementHooksTest, AConnectionFromAFallingPieceSetsHowFarItMaySink) {
    // Rows are listed from the top, so rows[4] of 10 becomes grid row 10 - 1 - 4 = 5, the cell
    // read below. The connection's sy uses the same top-down count as the list.
    std::vector<std::string> rows(10, "-:4");
    rows[4] = "falling_tile_left,-:3";
    LevelController& chunk =
        level.chunk(chunkText(4, 10, rows, "<conn sx=\"0\" sy=\"4\" my=\"9\"/>"));
    // The connection runs from row 4 to row 9, five rows of 16 units each: 5 * 16 = 80.
    EXPECT_FLOAT_EQ(at<FallingPlatform>(chunk, 0, 5)->maxFallingDist, 80);
}

TEST_F(ElementHooksTest, AConnectionFromAnElementMakesItAGeneratorOfSixtyStepsPerRow) {
    std::vector<std::string> rows(8, "-:4");
    rows[1] = "-,walker_basic+,-:2";
    LevelController& chunk =
        level.chunk(chunkText(4, 8, rows, "<conn sx=\"1\" sy=\"1\" my=\"6\"/>"));
    // rows[1] of 8 is grid row 8 - 1 - 1 = 6.
    Walker* walker = at<Walker>(chunk, 1, 6);
    ASSERT_NE(walker, nullptr);
    // The placed walker itself is switched off; the generator found below carries its kind and its
    // flip instead.
    EXPECT_FALSE(walker->gameObject().activeSelf());
    auto* generator = level.world.findComponent<ElementGenerator>();
    ASSERT_NE(generator, nullptr);
    // The connection spans 6 - 1 = 5 rows, and each row stands for 60 steps: 5 * 60 = 300.
    EXPECT_EQ(generator->frequency, 300);
    EXPECT_EQ(generator->type, PlatformElement::WALKER_JUMP_ON);
    EXPECT_TRUE(generator->flipped);
}

TEST_F(ElementHooksTest, AConnectionOverAnAbsurdDistanceIsRefused) {
    // Must exist before the chunk is built, since the message is written during the build.
    test::LogCapture log;
    std::vector<std::string> rows(2, "-:4");
    rows[0] = "crate_normal,-:3";
    // At 60 steps per row, two billion rows would be 120 billion steps, far beyond a 32-bit int.
    // The connection has to be dropped, and the log must name the chunk so that its text can be
    // found.
    level.chunk(chunkText(4, 2, rows, "<conn sx=\"0\" sy=\"0\" my=\"2000000000\"/>"), 0, 0,
                "far_conn");
    EXPECT_EQ(level.world.findComponent<ElementGenerator>(), nullptr);
    EXPECT_TRUE(log.contains("far_conn"));
}

TEST_F(ElementHooksTest, AFallingGroupGetsOneSetOfRopesOnItsFirstPiece) {
    LevelController& chunk =
        level.chunk(chunkText(8, 1, {"falling_tile_left,-,falling_tile_right,-:5"}));
    // Counts the direct children whose name begins with falling_railing; rfind with position 0 can
    // match only at the start of the string.
    auto ropes = [](const FallingPlatform* piece) {
        int count = 0;
        for (engine::GameObject* child : piece->gameObject().childObjects()) {
            count += child->name().rfind("falling_railing", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    // The two pieces form one group, so the first piece carries all four rope objects and the
    // second none. Were ropes made per piece, the second count would not be 0.
    EXPECT_EQ(ropes(at<FallingPlatform>(chunk, 0, 0)), 4);
    EXPECT_EQ(ropes(at<FallingPlatform>(chunk, 2, 0)), 0);
    // This list is static and shared by all falling platforms, so the exact size also relies on
    // nothing being left in it from earlier tests.
    EXPECT_EQ(FallingPlatform::railings.size(), 2u);
}

TEST_F(ElementHooksTest, MovingPlatformsListedToFallLeaveTheirRailAtTheChunksNextStep) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"moving_platform:2,-:2"}));
    // Fills the list by hand with the tiles of the whole group, so no player or bounce is needed
    // to start the fall.
    chunk.movingPlatformsToFall = Tile::getTile(&chunk, 0, 0)->getTilesInGroup();
    level.step();
    EXPECT_GE(at<MovingPlatform>(chunk, 0, 0)->fallenTimer, 1);
    EXPECT_GE(at<MovingPlatform>(chunk, 1, 0)->fallenTimer, 1);
    // The step must empty the list once it has handled it, or the same pieces would be told to
    // fall again on the next one.
    EXPECT_TRUE(chunk.movingPlatformsToFall.empty());
}

TEST_F(ElementHooksTest, AContinueRebuildsTheCrumblingRunFromTheGroupsFirstTile) {
    // The metal piece at column 4 splits the rock pieces: columns 0 and 2 form the first run, and
    // column 6 lies in a later group.
    LevelController& chunk = level.chunk(
        chunkText(8, 1, {"rock_tile_left,-,rock_tile_left,-,metal_tile_left,-,rock_tile_left,-"}));
    level.step();
    // Every rock piece gets the same worn value, so a later 0 can only come from the rebuild.
    for (int x : {0, 2, 6}) {
        at<CrumblePlatform>(chunk, x, 0)->jumps = 3;
    }
    engine::GameObject* body = level.world.instantiate(CHARACTER_TEMPLATE);
    level.controller->character = body->getComponent<PlayerCharacter>();
    // Names the group the character continues from; index 0 is the run that starts at column 0.
    level.controller->character->indexTileGroup = 0;
    level.controller->continueGame(false);
    EXPECT_EQ(at<CrumblePlatform>(chunk, 0, 0)->jumps, 0);
    EXPECT_EQ(at<CrumblePlatform>(chunk, 2, 0)->jumps, 0);
    // Still worn, because rebuilding ends with the group and does not reach the rock beyond the
    // metal.
    EXPECT_EQ(at<CrumblePlatform>(chunk, 6, 0)->jumps, 3);
}

} // namespace
} // namespace skyhop

/*
 * Covers the behaviour platforms share and two special kinds, conveyors and steam pipes. A bounce
 * enters through jumpOn on one piece and spreads along its run, where it marks pieces, finishes
 * the level or toggles a steam jet, depending on tile type and piece. The fixture supplies a
 * controller with a fake character that records finishes and deaths, which is how the tests see
 * results. Conveyor pieces share a multiplier and take their frame from the controller's timer.
 * The jet tests call its methods directly, except the last, which goes through physics.
 */
#include "level/level_world.h"

#include "elements/conveyor_platform.h"
#include "elements/pipe_platform.h"
#include "elements/platform.h"
#include "elements/steam_generator.h"
#include "engine/core/contact.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::FakeCharacter;
using test::LevelWorld;

// Gives each test its own level with a controller and a fake character. The character must exist
// before a bounce on a finish tile or a death is tested, because character() dereferences it
// without a check.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        level.startController();
        level.clearController();
        // The character, standing nowhere in particular.
        engine::GameObject* body = level.world.instantiate(CHARACTER_TEMPLATE);
        // Assigned last, so that neither controller call above can replace it.
        level.controller->character = body->getComponent<FakeCharacter>();
    }

    FakeCharacter& character() { return *level.character(); }

    // Returns null when the cell has no tile or the tile has no object, so callers can assert on
    // it. Here y counts from the bottom row.
    template <class P = Platform> P* pieceAt(LevelController& chunk, int x, int y) {
        std::shared_ptr<Tile> tile = Tile::getTile(&chunk, x, y);
        return tile && tile->go ? tile->go->getComponent<P>() : nullptr;
    }

    LevelWorld level;
};

TEST_F(PlatformTest, ABounceMarksThePieceAndSpreadsAlongItsRun) {
    LevelController& chunk =
        level.chunk(chunkText(8, 1, {"rock_tile_left,-,rock_tile_middle1,-,rock_tile_right,-:3"}));
    // The middle piece is hit so that the mark has to travel both ways. Pieces are two cells wide,
    // hence columns 0, 2 and 4.
    pieceAt(chunk, 2, 0)->jumpOn(true);
    for (int x : {0, 2, 4}) {
        EXPECT_TRUE(pieceAt(chunk, x, 0)->hasBeenJumpedOn) << x;
    }
}

TEST_F(PlatformTest, APieceWithoutATileIgnoresBounces) {
    // Created straight from its template instead of through a chunk, so no tile belongs to it.
    engine::GameObject* object = level.world.instantiate("metal_tile_left");
    auto* platform = object->getComponent<Platform>();
    platform->jumpOn(true);
    EXPECT_FALSE(platform->hasBeenJumpedOn);
}

TEST_F(PlatformTest, EveryFinishTileOfTheRunFinishesTheLevel) {
    LevelController& chunk = level.chunk(
        chunkText(8, 1, {"metal_tile_left,-,metal_tile_middle,-,metal_tile_right,-:3"}));
    // Both cells of each piece are marked, six in all, yet the character is told to finish three
    // times: once per piece, not per cell.
    for (int x = 0; x < 6; ++x) {
        Tile::getTile(&chunk, x, 0)->type = Tile::TYPE::FINISH;
    }
    pieceAt(chunk, 0, 0)->jumpOn(true);
    EXPECT_EQ(character().finishes, 3);
    EXPECT_FALSE(level.controller->hasReachedGameEndingPlatform);
}

TEST_F(PlatformTest, AGameEndingTileFinishesTheGame) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"metal_tile_left,-:3"}));
    Tile::getTile(&chunk, 0, 0)->type = Tile::TYPE::END_GAME;
    // Passing false still ends the game, and the character's own finish is counted as well.
    pieceAt(chunk, 0, 0)->jumpOn(false);
    EXPECT_TRUE(level.controller->hasReachedGameEndingPlatform);
    EXPECT_EQ(character().finishes, 1);
}

TEST_F(PlatformTest, OnlyExactFinishOrGameEndingTypesFinish) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"metal_tile_left,-:3"}));
    // The type is compared as a whole, not tested for a bit, so FINISH combined with another flag
    // does not finish.
    Tile::getTile(&chunk, 0, 0)->type = Tile::TYPE::FINISH | Tile::TYPE::NORMAL;
    pieceAt(chunk, 0, 0)->jumpOn(true);
    EXPECT_EQ(character().finishes, 0);
}

TEST_F(PlatformTest, APieceIsTooLowWhenTheNextGroupIsMoreThan105UnitsHigher) {
    // Two groups; the second one is moved to lie exactly 105 or 106 units higher.
    LevelController& chunk =
        level.chunk(chunkText(8, 1, {"metal_tile_left,-:3,metal_tile_left,-:3"}));
    Platform* low = pieceAt(chunk, 0, 0);
    engine::GameObject* next = Tile::getTile(&chunk, 4, 0)->go.get();
    // The next height is looked up from the character's group index, so 0 makes the second group
    // the next one.
    character().indexTileGroup = 0;
    float base = low->gameObject().position().y;

    // The limit is exclusive: a difference of exactly 105 is still reachable, 106 is not.
    next->setPosition({next->position().x, base + 105, 0});
    EXPECT_FALSE(low->isTooLow());
    next->setPosition({next->position().x, base + 106, 0});
    EXPECT_TRUE(low->isTooLow());
    EXPECT_FLOAT_EQ(low->getNextPlatformHeight(), base + 106);
}

TEST_F(PlatformTest, ThereIsNoNextHeightPastTheLastGroup) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"metal_tile_left,-:3"}));
    Platform* piece = pieceAt(chunk, 0, 0);
    character().indexTileGroup = 0;
    // Without a next group the piece's own height is returned. The difference is then 0, which
    // can't count as too low.
    EXPECT_FLOAT_EQ(piece->getNextPlatformHeight(), piece->gameObject().position().y);
    EXPECT_FALSE(piece->isTooLow());
    // A negative index must be handled like one past the end rather than used for a lookup.
    character().indexTileGroup = -7;
    EXPECT_FALSE(piece->isTooLow());
}

TEST_F(PlatformTest, StartFindsTheOwnColliderAndRenderer) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"metal_tile_left,-:3"}));
    // The collider and renderer pointers are filled when the piece starts, which this step brings
    // about.
    level.step();
    Platform* piece = pieceAt(chunk, 0, 0);
    EXPECT_EQ(piece->col, piece->gameObject().getComponent<engine::BoxCollider>());
    EXPECT_EQ(piece->sr, piece->gameObject().getComponent<engine::SpriteRenderer>());
    // The collider covers the two-cell picture, hanging below the landing surface.
    EXPECT_EQ(piece->col->size(), (engine::Vec2{32, 16}));
    // The offset is the box's centre: 16 and -8 with a size of 32 by 16 span x from 0 to 32 and y
    // from -16 to 0.
    EXPECT_EQ(piece->col->offset(), (engine::Vec2{16, -8}));
}

// --- conveyors ------------------------------------------------------------------------------

TEST(ConveyorFrameTest, ANegativeMultiplierRunsTheBeltBackwards) {
    // The values fit 0.6 frames per step, scaled by the multiplier, cut to a whole number and
    // wrapped. For 9 steps and 8 frames: 5.4 gives 5, and doubled 10.8 gives 10, which wraps to 2.
    // A negative multiplier mirrors the result: 10 steps over 6 frames wrap to 0, which becomes 5.
    EXPECT_EQ(ConveyorPlatform::frameAt(-1, 10, 6), 5u);
    EXPECT_EQ(ConveyorPlatform::frameAt(1, 10, 6), 0u);
    EXPECT_EQ(ConveyorPlatform::frameAt(1, 9, 8), 5u);
    EXPECT_EQ(ConveyorPlatform::frameAt(2, 9, 8), 2u);
    EXPECT_EQ(ConveyorPlatform::frameAt(1, 0, 8), 0u);
    EXPECT_EQ(ConveyorPlatform::frameAt(-3, 5, 8), 6u);
    // A belt without sprites gets frame 0, as wrapping by a count of zero would be a division by
    // zero.
    EXPECT_EQ(ConveyorPlatform::frameAt(1, 5, 0), 0u);
}

TEST_F(PlatformTest, EveryPieceOfABeltTakesTheMultiplierOfItsFirstPiece) {
    std::vector<std::string> rows(6, "-:8");
    rows[2] = "conveyor_belt_left,-,conveyor_belt_middle,-,conveyor_belt_right,-:3";
    // The connection names just the first piece, at row 2 from the top, which is y 3 in the grid
    // of six rows.
    LevelController& chunk =
        level.chunk(chunkText(8, 6, rows, "<conn sx=\"0\" sy=\"2\" my=\"0\"/>"));
    level.step();
    for (int x : {0, 2, 4}) {
        auto* belt = pieceAt<ConveyorPlatform>(chunk, x, 3);
        ASSERT_NE(belt, nullptr);
        EXPECT_FLOAT_EQ(belt->speedMultiplier, -2) << x;
        // The belt's speed is 0.6 times the multiplier: -2 * 0.6 = -1.2.
        EXPECT_FLOAT_EQ(belt->movingSpeed, -1.2f) << x;
    }
}

TEST_F(PlatformTest, TheBeltShowsTheFrameOfTheControllersTimer) {
    LevelController& chunk = level.chunk(chunkText(4, 1, {"conveyor_belt_middle,-:3"}));
    auto* belt = pieceAt<ConveyorPlatform>(chunk, 0, 0);
    ASSERT_EQ(belt->sprites.size(), 8u);
    level.step(9);
    // Read after the steps, so the check holds whatever value the timer started from.
    int t = level.controller->timer;
    EXPECT_EQ(belt->sr->sprite, belt->sprites[ConveyorPlatform::frameAt(1, t, 8)]);
}

// --- pipes and steam --------------------------------------------------------------------------

class SteamTest : public PlatformTest {
protected:
    // A two-piece pipe with a jet on the first piece only.
    LevelController& pipe(const char* jet) {
        // Both layers list twelve cells, top row first. The pipe is in the bottom row and the jet
        // in the top row at the same column, so the jet sits in the cell above the first piece.
        LevelController& chunk = level.chunk(
            std::string("<level w=\"6\" h=\"2\"><t>-:6,pipe_left,-,pipe_right,-:3</t><a>") + jet +
            ",-:5,-:6</a></level>");
        level.step();
        return chunk;
    }

    SteamGenerator* jetOn(LevelController& chunk) {
        // The jet is reached through its pipe, which shows that the two were linked during the
        // step in pipe().
        return pieceAt<PipePlatform>(chunk, 0, 0)->steamGenerator.get();
    }
};

TEST_F(SteamTest, AJetThatStartsOnIsTurnedOffAndOnByBouncesOnItsPipe) {
    LevelController& chunk = pipe("steam_tile_2");
    SteamGenerator* jet = jetOn(chunk);
    ASSERT_NE(jet, nullptr);
    EXPECT_GT(jet->activeTimer, 0);
    EXPECT_TRUE(jet->col->enabled());
    EXPECT_TRUE(jet->steamSr->visible);

    // The second piece has no jet of its own; the bounce gets to the first one along the run. A
    // jet that starts on goes off at the first impact and on again at the second, with impactCount
    // moving between 0 and 1.
    pieceAt(chunk, 2, 0)->jumpOn(true);
    EXPECT_EQ(jet->impactCount, 0);
    EXPECT_EQ(jet->activeTimer, 0);
    EXPECT_FALSE(jet->col->enabled());

    pieceAt(chunk, 0, 0)->jumpOn(true);
    EXPECT_EQ(jet->impactCount, 1);
    EXPECT_EQ(jet->activeTimer, 1);
    EXPECT_TRUE(jet->col->enabled());
}

TEST_F(SteamTest, AJetThatStartsOffIsHiddenAndHarmless) {
    LevelController& chunk = pipe("steam_tile_1");
    SteamGenerator* jet = jetOn(chunk);
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->activeTimer, 0);
    EXPECT_FALSE(jet->col->enabled());
    EXPECT_FALSE(jet->steamSr->visible);
}

TEST_F(SteamTest, TheLoopShowsEightFramesTwoStepsEach) {
    LevelController& chunk = pipe("steam_tile_2");
    SteamGenerator* jet = jetOn(chunk);
    for (int i = 0; i < 20; ++i) {
        // Taken before the step, because the step draws with the current timer and then advances
        // it. Timer values 2 and 3 both show frame 1, and 16 wraps back to frame 0.
        int shown = (jet->activeTimer / 2) % 8;
        level.step();
        EXPECT_EQ(jet->steamSr->sprite, jet->steamLoopSprites[static_cast<std::size_t>(shown)]);
    }
}

TEST_F(SteamTest, AStoppedJetPlaysItsEndForTwentyOneStepsAndThenHides) {
    LevelController& chunk = pipe("steam_tile_2");
    SteamGenerator* jet = jetOn(chunk);
    jet->impact();
    EXPECT_EQ(jet->stopTimer, 1);
    for (int step = 1; step <= 21; ++step) {
        level.step();
        // The stop timer equals the step number, so step 1 shows frame 0, steps 2 and 3 frame 1,
        // and step 21 frame 10, on which the sprite is hidden.
        EXPECT_EQ(jet->steamSr->sprite, jet->steamEndSprites[static_cast<std::size_t>(step / 2)]);
        EXPECT_EQ(jet->steamSr->visible, step < 21) << step;
    }
    EXPECT_EQ(jet->stopTimer, 0);
    // A second stop while one runs counts once.
    jet->stop();
    jet->stop();
    EXPECT_EQ(jet->stopTimer, 1);
}

TEST_F(SteamTest, TheNeighboursBounceFindsNoJetToToggle) {
    LevelController& chunk = pipe("steam_tile_1");
    SteamGenerator* jet = jetOn(chunk);
    // This jet starts off, so the first impact sets the count to 1 and the next, from the
    // neighbour, takes it back to 0.
    pieceAt(chunk, 0, 0)->jumpOn(true);
    EXPECT_EQ(jet->impactCount, 1);
    pieceAt(chunk, 2, 0)->jumpOn(true);
    EXPECT_EQ(jet->impactCount, 0);
}

TEST_F(SteamTest, AnythingOfTheCharacterEnteringTheJetKillsIt) {
    LevelController& chunk = pipe("steam_tile_2");
    SteamGenerator* jet = jetOn(chunk);
    // The stick is a child of the character and the crate is not. The jet must accept an object by
    // its place under the character, not just the character's own id.
    engine::GameObject* stick = level.world.create("stick", &character().gameObject());
    engine::GameObject* crate = level.world.create("crate");

    engine::TriggerContact contact;
    contact.other = crate->id();
    jet->onTriggerEnter(contact);
    EXPECT_TRUE(character().deaths.empty());

    contact.other = stick->id();
    jet->onTriggerEnter(contact);
    EXPECT_EQ(character().deaths,
              (std::vector<PlayerCharacter::DEATH_TYPE>{PlayerCharacter::GENERIC}));
}

TEST_F(SteamTest, TheCharacterWalkingIntoAnOpenJetDiesInThePhysicsStep) {
    LevelController& chunk = pipe("steam_tile_2");
    SteamGenerator* jet = jetOn(chunk);
    engine::GameObject& body = character().gameObject();
    auto* rigid = body.addComponent<engine::RigidBody>();
    // Without gravity the body stays where it is put, inside the jet, while the physics runs.
    rigid->setGravityScale(0);
    body.addComponent<engine::BoxCollider>(engine::Vec2{8, 8});
    body.setPosition(jet->gameObject().position() + engine::Vec3{16, 8, 0});
    level.step(2);
    EXPECT_FALSE(character().deaths.empty());
}

} // namespace
} // namespace skyhop

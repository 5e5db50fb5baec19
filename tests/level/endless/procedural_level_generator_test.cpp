/*
 * Checks that a generated chunk becomes real groups in the controller and is put in the right
 * place. Each test sets the controller's last placement, creates a chunk there, and reads back the
 * groups, the counters and the next placement. Generation draws from the world's random source and
 * updates static counters as well as the controller, so the values needed for comparison must be
 * taken before the chunk is created.
 */
#include "level/endless_tables.h"
#include "level/level_controller.h"
#include "level/level_world.h"
#include "level/procedural_level_generator.h"
#include "level/tile.h"
#include "play/game_controller.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::LevelWorld;

class ProceduralLevelGeneratorTest : public ::testing::Test {
protected:
    LevelWorld level;

    void SetUp() override {
        level.world.random().setSeed(17);
        level.startController(true);
        level.clearController();
        // Static, so a height left by an earlier test would still be there and change the steps
        // drawn. The platform number is not reset here, which is why the tests compare it with a
        // value read first.
        ProceduralLevelGenerator::platformYOffsetFromStart = 0;
    }

    LevelController& generated(float x, float y) {
        engine::GameObject* object = LevelController::create(level.world, false, x, y, "");
        return *object->getComponent<LevelController>();
    }
};

TEST_F(ProceduralLevelGeneratorTest, AGeneratedChunkHasFourGroupsAndItsStartAtThePlacement) {
    GameController& controller = *level.controller;
    const int before = ProceduralLevelGenerator::platformNumber;
    const std::size_t groups = controller.tileGroups.size();
    controller.lastLevelPosX = 400;
    controller.lastLevelPosY = 48;
    LevelController& chunk = generated(400, 48);
    EXPECT_EQ(ProceduralLevelGenerator::platformNumber, before + 4);
    EXPECT_EQ(controller.tileGroups.size(), groups + 4);
    EXPECT_EQ(chunk.relativeXStart, 0);
    EXPECT_EQ(chunk.relativeYStart, EndlessTables::START_Y);
    const engine::Vec3 p = chunk.gameObject().position();
    EXPECT_FLOAT_EQ(p.x, 400);
    // The chunk's origin lies START_Y rows below the placement, so that its first platform, not
    // its bottom row, ends up at height 48.
    EXPECT_FLOAT_EQ(p.y + LevelController::CELL * EndlessTables::START_Y, 48);
    EXPECT_LE(chunk.relativeLowest, chunk.relativeYStart);
    EXPECT_GT(chunk.relativeXEnd, chunk.relativeXStart);
}

TEST_F(ProceduralLevelGeneratorTest, TheLastPlatformsGapAndStepMoveTheNextPlacement) {
    GameController& controller = *level.controller;
    // Copies the random state so that the plan below makes the same draws as the real generation
    // without using them up. The counters and the first-chunk flag are read now for the same
    // reason: creating the chunk changes them.
    engine::Random copy = level.world.random();
    EndlessTables::Counters counters{ProceduralLevelGenerator::platformNumber,
                                     ProceduralLevelGenerator::platformYOffsetFromStart,
                                     ProceduralLevelGenerator::lifeCollectibleCounter};
    const bool firstChunk = controller.levels.empty();
    const EndlessTables::Plan plan = EndlessTables::plan(copy, counters, firstChunk);
    controller.lastLevelPosX = 0;
    controller.lastLevelPosY = 0;
    generated(0, 0);
    // Starting from 0, the placement ends up holding just the last step in units of 16. A gap of 5
    // and a step of -1 would leave 80 and -16.
    EXPECT_FLOAT_EQ(controller.lastLevelPosX, 16.0f * static_cast<float>(plan.steps.back().b));
    EXPECT_FLOAT_EQ(controller.lastLevelPosY, 16.0f * static_cast<float>(plan.steps.back().a));
    EXPECT_EQ(ProceduralLevelGenerator::platformYOffsetFromStart,
              counters.platformYOffsetFromStart);
}

} // namespace
} // namespace skyhop

/*
 * Checks how a far background follows the camera at two thirds of its travel, measured from the
 * current level chunk. The fixture builds a bare world with a tagged camera, a chunk and a
 * background, and makes its own controller the global instance, through which the tests exchange
 * the chunk. Each test places chunk and camera first and then runs fixed updates, after which the
 * background's position is read.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "fx/background_parallax.h"
#include "level/level_controller.h"
#include "play/game_controller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skyhop {
namespace {

class BackgroundParallaxTest : public ::testing::Test {
protected:
    engine::World world;
    GameController controller;
    engine::GameObject* camera = nullptr;
    engine::GameObject* chunk = nullptr;
    engine::GameObject* background = nullptr;

    void SetUp() override {
        GameController::instance = &controller;
        camera = world.create("camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        chunk = world.create("level");
        controller.level = engine::Ref<LevelController>(chunk->addComponent<LevelController>());
        background = world.create("far background");
        // Set before the component is added; the tests treat this offset from the chunk as the
        // reference place.
        background->setLocalPosition({40, 30, 200});
        background->addComponent<BackgroundParallax>();
    }
};

TEST_F(BackgroundParallaxTest, SitsAtItsReferenceWhenTheCameraIsAtTheChunksAnchor) {
    chunk->setPosition({100, 50, 0});
    // The neutral camera position is the chunk's origin plus the reference offset plus (500,
    // -360); there the parallax shift is zero.
    camera->setPosition({100 + 40 + 500, 50 + 30 - 360, -10});
    world.runFixedUpdates();
    EXPECT_FLOAT_EQ(background->position().x, 100 + 40);
    EXPECT_FLOAT_EQ(background->position().y, 50 + 30);
    EXPECT_FLOAT_EQ(background->position().z, 200);
}

TEST_F(BackgroundParallaxTest, MovesTwoThirdsOfTheCameraTravel) {
    // With the chunk at the origin the neutral position is (540, -330). The camera is 150 right
    // and 60 below it, which gives shifts of 100 and -40.
    camera->setPosition({540 + 150, -330 - 60, -10});
    world.runFixedUpdates();
    EXPECT_FLOAT_EQ(background->localPosition().x, 40 + 100);
    EXPECT_FLOAT_EQ(background->localPosition().y, 30 - 40);
}

TEST_F(BackgroundParallaxTest, MovesOnWithTheNextChunkWithoutAJump) {
    chunk->setPosition({100, 50, 0});
    camera->setPosition({100 + 40 + 500 + 300, 50 + 30 - 360, -10});
    world.runFixedUpdates();
    EXPECT_FLOAT_EQ(background->position().x, 100 + 40 + 200);

    engine::GameObject* next = world.create("next level");
    next->setPosition({900, 80, 0});
    controller.level = engine::Ref<LevelController>(next->addComponent<LevelController>());
    world.runFixedUpdates();
    EXPECT_FLOAT_EQ(background->position().x, 340) << "no jump at the change of chunk";
    EXPECT_FLOAT_EQ(background->position().y, 80);
    // Then it eases over to its place from the new chunk's origin.
    const engine::Vec2 target{900 + (940 - (900 + 40 + 500)) / 1.5f + 40,
                              80 + (-280 - (80 + 30 - 360)) / 1.5f + 30};
    // The target works out at about (606.67, 90), so the gap in x starts near 266.67. It must
    // shrink at every step, which rules out overshooting as well as standing still.
    float gap = std::fabs(background->position().x - target.x);
    for (int step = 0; step < 20; ++step) {
        world.runFixedUpdates();
        const float now = std::fabs(background->position().x - target.x);
        EXPECT_LT(now, gap);
        gap = now;
    }
    for (int step = 0; step < 200; ++step) {
        world.runFixedUpdates();
    }
    EXPECT_NEAR(background->position().x, target.x, 1e-2);
    EXPECT_NEAR(background->position().y, target.y, 1e-2);
    // Switching the chunks off, as the end of a run does, leaves the background in place.
    chunk->setActive(false);
    next->setActive(false);
    // Would fail if the background had been attached to either chunk, since switching off a parent
    // also takes its children out of the active hierarchy.
    EXPECT_TRUE(background->activeInHierarchy());
}

} // namespace
} // namespace skyhop

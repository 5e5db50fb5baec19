#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "fx/background_parallax.h"
#include "level/level_controller.h"
#include "play/game_controller.h"

#include <gtest/gtest.h>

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
        background->setLocalPosition({40, 30, 200});
        background->addComponent<BackgroundParallax>();
    }
};

TEST_F(BackgroundParallaxTest, SitsAtItsReferenceWhenTheCameraIsAtTheChunksAnchor) {
    chunk->setPosition({100, 50, 0});
    camera->setPosition({100 + 40 + 500, 50 + 30 - 360, -10});
    world.runFixedUpdates();
    EXPECT_FLOAT_EQ(background->localPosition().x, 40);
    EXPECT_FLOAT_EQ(background->localPosition().y, 30);
    EXPECT_FLOAT_EQ(background->localPosition().z, 200);
}

TEST_F(BackgroundParallaxTest, MovesTwoThirdsOfTheCameraTravel) {
    camera->setPosition({540 + 150, -330 - 60, -10});
    world.runFixedUpdates();
    EXPECT_FLOAT_EQ(background->localPosition().x, 40 + 100);
    EXPECT_FLOAT_EQ(background->localPosition().y, 30 - 40);
}

} // namespace
} // namespace skyhop

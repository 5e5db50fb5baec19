/*
 * Checks which part of the grab camera's picture an object shows, given its place relative to the
 * main camera. The fixture sets up a main camera, a grab camera as its child with the same half
 * height and a square target, and a controller that leads to the grab camera. Each test moves the
 * object, runs the updates and reads the texture, scale and offset left on its renderer.
 */
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "fx/render_texture_for_blend.h"
#include "play/game_controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace skyhop {
namespace {

class RenderTextureForBlendTest : public ::testing::Test {
protected:
    // Half of the picture's height in world units; the target is square, so the picture covers 200
    // by 200.
    static constexpr float HALF_HEIGHT = 100;

    engine::World world;
    GameController controller;
    engine::GameObject* camera = nullptr;
    engine::Camera* grab = nullptr;
    engine::GameObject* blend = nullptr;
    engine::SpriteRenderer* renderer = nullptr;

    void SetUp() override {
        engine::setLogToStderr(false);
        GameController::instance = &controller;
        camera = world.create("camera");
        camera->setTag("MainCamera");
        camera->setPosition({50, 20, -10});
        camera->addComponent<engine::Camera>()->halfHeight = HALF_HEIGHT;
        engine::GameObject* grabObject = world.create("grab camera", camera);
        grab = grabObject->addComponent<engine::Camera>();
        grab->halfHeight = HALF_HEIGHT;
        grab->targetTexture = std::make_shared<engine::RenderTexture>(512, 512);
        controller.cameraGrabPass = grab;
        blend = world.create("blend");
        // 128 units across: 0.64 of the grab picture's 200.
        blend->setLocalScale({0.25f, 0.25f});
        renderer = blend->addComponent<engine::SpriteRenderer>();
    }

    // The controller is a member of the fixture and goes away with it, so the static pointer must
    // not outlive the test. Logging is switched back on for the tests that follow.
    void TearDown() override {
        GameController::instance = nullptr;
        engine::setLogToStderr(true);
    }
};

TEST_F(RenderTextureForBlendTest, ShowsThePartOfTheGrabPictureTheObjectCovers) {
    blend->addComponent<RenderTextureForBlend>();
    struct Case {
        engine::Vec2 fromCamera;
        engine::Vec2 offset;
    };
    // The offset is the object's lower left corner as a share of the picture: 0.5 + distance / 200
    // - 0.64 / 2. For 50 to the right that is 0.5 + 0.25 - 0.32 = 0.43, for 20 down 0.5 - 0.1 -
    // 0.32 = 0.08. At the picture's edge it goes below zero, -0.32, and is not clamped.
    for (Case c : {Case{{0, 0}, {0.18f, 0.18f}}, Case{{50, -20}, {0.43f, 0.08f}},
                   Case{{-100, 100}, {-0.32f, 0.68f}}}) {
        blend->setPosition({50 + c.fromCamera.x, 20 + c.fromCamera.y, -8});
        world.runUpdates();
        EXPECT_EQ(renderer->renderTexture, grab->targetTexture);
        EXPECT_FLOAT_EQ(renderer->textureScale.x, 0.64f);
        EXPECT_FLOAT_EQ(renderer->textureScale.y, 0.64f);
        EXPECT_NEAR(renderer->textureOffset.x, c.offset.x, 1e-5)
            << c.fromCamera.x << ", " << c.fromCamera.y;
        EXPECT_NEAR(renderer->textureOffset.y, c.offset.y, 1e-5)
            << c.fromCamera.x << ", " << c.fromCamera.y;
    }
}

TEST_F(RenderTextureForBlendTest, WithoutTheGrabCameraTheObjectKeepsItsOwnPicture) {
    controller.cameraGrabPass.reset();
    blend->addComponent<RenderTextureForBlend>();
    // Placed 40 to the right of the camera, where the mapping would give an x offset of 0.38, so
    // the zero below cannot come from it by chance.
    blend->setPosition({90, 20, -8});
    world.runUpdates();
    EXPECT_EQ(renderer->renderTexture, nullptr);
    EXPECT_FLOAT_EQ(renderer->textureOffset.x, 0);
    EXPECT_FLOAT_EQ(renderer->textureScale.x, 1);
}

} // namespace
} // namespace skyhop

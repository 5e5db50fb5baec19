/*
 * Builds a small touch-driven scene: a camera, a backdrop, five girders of three tiles each and
 * one hopping ball. Registering hands the world a builder, which asks for the platform, physics
 * and render services and copes when one is absent. At each fixed step the ball turns the first
 * touch into a world position and sets its own velocity, leaving flight and landing to physics.
 */
#include "app/sandbox_scene.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"

namespace app {
namespace {

constexpr float VIEW_WIDTH = 320;

// Hops towards the touch whenever it rests on something.
class SandboxBall : public engine::Behaviour {
public:
    void fixedUpdate() override {
        auto* input = world().service<engine::Input>();
        auto* body = gameObject().getComponent<engine::RigidBody>();
        auto* camera = world().findComponent<engine::Camera>();
        if (!input || !body || !camera || input->touchCount() == 0) {
            return;
        }
        // Touches are in screen space, so they pass through the camera before being compared with
        // the ball's world position.
        engine::Vec2 target = camera->screenToWorld(input->getTouch(0).position);
        float dx = target.x - gameObject().position().x;
        // A vertical speed near zero is the whole test for resting; contacts are not queried.
        if (std::abs(body->velocity().y) < 1.0f) {
            // Sideways speed equals the distance to the touch, capped at 135: a touch 50 units
            // right gives 50, one 200 units left gives -135.
            body->setVelocity({std::clamp(dx, -135.0f, 135.0f), 234.0f});
        }
    }
};

void addSprite(engine::World& world, engine::GameObject* object, const char* name, int order) {
    auto* render = world.service<engine::RenderSystem>();
    if (!render) {
        return;
    }
    // Without a render system this is not reached, and the object keeps its collider and body but
    // is not drawn.
    auto* sprite = object->addComponent<engine::SpriteRenderer>(render->sprites().sprite(name));
    sprite->orderInLayer = order;
}

void buildSandbox(engine::World& world) {
    auto* platform = world.service<engine::Platform>();
    // The casts keep the ratio from being cut to a whole number: 1136 / 640 must give 1.775, not
    // 1.
    float aspect = platform ? static_cast<float>(platform->screenHeight()) /
                                  static_cast<float>(platform->screenWidth())
                            : 568.0f / 320.0f;
    // The view stays 320 units wide and its height follows the screen: an aspect of 1.775 gives a
    // half height of 160 * 1.775 = 284.
    float halfHeight = VIEW_WIDTH / 2 * aspect;
    if (auto* physics = world.service<engine::PhysicsWorld>()) {
        physics->setGravity({0, -300});
    }

    engine::GameObject* cameraObject = world.create("camera");
    // Centring the camera here puts the world origin at the lower left corner of the view.
    cameraObject->setPosition({VIEW_WIDTH / 2, halfHeight, -10});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->halfHeight = halfHeight;
    camera->backgroundColor = {0.16f, 0.12f, 0.27f, 1};

    engine::GameObject* skyline = world.create("skyline");
    skyline->setPosition({VIEW_WIDTH / 2, 140, 11});
    addSprite(world, skyline, "skyline", -10);

    for (int i = 0; i < 5; ++i) {
        engine::GameObject* girder = world.create("girder");
        // Centres run from 32 to 288 in steps of 64, and heights repeat 80, 120, 160.
        girder->setPosition(
            {32.0f + 64.0f * static_cast<float>(i), 80.0f + 40.0f * static_cast<float>(i % 3), 0});
        for (int piece = 0; piece < 3; ++piece) {
            engine::GameObject* tile = world.create("piece", girder);
            // Offsets of -16, 0 and 16 line the tiles up with the single 48-wide collider on the
            // girder.
            tile->setLocalPosition({16.0f * static_cast<float>(piece - 1), 0, 0});
            addSprite(world, tile,
                      piece == 0   ? "metal_tile_left"
                      : piece == 1 ? "metal_tile_middle"
                                   : "metal_tile_right",
                      0);
        }
        girder->addComponent<engine::BoxCollider>(engine::Vec2{48, 16});
    }

    engine::GameObject* ball = world.create("ball");
    ball->setPosition({40, 200, -1});
    addSprite(world, ball, "coin_spin_00", 5);
    ball->addComponent<engine::RigidBody>()->setFreezeRotation(true);
    ball->addComponent<engine::CircleCollider>(7.0f);
    ball->addComponent<SandboxBall>();
}

} // namespace

void registerSandboxScene(engine::World& world) {
    world.registerScene(SANDBOX_SCENE, buildSandbox);
}

} // namespace app

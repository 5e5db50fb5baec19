// The "intro" scene: the maker's logo animation on a dark screen, with its sounds.

#include "content/frontend_scenes.h"

#include "audio/sound_manager.h"
#include "services/ads_manager.h"
#include "content/popup_templates.h"
#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "frontend/camera_scale_controller.h"
#include "frontend/frame_player.h"
#include "frontend/tarnwick_intro.h"

namespace skyhop {
namespace {

constexpr engine::Color INTRO_BACKGROUND{0.114f, 0.086f, 0.220f, 1};
constexpr float CAMERA_DEPTH = -10;
// The logo animation shows a new picture every four fixed steps.
constexpr int LOGO_STEPS_PER_FRAME = 4;

void buildIntroScene(engine::World& world) {
    engine::GameObject* cameraObject = world.create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->setLocalPosition({0, 0, CAMERA_DEPTH});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    // The screen fit measures the screen and keeps the view 320 units wide.
    cameraObject->addComponent<CameraScaleController>();
    camera->halfHeight = screenFitHalfHeight(world);
    camera->backgroundColor = INTRO_BACKGROUND;

    // The first scene brings the sound manager; every later scene keeps this one.
    SoundManager::create(world);
    AdsManager::create(world);

    engine::GameObject* logo = world.create("tarnwick logo");
    addSprite(*logo, "intro_logo_00");
    auto* player = logo->addComponent<FramePlayer>();
    player->frames = spriteListNamed(world, "intro_logo");
    player->stepsPerFrame = LOGO_STEPS_PER_FRAME;

    engine::GameObject* controller = world.create("TarnwickIntro");
    controller->addComponent<TarnwickIntro>()->anim = logo;
}

} // namespace

void registerIntroScene(engine::World& world) {
    world.registerScene("intro", buildIntroScene);
}

} // namespace skyhop

// The "title screen" scene: the animated title over the city, the tap area with its prompt, the
// cog with the settings and clear-data popups, and the transition.

#include "content/frontend_scenes.h"

#include "audio/sound_manager.h"
#include "services/ads_manager.h"
#include "content/popup_templates.h"
#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/camera_scale_controller.h"
#include "frontend/clear_data_popup.h"
#include "frontend/settings.h"
#include "frontend/title_screen.h"
#include "frontend/transition_controller.h"
#include "ui/simple_button.h"

namespace skyhop {
namespace {

using engine::GameObject;
using engine::World;

// The sky at the top of the title picture, so the view above it continues the picture.
constexpr engine::Color TITLE_SKY{0.169f, 0.118f, 0.306f, 1};
constexpr float CAMERA_DEPTH = -10;
constexpr float VIEW_HALF_WIDTH = 160;
constexpr int INTERFACE_SORTING_LAYER = 10;
// The cog and the sign-in button sit in the top row, above the tap area.
constexpr float TOP_ROW_INSET = 30;
constexpr float CORNER_INSET = 26;
// The prompt stands this high above the bottom of the view, inside the tap area.
constexpr float PROMPT_HEIGHT = 70;

engine::Ref<SimpleButton> addCornerButton(World& world, GameObject& camera, const std::string& name,
                                          engine::Vec2 at) {
    SimpleButton* button = addPopupButton(world, camera, name, at);
    if (auto* renderer = button->gameObject().getComponent<engine::SpriteRenderer>()) {
        renderer->sortingLayer = INTERFACE_SORTING_LAYER;
    }
    return button;
}

void buildTitleScene(World& world) {
    float halfHeight = screenFitHalfHeight(world);
    GameObject* cameraObject = world.create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->setLocalPosition({0, 0, CAMERA_DEPTH});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    // The screen fit measures the screen and keeps the view 320 units wide.
    cameraObject->addComponent<CameraScaleController>();
    camera->halfHeight = halfHeight;
    camera->backgroundColor = TITLE_SKY;

    SoundManager::create(world);
    AdsManager::create(world);

    // First, so that it reads each frame's buttons before any popup acts on them.
    GameObject* titleObject = world.create(TitleScreen::OBJECT_NAME);
    addSprite(*titleObject, TitleScreen::frameName(0));
    auto* title = titleObject->addComponent<TitleScreen>();

    GameObject* tapArea = world.create("tap area");
    // One unit tall from its bottom edge; the title screen stretches it over the view.
    tapArea->addComponent<engine::BoxCollider>(engine::Vec2{2 * VIEW_HALF_WIDTH, 1})
        ->setOffset({0, 0.5f});
    title->tapToStartButton = tapArea->addComponent<SimpleButton>();

    GameObject* prompt = world.create("tap to start");
    prompt->setLocalPosition({0, PROMPT_HEIGHT - halfHeight, 0});
    addSprite(*prompt, "tap_to_start_00")->sortingLayer = INTERFACE_SORTING_LAYER;
    title->startPrompt = prompt;
    title->startSprites = spriteListNamed(world, "tap_to_start");

    float top = halfHeight - TOP_ROW_INSET;
    title->cogButton =
        addCornerButton(world, *cameraObject, "cog", {VIEW_HALF_WIDTH - CORNER_INSET, top});
    title->signInButton =
        &addCornerButton(world, *cameraObject, "sign_in", {CORNER_INSET - VIEW_HALF_WIDTH, top})
             ->gameObject();

    addTransition(world, *cameraObject);
    engine::Ref<ClearDataPopup> clearData = addClearDataPopup(world, *cameraObject);
    title->settings = addSettingsPopup(world, *cameraObject, clearData);
}

} // namespace

void registerTitleScene(World& world) {
    world.registerScene(TransitionController::TITLE_SCREEN, buildTitleScene);
}

} // namespace skyhop

/*
 * Sets up and runs the title scene. On creation it registers the quit handler; start then works
 * out the layout from the camera, or from CameraScaleController when there is one, and loads the
 * pictures that fixedUpdate steps through. The per-frame update turns the cog, the tap area and
 * the back key into window or scene changes, and whether the settings or the clear-data popup is
 * open decides what each input may do.
 */
#include "frontend/title_screen.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/camera_scale_controller.h"
#include "frontend/clear_data_popup.h"
#include "frontend/progress_store_access.h"
#include "frontend/settings.h"
#include "frontend/transition_controller.h"
#include "services/ad_network_bridge.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/native_message_receiver.h"
#include "services/services_settings.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"

#include <algorithm>
#include <cstdio>

namespace skyhop {
namespace {

constexpr float VIEW_HALF_WIDTH = 160;
// How tall a screen must be, in widths, for the title to stand at its highest.
constexpr float TALL_SCREEN = 2.165f;
constexpr float TITLE_DROP = 1.15f;
// The tap area leaves this much free at the bottom and at the top of the view (the cog's row).
constexpr float TAP_BOTTOM_MARGIN = 20;
constexpr float TAP_TOP_MARGIN = 80;

} // namespace

// halfHeight / screenRatio is half the view's width, so a is the height missing from a view of
// 2.165 widths. With 240, 1.5 and a camera at 0, a is 692.8 − 480 = 212.8 and y is 144 − 185,
// about −41. The last check matters when the camera is lower: at −200 the title's bottom edge,
// −425, would be above the view's, −440, so y becomes −56.
float TitleScreen::titleY(float halfHeight, float screenRatio, float cameraY) {
    float a = halfHeight / screenRatio * 2 * TALL_SCREEN - 2 * halfHeight;
    float y = TITLE_HEIGHT - halfHeight - std::max(a, 0.0f) / TITLE_DROP;
    if (y - TITLE_HEIGHT > cameraY - halfHeight) {
        y = cameraY - halfHeight + TITLE_HEIGHT;
    }
    return y;
}

std::string TitleScreen::frameName(int index) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", index);
    return FRAME_PATH + std::string(number);
}

void TitleScreen::Quit(const std::string&) {
    if (engine::Platform* platform = world().service<engine::Platform>()) {
        platform->quit();
    }
}

void TitleScreen::awake() {
    auto* receiver = gameObject().getComponent<NativeMessageReceiver>();
    if (!receiver) {
        receiver = gameObject().addComponent<NativeMessageReceiver>();
    }
    // The receiver lives on this object, so it never outlives the screen it calls.
    receiver->on(QUIT_METHOD, [this](const std::string& msg) { Quit(msg); });
}

bool TitleScreen::settingsOpen() const {
    return settings && settings->isOpen();
}

// Settings closes itself when it opens this popup, so settingsOpen alone would miss it.
bool TitleScreen::clearDataOpen() const {
    return settings && settings->clearDataPopup && settings->clearDataPopup->isOpen();
}

void TitleScreen::start() {
    world().time().timeScale = 1;
    if (engine::GameObject* button = signInButton.get()) {
        button->setActive(false);
    }
    ensureProgressStore(world());
    AdNetworkBridge::Init(ServicesSettings::read(world()).adsAppKey);

    const engine::Camera* camera = findMainCamera(world());
    float halfHeight = camera ? camera->halfHeight : engine::Camera::DEFAULT_HALF_HEIGHT;
    // The view is always 320 units wide, so its height-to-width ratio follows from its height.
    float screenRatio = halfHeight / VIEW_HALF_WIDTH;
    if (const CameraScaleController* fit = CameraScaleController::instance) {
        halfHeight = fit->cameraZoomNormalSize;
        screenRatio = fit->screenRatio;
    }
    float cameraY = camera ? camera->gameObject().position().y : 0;
    gameObject().setLocalPosition({0, titleY(halfHeight, screenRatio, cameraY), 0});

    if (SimpleButton* tap = tapToStartButton.get()) {
        engine::GameObject& area = tap->gameObject();
        // With a half-height of 240 the area starts at −220 and is 380 tall, ending at 160, 80
        // below the top.
        area.setLocalPosition({0, TAP_BOTTOM_MARGIN - halfHeight, 0});
        area.setLocalScale(
            {area.localScale().x, 2 * halfHeight - TAP_BOTTOM_MARGIN - TAP_TOP_MARGIN});
    }

    sprites.clear();
    if (auto* render = world().service<engine::RenderSystem>()) {
        for (int i = 0; i < TITLE_FRAMES; ++i) {
            sprites.push_back(render->sprites().sprite(frameName(i)));
        }
    }

    if (SoundManager::instance) {
        SoundManager::instance->playMusic(TITLE_MUSIC, 1, 0);
    }
}

void TitleScreen::fixedUpdate() {
    if (settingsOpen()) {
        return;
    }
    auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
    // Each picture lasts two steps: frames 0 and 1 show picture 0. Frame 86 shows picture 43 for
    // one step, then the jump to 30 goes on with picture 15.
    std::size_t titleFrame = static_cast<std::size_t>(frame / 2);
    if (renderer && titleFrame < sprites.size()) {
        renderer->sprite = sprites[titleFrame];
    }
    // The prompt shares the title's counter and wraps it by its own picture count: with 23
    // pictures, title picture 43 goes with prompt picture 20.
    if (engine::GameObject* prompt = startPrompt.get(); prompt && !startSprites.empty()) {
        if (auto* promptRenderer = prompt->getComponent<engine::SpriteRenderer>()) {
            promptRenderer->sprite =
                startSprites[static_cast<std::size_t>(frame / 2) % startSprites.size()];
        }
    }
    ++timer;
    frame = frame == LAST_FRAME ? LOOP_FRAME : frame + 1;
}

void TitleScreen::update() {
    if (cogButton && cogButton->pressed) {
        if (settingsOpen()) {
            settings->close();
        } else if (!clearDataOpen() && settings) {
            settings->open(true);
        }
    }
    if (tapToStartButton && tapToStartButton->pressed && !settingsOpen() && !clearDataOpen()) {
        const GlobalSettings* progress = GlobalSettings::instance;
        bool endless = progress && progress->endlessMode;
        // fadeIn does nothing while a reveal or cover is running, so a press during either is
        // dropped and a repeated one cannot start a second change.
        if (TransitionController* transition = TransitionController::instance) {
            transition->fadeIn(endless ? TransitionController::GAME
                                       : TransitionController::LEVEL_SELECT);
        }
    }
    const engine::Input* input = world().service<engine::Input>();
    // Back closes the settings first; with the clear-data popup up it does nothing here, and
    // otherwise the answer to the exit question arrives later through Quit.
    if (input && input->backKeyDown()) {
        if (settingsOpen()) {
            settings->close();
        } else if (!clearDataOpen()) {
            GameServices::ShowExitConfirm();
        }
    }
}

} // namespace skyhop

// The layout of the "game" scene: its camera with the heads-up display, the dialogs and the
// steering hint, and the play controller with the templates and sprite lists its levels are
// built from.

#include "content/game_content.h"

#include "audio/sound_manager.h"
#include "content/character_templates.h"
#include "content/endless_decoration.h"
#include "content/frontend_scenes.h"
#include "content/level_templates.h"
#include "content/template_parts.h"
#include "engine/core/state_report.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "play/game_controller.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

namespace skyhop {
namespace {

using engine::GameObject;
using engine::World;

constexpr float VIEW_HALF_WIDTH = 160;
constexpr float CAMERA_DEPTH = -10;
// The dusk sky behind everything.
constexpr engine::Color SKY{0.23f, 0.16f, 0.33f, 1};
// Heads-up display: distance of the counters from the top and the sides of the view.
constexpr float HUD_MARGIN_TOP = 14;
constexpr float HUD_MARGIN_SIDE = 14;
constexpr float HUD_DEPTH = -1;
constexpr float COUNTER_TEXT_GAP = 13;
// The maker's button stands this far above the bottom of the view.
constexpr float TARNWICK_BUTTON_HEIGHT = 40;
// The life counter sits left of the pause button.
constexpr float LIFE_COUNTER_X = VIEW_HALF_WIDTH - 96;
// Glyphs hang from the text's line: raise it so that the digits are centred on the icon.
constexpr float GLYPH_RISE = 5;

float viewHalfHeight(World& world) {
    const auto* platform = world.service<engine::Platform>();
    if (!platform || platform->screenWidth() <= 0) {
        return engine::Camera::DEFAULT_HALF_HEIGHT;
    }
    return VIEW_HALF_WIDTH * static_cast<float>(platform->screenHeight()) /
           static_cast<float>(platform->screenWidth());
}

// A counter of the display: an icon with its number to the right.
engine::Ref<TextComponent> addCounter(World& world, GameObject& camera, const char* name,
                                      const char* icon, engine::Vec3 at,
                                      engine::ObjectRef& holder) {
    GameObject* counter = world.create(name, &camera);
    counter->setLocalPosition(at);
    addSprite(*counter, icon);
    holder = counter;
    GameObject* label = world.create("text", counter);
    label->setLocalPosition({COUNTER_TEXT_GAP, GLYPH_RISE, 0});
    label->addComponent<engine::SpriteRenderer>();
    auto* text = label->addComponent<TextComponent>();
    text->numberSprites = spriteListNamed(world, "font_counter");
    text->align = TextComponent::ALIGN::LEFT;
    return text;
}

engine::Ref<SimpleButton> addButton(World& world, GameObject& camera, const char* name,
                                    const std::string& picture, engine::Vec3 at) {
    GameObject* object = world.create(name, &camera);
    object->setLocalPosition(at);
    auto* renderer = addSprite(*object, picture + "_up");
    object->addComponent<engine::BoxCollider>(engine::Vec2{34, 34});
    auto* button = object->addComponent<SimpleButton>();
    button->spriteUp = renderer->sprite;
    button->spriteDown = spriteNamed(world, picture + "_down");
    return button;
}

void buildGameScene(World& world) {
    float halfHeight = viewHalfHeight(world);
    GameObject* cameraObject = world.create("Main Camera");
    cameraObject->setTag("MainCamera");
    // Over the start of the level until the camera takes its place on the first fixed step.
    cameraObject->setPosition({VIEW_HALF_WIDTH, 0, CAMERA_DEPTH});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->halfHeight = halfHeight;
    camera->backgroundColor = SKY;

    // A run started straight into the game (a replay, the level checker) has had no title screen
    // to create the sound manager; a second one is dropped again by the manager itself.
    SoundManager::create(world);

    GameObject* controllerObject = world.create("game controller");
    auto* controller = controllerObject->addComponent<GameController>();
    configureGameController(*controller, world);

    float top = halfHeight - HUD_MARGIN_TOP;
    controller->coinText =
        addCounter(world, *cameraObject, "coin counter", "coin",
                   {-VIEW_HALF_WIDTH + HUD_MARGIN_SIDE, top, HUD_DEPTH}, controller->coinCounter);
    controller->lifeText = addCounter(world, *cameraObject, "life counter", "life",
                                      {LIFE_COUNTER_X, top, HUD_DEPTH}, controller->lifeCounter);
    controller->cogButton = addButton(world, *cameraObject, "cog button", "button_cog",
                                      {VIEW_HALF_WIDTH - HUD_MARGIN_SIDE - 6, top - 4, HUD_DEPTH});
    // Shown on the end screen only, where the camera's pan brings it in.
    controller->tarnwickButton =
        addButton(world, *cameraObject, "tarnwick button", "button_tarnwick",
                  {0, -halfHeight + TARNWICK_BUTTON_HEIGHT, HUD_DEPTH});

    addGameCamera(world, *cameraObject);
    // After the camera's behaviour, so that the street moves by where the camera has just gone.
    controller->dangerSignal = addEndlessDecoration(world, *cameraObject);
    GameSceneFrontend frontend = addGameSceneFrontend(world, *cameraObject);
    controller->pauseMenu = frontend.pauseMenu;
    controller->tryAgainPopup = frontend.tryAgainPopup;
    controller->outOfLivesPopup = frontend.outOfLivesPopup;
    controller->continuePopup = frontend.continuePopup;
    controller->tutorialAnimation = frontend.tutorialAnimation;
}

} // namespace

void configureGameController(GameController& controller, World& world) {
    controller.flying_enemy_pref = "flying_enemy_pref";
    controller.walker_pref = "walker_pref";
    controller.character_new_pref = CHARACTER_TEMPLATE;
    controller.coin_pref = "coin_pref";
    controller.life_pref = "life_pref";
    controller.shadows_pref = shadowTemplateNames();
    controller.prefabs = levelPrefabNames();
    controller.backgroundCrackSprites = spriteListNamed(world, "background_crack");
    controller.backgroundDecalSprites = spriteListNamed(world, "background_decal");
    controller.backgroundDecoSprites = spriteListNamed(world, "background_deco");
    controller.tile_background_pref = "tile_background_pref";
    controller.platformNumber_pref = "platformNumber_pref";
    controller.wallCoverBackground_pref = "wallCoverBackground_pref";
    controller.endScreenMenu_pref = "endScreenMenu_pref";
}

void registerGameContent(World& world) {
    registerLevelTemplates(world);
    world.registerScene("game", buildGameScene);
    if (auto* report = world.service<engine::StateReport>()) {
        report->addProvider([](engine::JsonObject& state) {
            if (const GlobalSettings* settings = GlobalSettings::instance) {
                state.set("totalCoins", settings->totalCoins);
                state.set("totalLives", settings->totalLives);
                state.set("lastScore", settings->lastScore);
            }
            if (const GameController* controller = GameController::instance) {
                state.set("levels", controller->levels.size());
                state.set("backgrounds", controller->backgrounds.size());
                state.set("tileGroups", controller->tileGroups.size());
            }
        });
    }
}

} // namespace skyhop

// The layout of the "level selection" scene: the level row with the counters and buttons around
// it, and the character selection 710 units above, both under one camera that pans between them.

#include "audio/sound_manager.h"
#include "content/character_select_templates.h"
#include "content/popup_templates.h"
#include "content/selection_parts.h"
#include "content/selection_scenes.h"
#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/character_select.h"
#include "frontend/level_selection.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/scroller.h"
#include "frontend/ui_sorting_layer.h"
#include "services/video_ad_reward.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <string>

namespace skyhop {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;

// Distance from the view's top edge to the row of counters: with a half height of 284 they sit at
// y = 270. The view's height depends on the screen, so edge positions are worked out from the half
// height and not written as fixed numbers.
constexpr float HUD_MARGIN_TOP = 14;
constexpr float HUD_MARGIN_SIDE = 14;
constexpr float HUD_DEPTH = -1;
// The counters' numbers start this far right of their icon. The life icon at x = 76 puts its
// number at 88, which leaves 52 units before the cog at 140.
constexpr float COUNTER_TEXT_GAP = 12;
constexpr float ROW_HEIGHT = 30;
constexpr float SCENERY_DEPTH = 20;

// A level button from its picture: the number, the coins of the level, the lock and the marker
// of the extreme levels, found by their tags.
GameObject* buildLevelButton(World& world, const char* name, const std::string& picture) {
    // The three level button templates share this builder, so they differ in object name and
    // pictures but agree in layout and tags.
    GameObject* root = world.create(name);
    auto* renderer = addSprite(*root, picture + "_up");
    renderer->sortingLayer = UI_SORTING_LAYER;
    // The size is fixed and does not follow the picture, so swapping between the normal, selected
    // and extreme button leaves the collider unchanged.
    root->addComponent<engine::BoxCollider>(engine::Vec2{54, 54});
    auto* button = root->addComponent<SimpleButton>();
    button->spriteUp = renderer->sprite;
    button->spriteDown = spriteNamed(world, picture + "_down");

    // Small negative depths bring the parts in front of the button face. The lock lies nearest at
    // -0.2, so it covers both the number and the coins when shown.
    TextComponent* number = addSelectionText(world, root, "number", "font_big", {1, 16, -0.1f});
    number->gameObject().setTag("level number");
    TextComponent* coins = addSelectionText(world, root, "coins", "font_counter", {1, -12, -0.1f});
    coins->gameObject().setTag("level coin number");
    GameObject* lock = addSelectionSprite(world, root, "lock", "level_lock", {0, 0, -0.2f}, 3);
    lock->setTag("level lock");
    // A new button looks unlocked: whoever creates it has to switch the lock on. The extreme
    // marker below is left active and needs the opposite care.
    lock->setActive(false);
    GameObject* extreme =
        addSelectionSprite(world, root, "extreme", "level_extreme_marker", {19, 19, -0.1f}, 3);
    extreme->setTag("extreme");
    return root;
}

TextComponent* addCounter(World& world, GameObject& camera, const char* name, const char* icon,
                          Vec3 at) {
    // The icon is a child of the camera, so the counter stays in place on the screen while the
    // camera pans to the character selection.
    GameObject* counter = addSelectionSprite(world, &camera, name, icon, at, 2);
    TextComponent* text =
        addSelectionText(world, counter, "text", "font_counter", {COUNTER_TEXT_GAP, 4, 0}, false);
    return text;
}

void buildLevelSelection(World& world) {
    SoundManager::create(world);
    float halfHeight = selectionViewHalfHeight(world);
    GameObject* camera = addSelectionCamera(world, {0, 0});

    // The scenery belongs to the world and not to the camera, so it slides out of view during the
    // pan. The skyline is measured from the bottom edge: a half height of 284 gives y = -108.
    GameObject* scenery = world.create("scenery");
    addSelectionSprite(world, scenery, "sky", "far_background", {0, 0, SCENERY_DEPTH + 2}, -10);
    addSelectionSprite(world, scenery, "skyline", "city_skape",
                       {-240, -halfHeight + 176, SCENERY_DEPTH}, -9);

    GameObject* controllerObject = world.create("level selection");
    auto* selection = controllerObject->addComponent<LevelSelection>();
    // These strings must match the names in registerLevelSelectionScene exactly, because the
    // buttons are looked up by template name.
    selection->levelButton_pref = "levelButton_pref";
    selection->levelButtonSelected_pref = "levelButtonSelected_pref";
    selection->levelButtonExtreme_pref = "levelButtonExtreme_pref";
    selection->unlockingSprites = spriteListNamed(world, "level_unlock");

    float top = halfHeight - HUD_MARGIN_TOP;
    selection->coinText = addCounter(world, *camera, "coin counter", "hud_coin",
                                     {-160 + HUD_MARGIN_SIDE, top, HUD_DEPTH});
    selection->lifeText = addCounter(world, *camera, "life counter", "hud_life",
                                     {160 - HUD_MARGIN_SIDE - 70, top, HUD_DEPTH});
    selection->cogButton = addSelectionButton(world, camera, "cog button", "button_cog",
                                              {160 - HUD_MARGIN_SIDE - 6, top - 4, HUD_DEPTH});

    GameObject* screen = world.create("levels");
    TextComponent* title = addSelectionText(world, screen, "title", "font_big", {0, 120, 0});
    title->setStringValue("LEVELS");
    // The row is left empty here. The selection gets its scroller and the button templates, and no
    // level button is created by this builder.
    GameObject* row = world.create("row", screen);
    row->setLocalPosition({0, ROW_HEIGHT, 0});
    selection->scroller = row->addComponent<Scroller>();

    selection->endlessButton =
        addSelectionButton(world, screen, "endless button", "button_endless", {-40, -70, 0});
    SimpleButton* character =
        addSelectionButton(world, screen, "character button", "button_character", {40, -70, 0});
    selection->characterButton = character;
    // As a child of the character button the mark moves with it. Its height comes from
    // LevelSelection, so both places agree on the resting position.
    GameObject* exclamation =
        addSelectionSprite(world, &character->gameObject(), "new character", "exclamation",
                           {0, LevelSelection::EXCLAMATION_HEIGHT, -0.1f}, 5);
    selection->newEffects = {exclamation};
    selection->tarnwickButton =
        addSelectionButton(world, screen, "tarnwick button", "button_tarnwick",
                           {-160 + HUD_MARGIN_SIDE + 14, -halfHeight + 30, 0});
    selection->gameServicesButton =
        &addSelectionButton(world, screen, "sign in button", "button_sign_in",
                            {160 - HUD_MARGIN_SIDE - 14, -halfHeight + 30, 0})
             ->gameObject();

    // With no parent, the character selection stands in the world at the pan height. Using
    // LevelSelection's own constant keeps it where the camera arrives.
    CharacterSelect* select =
        buildCharacterSelect(world, nullptr, {0, LevelSelection::PAN_HEIGHT, 0});
    // The two screens refer to each other, so both links have to be set once both exist.
    select->levelSelectScreen = selection;
    selection->characterSelect = select;

    engine::Ref<OutOfLivesPopup> popup = addOutOfLivesPopup(world, *camera);
    if (OutOfLivesPopup* outOfLives = popup.get()) {
        // The callbacks capture a Ref and test it, so a call made after the selection is gone
        // yields 0 or does nothing.
        engine::Ref<LevelSelection> link = selection;
        outOfLives->levelSelection.owner = controllerObject;
        outOfLives->levelSelection.attemptedLevelSelection = [link] {
            return link ? link->attemptedLevelSelection : 0;
        };
        outOfLives->levelSelection.showTotals = [link] {
            if (link) {
                link->showTotals();
            }
        };
    }
    selection->outOfLivesPopup = popup;
    // A video watched for lives from this screen's popup shows the new total and closes it.
    engine::Ref<LevelSelection> owner = selection;
    // This hook is static and outlives the scene. Each build of the scene replaces it, and the
    // captured Refs keep a late video reward from touching destroyed objects.
    VideoAdReward::levelSelection.owner = controllerObject;
    VideoAdReward::levelSelection.livesAdded = [owner, popup] {
        if (owner) {
            owner->showTotals();
        }
        // The popup is checked separately from the selection, so either one may be missing without
        // stopping the other's update.
        if (OutOfLivesPopup* outOfLives = popup.get()) {
            outOfLives->close();
        }
    };
    addTransition(world, *camera);
}

} // namespace

// Registering stores the builders under their names; this has to happen before the scene is
// loaded, since the scene refers to its buttons by those names.
void registerLevelSelectionScene(World& world) {
    world.registerTemplate("levelButton_pref", [](World& w) {
        return buildLevelButton(w, "level button", "level_button");
    });
    world.registerTemplate("levelButtonSelected_pref", [](World& w) {
        return buildLevelButton(w, "selected level button", "level_button_selected");
    });
    world.registerTemplate("levelButtonExtreme_pref", [](World& w) {
        return buildLevelButton(w, "extreme level button", "level_button_extreme");
    });
    world.registerScene("level selection", buildLevelSelection);
}

void registerSelectionScenes(World& world) {
    registerCharacterSelectTemplates(world);
    registerLevelSelectionScene(world);
    registerEndScreenTemplates(world);
    registerEndingScene(world);
}

} // namespace skyhop

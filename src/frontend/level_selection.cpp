/*
 * Runs the level selection: a scrolling row of level buttons, the coin and life totals, and the
 * ways to endless play, the character selection and the title. Starting makes sure the progress
 * store exists, then builds the row from it; a button's place in the list is its level index,
 * which the press handling relies on. If a level has just been unlocked, building its button also
 * starts the lock animation, which the fixed steps play and finish. Frame updates read the
 * presses, and the choice of level is stored and saved before the game scene is loaded.
 */
#include "frontend/level_selection.h"

#include "audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/character_select.h"
#include "frontend/exclamation_bob.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/progress_store_access.h"
#include "frontend/scroller.h"
#include "frontend/selection_navigation.h"
#include "frontend/ui_sorting_layer.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace skyhop {
namespace {

constexpr const char* ENDLESS_MODE_KEY = "endless mode";
constexpr const char* LEVEL_SELECTED_KEY = "level selected";
constexpr const char* GAME_SCENE = "game";
constexpr const char* TITLE_SCENE = "title screen";

constexpr const char* TAG_LEVEL_NUMBER = "level number";
constexpr const char* TAG_COIN_NUMBER = "level coin number";
constexpr const char* TAG_LOCK = "level lock";
constexpr const char* TAG_EXTREME = "extreme";

constexpr float SCROLLER_LEFT = -115;
constexpr float SCROLLER_RIGHT = 183;
constexpr float TOUCH_BAND_HEIGHT = 144;
// The selected level rests this far right of the left limit.
constexpr float SELECTED_OFFSET = 90;
constexpr int BUTTON_ORDER = 1;

// The object and every descendant, depth first.
void collectTree(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    // A parent comes before its children, and inactive parts are not filtered out here.
    out.push_back(&object);
    for (engine::GameObject* child : object.childObjects()) {
        collectTree(*child, out);
    }
}

} // namespace

LevelSelection* LevelSelection::instance = nullptr;
// Index of a level whose unlocking is still to be shown, 0 for none. Being static, it outlives any
// one instance of this screen. Level 0 can therefore not be announced this way.
int LevelSelection::levelUnlocking = 0;

LevelSelection::~LevelSelection() {
    // A newer screen may already have put itself here, so only the own entry is cleared.
    if (instance == this) {
        instance = nullptr;
    }
}

void LevelSelection::awake() {
    instance = this;
}

// The store has to be ensured before the buttons are made, because their creation uses the global
// settings without a null check.
void LevelSelection::start() {
    instance = this;
    world().time().timeScale = TIME_SCALE;
    ensureProgressStore(world());
    if (engine::GameObject* signIn = gameServicesButton.get()) {
        signIn->setActive(false);
    }
    createButtons();
    showTotals();
    if (!newEffects.empty() && newEffects[0]) {
        const CharacterSelect* select = characterSelect.get();
        bool announce = select && select->checkForNewCharacterAvailable();
        newEffects[0]->setActive(announce);
        if (announce && SoundManager::instance) {
            SoundManager::instance->playSound("new_character", SOUND_VOLUME);
        }
    }
    if (SoundManager::instance) {
        SoundManager::instance->playMusic("skyhop_title", 1, 0);
    }
}

void LevelSelection::showTotals() {
    const GlobalSettings* store = GlobalSettings::instance;
    if (!store) {
        return;
    }
    if (TextComponent* coins = coinText.get()) {
        coins->setStringValue(std::to_string(store->totalCoins));
    }
    if (TextComponent* lives = lifeText.get()) {
        lives->setStringValue(std::to_string(store->totalLives));
    }
}

void LevelSelection::createButtons() {
    const GlobalSettings& store = *GlobalSettings::instance;
    // The extreme levels join the row only once the first of them is unlocked; until then their
    // buttons are not created at all.
    int count = store.getLevelUnlocked(FIRST_EXTREME_LEVEL)
                    ? GlobalSettings::TOTAL_LEVELS_PLUS_EXTREME
                    : GlobalSettings::TOTAL_LEVELS;
    Scroller* row = scroller.get();
    for (int i = 0; i < count; ++i) {
        // The selected look comes first, so a selected extreme level gets the selected prefab and
        // not the extreme one.
        const std::string& name = i == store.levelSelected  ? levelButtonSelected_pref
                                  : i < FIRST_EXTREME_LEVEL ? levelButton_pref
                                                            : levelButtonExtreme_pref;
        engine::GameObject* button = row ? world().instantiate(name, &row->gameObject()) : nullptr;
        // A button that could not be made still adds an empty entry. Leaving it out would shift
        // all later buttons and start the wrong level on a press.
        buttons.emplace_back(button ? button->getComponent<SimpleButton>() : nullptr);
        if (button) {
            setUpButton(*button, i);
        }
    }
    if (row) {
        row->setLimits(SCROLLER_LEFT, SCROLLER_RIGHT, count, BUTTON_SPACING, TOUCH_BAND_HEIGHT,
                       false, false);
        // Comes after the limits and brings the level selected last into view.
        row->setPosition(store.levelSelected, SELECTED_OFFSET);
    }
}

// Places the button by its index, then goes through its whole tree and fills in each part by its
// tag. Parts with other tags are left as the prefab has them.
void LevelSelection::setUpButton(engine::GameObject& button, int index) {
    const GlobalSettings& store = *GlobalSettings::instance;
    button.setLocalPosition({BUTTON_SPACING * static_cast<float>(index), 0, 0});
    if (auto* renderer = button.getComponent<engine::SpriteRenderer>()) {
        renderer->sortingLayer = UI_SORTING_LAYER;
        renderer->orderInLayer = BUTTON_ORDER;
    }
    auto* simple = button.getComponent<SimpleButton>();
    bool unlocked = store.getLevelUnlocked(index);
    std::vector<engine::GameObject*> parts;
    collectTree(button, parts);
    for (engine::GameObject* partPointer : parts) {
        engine::GameObject& part = *partPointer;
        const std::string& tag = part.tag();
        if (tag == TAG_EXTREME) {
            // The extreme mark is switched off on normal levels and left alone on the others.
            if (index <= GlobalSettings::TOTAL_LEVELS - 1) {
                part.setActive(false);
            }
        } else if (tag == TAG_LEVEL_NUMBER) {
            if (auto* text = part.getComponent<TextComponent>()) {
                // Indices start at 0 and the labels at 1, so index 4 reads 5.
                text->setStringValue(std::to_string(index + 1));
            }
        } else if (tag == TAG_COIN_NUMBER) {
            if (auto* text = part.getComponent<TextComponent>()) {
                // With 3 of 10 coins collected the text is A3/10.
                text->setStringValue("A" + std::to_string(store.getCoinsCollectedInLevel(index)) +
                                     "/" + std::to_string(store.getTotalCoinsInLevel(index)));
            }
        } else if (tag == TAG_LOCK) {
            // A level that has just been unlocked still shows its lock and refuses presses until
            // the animation has run. The part and the button are remembered for the fixed steps,
            // and timer 1 starts them. Other unlocked levels take neither branch, so their lock
            // stays in the prefab's state.
            if (unlocked && levelUnlocking > 0 && index == levelUnlocking) {
                part.setActive(true);
                if (simple) {
                    simple->setClickable(false);
                }
                unlockingTimer = 1;
                unlockingObj = &part;
                unlockingButton = simple;
            } else if (!unlocked) {
                part.setActive(true);
                if (simple) {
                    simple->setClickable(false);
                }
            }
        }
    }
}

void LevelSelection::fixedUpdate() {
    unlockingStep();
    panStep();
    for (std::size_t k = 0; k < newEffects.size() && k < exclamationTimer.size(); ++k) {
        engine::GameObject* exclamation = newEffects[k].get();
        if (exclamation && exclamation->activeInHierarchy()) {
            bobExclamation(*exclamation, exclamationTimer[k], exclamationPauseTimer[k],
                           exclamBobCount[k], EXCLAMATION_HEIGHT);
        }
    }
}

// Advances the lock animation by one step; timer 0 means that none is running. The parts are
// looked up through references on each step, so the timer runs to its end even if the lock or its
// button is gone.
void LevelSelection::unlockingStep() {
    if (unlockingTimer <= 0) {
        return;
    }
    int t = unlockingTimer;
    if (t >= UNLOCK_FIRST_FRAME_STEP) {
        // The first frame step shows picture 0, the next one picture 1, and so on. Once the
        // pictures run out, the last one stays.
        std::size_t frame = static_cast<std::size_t>(t - UNLOCK_FIRST_FRAME_STEP);
        engine::GameObject* lock = unlockingObj.get();
        auto* renderer = lock ? lock->getComponent<engine::SpriteRenderer>() : nullptr;
        if (renderer && frame < unlockingSprites.size()) {
            renderer->sprite = unlockingSprites[frame];
        }
    }
    unlockingTimer = t + 1;
    if (t == UNLOCK_SOUND_STEP && SoundManager::instance) {
        SoundManager::instance->playSound("level_unlock", SOUND_VOLUME);
    }
    // This tests the timer after its increase, while the sound test above uses the value before
    // it. Clearing the static index as well keeps the animation from playing again on the next
    // visit, and only now does the level accept presses.
    if (unlockingTimer == UNLOCK_END) {
        unlockingTimer = 0;
        levelUnlocking = 0;
        if (SimpleButton* button = unlockingButton.get()) {
            button->setClickable(true);
        }
    }
}

// Carries out the pan begun by the character button. The flag set at its end makes the back key
// pan back instead of leaving for the title.
void LevelSelection::panStep() {
    if (panning && panUpToCharacterSelect(world(), cameraYTarget, characterSelect.get())) {
        panning = false;
        onCharacterSelect = true;
    }
}

void LevelSelection::panCameraToCharacterSelect() {
    const CharacterSelect* select = characterSelect.get();
    // One pan at a time, whichever screen began it: the target is the current camera height plus a
    // fixed distance, so starting in mid-pan would overshoot.
    if (panning || (select && select->panning)) {
        return;
    }
    const engine::Camera* camera = findMainCamera(world());
    if (!camera) {
        return;
    }
    panning = true;
    cameraYTarget = camera->gameObject().position().y + PAN_HEIGHT;
}

bool LevelSelection::outOfLivesOpen() const {
    const engine::GameObject* popup = outOfLivesPopup.object();
    return popup && popup->activeInHierarchy();
}

// Without lives nothing is stored and no scene is loaded; the wanted level is noted and the popup
// opens. Otherwise the choice goes both into the running store and into the saved settings, ahead
// of the scene change.
void LevelSelection::startLevel(int index) {
    GlobalSettings& store = *GlobalSettings::instance;
    if (store.totalLives <= 0) {
        attemptedLevelSelection = index;
        if (OutOfLivesPopup* popup = outOfLivesPopup.get()) {
            popup->open(true);
        }
        return;
    }
    store.endlessMode = false;
    store.levelSelected = index;
    if (auto* settings = world().service<engine::SettingsStore>()) {
        settings->setInt(ENDLESS_MODE_KEY, 0);
        settings->setInt(LEVEL_SELECTED_KEY, index);
        settings->save();
    }
    fadeToScene(world(), GAME_SCENE);
}

void LevelSelection::update() {
    // While the popup is open it has the input to itself: no button of this screen reacts, and
    // neither does the back key.
    if (outOfLivesOpen() || !GlobalSettings::instance) {
        return;
    }
    GlobalSettings& store = *GlobalSettings::instance;
    const Scroller* row = scroller.get();
    // A drag along the row can begin or end on a button, so presses do not count as a choice once
    // the row has scrolled.
    if (!row || !row->hasScrolled) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const SimpleButton* button = buttons[i].get();
            if (button && button->pressed) {
                startLevel(static_cast<int>(i));
                // One level per frame, the lowest index if several buttons report a press.
                break;
            }
        }
    }
    // Endless play starts without looking at the lives and leaves the selected level as it was.
    if (endlessButton && endlessButton->pressed) {
        store.endlessMode = true;
        if (auto* settings = world().service<engine::SettingsStore>()) {
            settings->setInt(ENDLESS_MODE_KEY, 1);
            settings->save();
        }
        fadeToScene(world(), GAME_SCENE);
    }
    if (characterButton && characterButton->pressed) {
        panCameraToCharacterSelect();
    }
    if (cogButton && cogButton->pressed) {
        loadSceneDirectly(world(), TITLE_SCENE, false);
    }
    if (tarnwickButton && tarnwickButton->pressed) {
        GameServices::OpenMoreTarnwick();
    }
    const auto* input = world().service<engine::Input>();
    if (input && input->backKeyDown()) {
        if (onCharacterSelect) {
            if (CharacterSelect* select = characterSelect.get()) {
                select->panCameraToEndScreen();
            }
        } else {
            loadSceneDirectly(world(), TITLE_SCENE, false);
        }
    }
}

} // namespace skyhop

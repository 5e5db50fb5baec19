/*
 * Runs the character row: start() builds one figure per index, and the scroller's position decides
 * which of them is the candidate. fixedUpdate() notices a change of candidate and has
 * updateElement() refresh the labels and buttons, whose presses update() then handles. Selecting
 * stores the index and starts a camera pan that fixedUpdate() carries out; unlocking pays coins
 * and starts a star burst that it animates. The character index ties together the names, prices,
 * sprites and figures, so their orders must agree.
 */
#include "frontend/character_select.h"

#include "audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/end_screen.h"
#include "frontend/level_selection.h"
#include "frontend/progress_store_access.h"
#include "frontend/scroller.h"
#include "frontend/selection_navigation.h"
#include "frontend/ui_character.h"
#include "play/game_controller.h"
#include "services/achievements.h"
#include "services/character_names.h"
#include "services/global_settings.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace skyhop {
namespace {

constexpr const char* CHARACTER_SELECTED_KEY = "character selected";
constexpr float SCROLLER_LIMIT = 4;
constexpr float TOUCH_BAND_HEIGHT = 196;
constexpr float FLOOR_WIDTH_FACTOR = 80;
constexpr float PAN_DIVISOR = 10;
// The pan moves down by at least this much each fixed step; negative because down is smaller y.
constexpr float PAN_MIN_STEP = -3;
// Figures this far beyond either edge of the view are switched off.
constexpr float CULL_MARGIN = 15;
constexpr float STAR_HEIGHT = 12;
// Twelve of these steps make 6.283 radians, so STAR_COUNT stars fill one full circle. Change the
// two together.
constexpr float STAR_ANGLE_STEP = 0.5235988f;

std::string upperCase(std::string text) {
    for (char& c : text) {
        // toupper() is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Gives nullptr for an index outside the list, so sprite lists may be shorter than the row of
// characters.
const engine::Sprite* entry(const std::vector<const engine::Sprite*>& list, int index) {
    std::size_t i = static_cast<std::size_t>(index);
    return index >= 0 && i < list.size() ? list[i] : nullptr;
}

} // namespace

const std::array<const char*, CharacterSelect::TOTAL_CHARACTERS>& CharacterSelect::characterNames =
    CHARACTER_NAMES;

// These strings are looked up as unlock keys, while unlock() stores under characterNames, so each
// must be spelled exactly as it is there.
const std::array<const char*, 11> CharacterSelect::tarnwickCharacters{
    "marlo",       "blue shade", "cannon cube", "quill",   "duke alden", "mystic",
    "alarm droid", "long pup",   "raider olaf", "croaker", "tin knight"};

const std::array<int, CharacterSelect::TOTAL_CHARACTERS> CharacterSelect::characterCost{
    0,   20,  50,  50,  60,  60,  60,  65,  70,  70,  75,  75,  80,  80,
    85,  85,  90,  100, 100, 100, 110, 120, 120, 150, 150, 200, 250, 300,
    320, 400, 400, 400, 420, 430, 450, 480, 500, 510, 550, 600};

void CharacterSelect::start() {
    GlobalSettings& store = ensureProgressStore(world());
    Scroller* row = scroller.get();
    for (int i = 0; i < TOTAL_CHARACTERS; ++i) {
        engine::GameObject* figure =
            row ? world().instantiate(character_pref, &row->gameObject()) : nullptr;
        // Added even when no figure was made: a skipped entry would shift the later ones away from
        // their character index.
        characters.emplace_back(figure);
        if (!figure) {
            continue;
        }
        float fi = static_cast<float>(i);
        // The cosine spreads the starting heights between 10 and 30, so neighbours do not begin
        // level with each other.
        figure->setLocalPosition({FIGURE_SPACING * fi, 20 + 10 * std::cos(1.5f * fi), 0});
        auto* preview = figure->getComponent<UICharacter>();
        if (!preview) {
            continue;
        }
        const engine::Sprite* normal = entry(store.characterNormalSprites, i);
        const engine::Sprite* lockedNormal = entry(characterLockedNormalSprites, i);
        // A character without a body sprite borrows the first one's. The locked body is swapped
        // along with it, so both looks show the same figure.
        if (!normal) {
            normal = entry(store.characterNormalSprites, 0);
            lockedNormal = entry(characterLockedNormalSprites, 0);
        }
        preview->setSprites(normal, entry(store.characterLimbSprites, i), lockedNormal,
                            entry(characterLockedLimbSprites, i));
        bool owned = store.getCharacterUnlocked(characterNames[static_cast<std::size_t>(i)]);
        preview->setLockedLook(!owned);
        preview->unlocked = owned;
    }

    if (row) {
        row->setLimits(SCROLLER_LIMIT, SCROLLER_LIMIT, TOTAL_CHARACTERS - 1, FIGURE_SPACING,
                       TOUCH_BAND_HEIGHT, true, true);
    }
    indexCharacterSelected = store.characterSelected;
    if (row) {
        row->setPosition(indexCharacterSelected, 0);
    }
    if (engine::BoxCollider* floor = floorCollider.get()) {
        engine::GameObject& object = floor->gameObject();
        engine::Vec2 scale = object.localScale();
        // The figures stretch over 39 * 65 = 2535 units, so the floor is widened under them; its
        // height stays as it was.
        object.setLocalScale({scale.x * FLOOR_WIDTH_FACTOR, scale.y});
    }
    if (engine::GameObject* price = characterCostText.object()) {
        price->setActive(false);
    }
    updateElement();
}

int CharacterSelect::candidate() const {
    const Scroller* row = scroller.get();
    // Without a scroller the last known index stays the candidate. The clamp lets callers index
    // the name and price arrays unchecked.
    int c = row ? row->getSelectedElement(Scroller::SENTINEL) : indexCharacterSelected;
    return std::clamp(c, 0, TOTAL_CHARACTERS - 1);
}

void CharacterSelect::updateElement() {
    int c = candidate();
    std::size_t index = static_cast<std::size_t>(c);
    if (TextComponent* name = characterName.get()) {
        name->setStringValue(upperCase(characterNames[index]));
    }
    if (TextComponent* price = characterCostText.get()) {
        price->setStringValue("A" + std::to_string(characterCost[index]));
    }
    const GlobalSettings* store = GlobalSettings::instance;
    // With no store the candidate counts as locked, so the price and the unlock button are shown.
    bool owned = store && store->getCharacterUnlocked(characterNames[index]);
    if (engine::GameObject* price = characterCostText.object()) {
        price->setActive(!owned);
    }
    if (SimpleButton* button = unlockButton.get()) {
        button->setActive(!owned);
    }
    if (SimpleButton* button = selectButton.get()) {
        button->setActive(owned);
    }
}

bool CharacterSelect::checkForNewCharacterAvailable() const {
    const GlobalSettings* store = GlobalSettings::instance;
    if (!store) {
        return false;
    }
    for (int i = 0; i < TOTAL_CHARACTERS; ++i) {
        std::size_t index = static_cast<std::size_t>(i);
        // A price equal to the coins owned is enough, as in update(): with 50 coins a locked
        // character costing 50 counts.
        if (!store->getCharacterUnlocked(characterNames[index]) &&
            characterCost[index] <= store->totalCoins) {
            return true;
        }
    }
    return false;
}

bool CharacterSelect::screenBelowPanning() const {
    if (const EndScreen* screen = endScreen.get()) {
        return screen->panning;
    }
    if (const LevelSelection* screen = levelSelectScreen.get()) {
        return screen->panning;
    }
    return false;
}

void CharacterSelect::panCameraToEndScreen() {
    // The target is measured from the camera's present height, so starting again in mid-pan would
    // aim too low. A pan of the screen below would move the height it is measured from, too.
    if (panning || screenBelowPanning()) {
        return;
    }
    const engine::Camera* camera = findMainCamera(world());
    if (!camera) {
        return;
    }
    float y = camera->gameObject().position().y;
    if (EndScreen* screen = endScreen.get()) {
        cameraYTarget = y - PAN_HEIGHT_END_SCREEN;
        screen->replacingCharacterTimer = 1;
    } else {
        cameraYTarget = y - PAN_HEIGHT_LEVEL_SELECTION;
    }
    panning = true;
}

void CharacterSelect::fixedUpdate() {
    engine::Camera* camera = findMainCamera(world());
    if (panning && camera) {
        engine::GameObject& cameraObject = camera->gameObject();
        engine::Vec3 p = cameraObject.position();
        // Each step covers a tenth of what is left, but at least 3 units: 670 units to go gives a
        // step of 67, and from 30 units on the steps stay at 3. Without that minimum the camera
        // would creep ever slower towards the target.
        p.y += std::min((cameraYTarget - p.y) / PAN_DIVISOR, PAN_MIN_STEP);
        // The last step of 3 can overshoot, so the camera is put exactly on the target. Only now
        // does the screen below learn that the character selection is over.
        if (p.y <= cameraYTarget) {
            p.y = cameraYTarget;
            panning = false;
            if (EndScreen* screen = endScreen.get()) {
                screen->onCharacterSelect = false;
                traceScreen(world(), "end screen");
            } else if (LevelSelection* screen = levelSelectScreen.get()) {
                screen->onCharacterSelect = false;
                traceScreen(world(), "level selection");
            }
        }
        cameraObject.setPosition(p);
    }

    if (camera) {
        float halfWidth = camera->halfWidth();
        float cameraX = camera->gameObject().position().x;
        for (const engine::ObjectRef& ref : characters) {
            if (engine::GameObject* figure = ref.get()) {
                // Distance is taken sideways only, so the pan does not switch figures off. An
                // inactive figure is still in the list and is switched on again once it scrolls
                // back into range.
                bool visible = std::fabs(figure->position().x - cameraX) <= halfWidth + CULL_MARGIN;
                if (figure->activeSelf() != visible) {
                    figure->setActive(visible);
                }
            }
        }
    }

    int c = candidate();
    // Labels and buttons are redone only when another figure becomes the candidate. A change of
    // ownership does not show here, which is why update() calls updateElement() itself after an
    // unlock.
    if (c != indexCharacterSelected) {
        indexCharacterSelected = c;
        updateElement();
    }

    // Zero means no burst; 1 to STAR_FRAMES show sprites 0 to 23, one per fixed step. After the
    // last one the list is emptied, so these stars are not animated again. An unlock during a
    // burst sets the count back to 1, and the stars still listed start over with the new ones.
    if (unlockingTimer > 0) {
        const engine::Sprite* frame = entry(starSprites, unlockingTimer - 1);
        for (const engine::ObjectRef& ref : stars) {
            if (engine::GameObject* star = ref.get()) {
                if (auto* renderer = star->getComponent<engine::SpriteRenderer>()) {
                    renderer->sprite = frame;
                }
            }
        }
        if (unlockingTimer == STAR_FRAMES) {
            unlockingTimer = 0;
            stars.clear();
        } else {
            ++unlockingTimer;
        }
    }
}

void CharacterSelect::update() {
    GlobalSettings* store = GlobalSettings::instance;
    if (SimpleButton* button = selectButton.get(); button && button->pressed && store) {
        int c = candidate();
        store->characterSelected = c;
        // Saved at once, so the choice does not depend on a later save. The store already holds it
        // for this run even when there is no settings service.
        if (auto* settings = world().service<engine::SettingsStore>()) {
            settings->setInt(CHARACTER_SELECTED_KEY, c);
            settings->save();
        }
        panCameraToEndScreen();
    }
    SimpleButton* button = unlockButton.get();
    if (!button || !button->pressed || !store) {
        return;
    }
    int c = candidate();
    int price = characterCost[static_cast<std::size_t>(c)];
    if (store->totalCoins < price) {
        return;
    }
    // The unlock must come before updateElement(), which reads the stored ownership to swap the
    // price and unlock button for the select button.
    unlock(c);
    updateElement();
    store->addCoinCollected(-price, false, 0, 0);
    // The coins are shown by the game's own counter while a GameController exists, otherwise by
    // the level selection's text. Both come after the payment, so that they show the reduced
    // total.
    if (GameController* controller = GameController::instance) {
        controller->updateCoinCounter();
    } else if (LevelSelection* screen = levelSelectScreen.get()) {
        if (TextComponent* coins = screen->coinText.get()) {
            coins->setStringValue(std::to_string(store->totalCoins));
        }
    }
    if (EndScreen* screen = endScreen.get()) {
        if (!screen->newEffects.empty() && screen->newEffects[0]) {
            screen->newEffects[0]->setActive(false);
        }
    }
    if (LevelSelection* screen = levelSelectScreen.get()) {
        if (!screen->newEffects.empty() && screen->newEffects[0]) {
            screen->newEffects[0]->setActive(false);
        }
    }
    reportUnlockAchievements();
}

// Needs a live store, which update() has checked, and must follow unlock() so that the new
// character is counted. The second report waits for all TOTAL_CHARACTERS, and the third for each
// name in tarnwickCharacters, whatever numbers the achievement names carry.
void CharacterSelect::reportUnlockAchievements() const {
    const GlobalSettings* store = GlobalSettings::instance;
    Achievements::report(Achievements::SKYHOP_UNLOCK_A_CHARACTER);
    if (store->getTotalCharactersUnlocked() == TOTAL_CHARACTERS) {
        Achievements::report(Achievements::SKYHOP_UNLOCK_30_CHARACTERS);
    }
    bool allGuests =
        std::all_of(tarnwickCharacters.begin(), tarnwickCharacters.end(),
                    [&](const char* name) { return store->getCharacterUnlocked(name); });
    if (allGuests) {
        Achievements::report(Achievements::SKYHOP_UNLOCK_9_CAMEOS);
    }
}

// Expects an index within the names and an existing store. The unlock is recorded and the sound
// played even when the figure is missing; only the preview change and the stars need it.
void CharacterSelect::unlock(int c) {
    std::size_t index = static_cast<std::size_t>(c);
    engine::GameObject* figure = index < characters.size() ? characters[index].get() : nullptr;
    UICharacter* preview = figure ? figure->getComponent<UICharacter>() : nullptr;
    if (preview) {
        preview->unlocked = true;
        preview->setLockedLook(false);
    }
    GlobalSettings::instance->setCharacterUnlocked(characterNames[index]);
    if (SoundManager::instance) {
        SoundManager::instance->playSound("character_unlock", UNLOCK_VOLUME);
    }
    if (figure) {
        engine::Vec3 at = figure->position();
        float angle = 0;
        for (int n = 0; n < STAR_COUNT; ++n) {
            if (engine::GameObject* star = world().instantiate(star_pref)) {
                star->setPosition({at.x, at.y + STAR_HEIGHT, at.z});
                if (auto* rigid = star->getComponent<engine::RigidBody>()) {
                    // Star 0 flies right at (200, 0) and star 3, at 1.571 radians, straight up at
                    // about (0, 200).
                    rigid->setVelocity(
                        {std::cos(angle) * STAR_SPEED, std::sin(angle) * STAR_SPEED});
                }
                stars.emplace_back(star);
            }
            // Advanced even when a star could not be made, so the others keep their directions.
            angle += STAR_ANGLE_STEP;
        }
    }
    unlockingTimer = 1;
}

} // namespace skyhop

/*
 * Runs the screen shown after an endless run. On start it reads the last score from the progress
 * store, raises the saved best score if it was beaten, and fills in the texts, the character
 * preview and the exclamations. Fixed steps then handle what moves or changes by itself: the
 * sign-in buttons, the preview swap, the camera pan and the bobbing. Frame updates handle presses
 * and only begin a pan; the fixed steps carry it out and, on its end, mark the character selection
 * as the current view, which changes what the back key does.
 */
#include "frontend/end_screen.h"

#include "audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "engine/render/camera.h"
#include "frontend/character_select.h"
#include "frontend/exclamation_bob.h"
#include "frontend/progress_store_access.h"
#include "frontend/selection_navigation.h"
#include "frontend/ui_character.h"
#include "services/achievements.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/services_settings.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace skyhop {
namespace {

constexpr const char* GAME_SCENE = "game";
constexpr const char* LEVEL_SELECTION_SCENE = "level selection";
constexpr const char* TITLE_SCENE = "title screen";
constexpr int LAST_LEVEL = GlobalSettings::TOTAL_LEVELS_PLUS_EXTREME - 1;
// The play scene's pan stops exactly on the screen; this only absorbs rounding.
constexpr float REST_TOLERANCE = 0.5f;

// Touches the object only when its state differs, because the fixed step asks for the same state
// again and again.
void setShown(const engine::Ref<SimpleButton>& button, bool shown) {
    if (SimpleButton* b = button.get()) {
        if (b->gameObject().activeSelf() != shown) {
            b->setActive(shown);
        }
    }
}

bool pressed(const engine::Ref<SimpleButton>& button) {
    const SimpleButton* b = button.get();
    return b && b->pressed;
}

const engine::Sprite* entry(const std::vector<const engine::Sprite*>& list, int index) {
    std::size_t i = static_cast<std::size_t>(index);
    // The sign is tested before the element is read: a negative index turns into a huge unsigned
    // number, and both that and an index past the end give a null sprite.
    return index >= 0 && i < list.size() ? list[i] : nullptr;
}

// Reports one achievement at most, the highest one reached: 60 reports the one for 50 and not
// those for 25 and 10. Scores below 10 report nothing.
void reportScoreAchievement(int score) {
    if (score >= 100) {
        Achievements::report(Achievements::SKYHOP_SCORE_100);
    } else if (score >= 50) {
        Achievements::report(Achievements::SKYHOP_SCORE_50);
    } else if (score >= 25) {
        Achievements::report(Achievements::SKYHOP_SCORE_25);
    } else if (score >= 10) {
        Achievements::report(Achievements::SKYHOP_SCORE_10);
    }
}

} // namespace

std::string EndScreen::shareText(int variant, int score, const std::string& webAddress) {
    std::string number = std::to_string(score);
    std::string text = variant == 1 ? "Just got " + number + " at SkyHop! "
                                    : "Can anyone beat " + number + " at SkyHop? ";
    return text + webAddress + " #Tarnwick #Retro #Skyhop";
}

// The store must exist before anything else here, since the score, the preview and the
// exclamations are all read from it. The best score is settled before its text is set and before
// it is submitted.
void EndScreen::start() {
    GlobalSettings& store = ensureProgressStore(world());
    if (engine::GameObject* recording = videoRecordingButton.get()) {
        recording->setActive(false);
    }
    refreshServicesButtons();
    int score = store.lastScore;
    // A negative score leaves the text as the scene has it.
    if (score >= 0) {
        if (TextComponent* text = scoreText.get()) {
            text->setStringValue(std::to_string(score));
        }
    }
    reportScoreAchievement(score);

    auto* settings = world().service<engine::SettingsStore>();
    int best = settings ? settings->getInt(BEST_SCORE_KEY, 0) : 0;
    // Only a strictly higher score is written: with a best of 40, a run of 40 saves nothing and a
    // run of 41 is stored at once. Without a settings store the best counts as 0, so any positive
    // score is shown as the best.
    if (score > best) {
        best = score;
        if (settings) {
            settings->setInt(BEST_SCORE_KEY, best);
            settings->save();
        }
    }
    if (TextComponent* text = bestText.get()) {
        text->setStringValue(std::to_string(best));
    }

    showSelectedCharacter();

    SoundManager* sound = SoundManager::instance;
    if (newEffects.size() > 0 && newEffects[0]) {
        const CharacterSelect* select = characterSelect.get();
        bool announce = select && select->checkForNewCharacterAvailable();
        newEffects[0]->setActive(announce);
        if (announce && sound) {
            sound->playSound("new_character", SOUND_VOLUME);
        }
    }
    if (newEffects.size() > 1 && newEffects[1]) {
        // Points to the levels only while the player has a life to play one with and the very last
        // level, extreme ones included, is still locked.
        bool pointToLevels = store.totalLives > 0 && !store.getLevelUnlocked(LAST_LEVEL);
        newEffects[1]->setActive(pointToLevels);
        if (pointToLevels && sound) {
            sound->playSound("new_character", SOUND_VOLUME);
        }
    }
    // The leaderboard gets the best score, not this run's, so a weak run submits the old best
    // again.
    GameServices::SubmitScore(Achievements::leaderboardId, best);
}

// Called on start and again on every fixed step, so the buttons follow a sign-in or sign-out that
// happens while the screen is open. The real and the grey buttons are shown in turn, never
// together.
void EndScreen::refreshServicesButtons() {
    bool signedIn = GameServices::IsPlayerSignedIn();
    setShown(achievementButton, signedIn);
    setShown(highscoreButton, signedIn);
    setShown(achievementGreyButton, !signedIn);
    setShown(highscoreGreyButton, !signedIn);
}

// Also used once a replaced preview reappears. The figure is always shown as unlocked, and a
// selection outside the sprite lists passes null sprites.
void EndScreen::showSelectedCharacter() {
    UICharacter* preview = character.get();
    const GlobalSettings* store = GlobalSettings::instance;
    if (!preview || !store) {
        return;
    }
    int selected = store->characterSelected;
    preview->setSprites(entry(store->characterNormalSprites, selected),
                        entry(store->characterLimbSprites, selected));
    preview->unlocked = true;
    preview->setLockedLook(false);
}

void EndScreen::fixedUpdate() {
    refreshServicesButtons();

    // Zero means no replacement is running. Started at 1, the timer keeps the figure hidden and
    // lifted to the drop height for 18 steps; on the 19th it is made active again with the new
    // sprites and the timer returns to 0. The height is written on each of these steps, so the
    // figure begins its fall from there.
    if (replacingCharacterTimer > 0) {
        if (UICharacter* preview = character.get()) {
            engine::GameObject& figure = preview->gameObject();
            engine::Vec3 p = figure.localPosition();
            p.y = PREVIEW_DROP_HEIGHT;
            figure.setLocalPosition(p);
            figure.setActive(false);
            if (engine::GameObject* puff = preview->puffAnim.get()) {
                puff->setActive(false);
            }
        }
        if (replacingCharacterTimer == PREVIEW_REPLACE_STEPS) {
            replacingCharacterTimer = 0;
            if (UICharacter* preview = character.get()) {
                preview->gameObject().setActive(true);
            }
            showSelectedCharacter();
        } else {
            ++replacingCharacterTimer;
        }
    }

    noticeArrival();
    panStep();

    // Stops at the shorter of the two lists, so an exclamation without a timer stays still. The
    // default timers, 0 and 10, keep the two from bobbing in step.
    for (std::size_t k = 0; k < newEffects.size() && k < exclamationTimer.size(); ++k) {
        engine::GameObject* exclamation = newEffects[k].get();
        if (exclamation && exclamation->activeInHierarchy()) {
            bobExclamation(*exclamation, exclamationTimer[k], exclamationPauseTimer[k],
                           exclamBobCount[k], EXCLAMATION_HEIGHT);
        }
    }
}

// Moves the camera one step while a pan is on; the step that reports its end switches the screen's
// state over to the character selection.
void EndScreen::panStep() {
    if (panning && panUpToCharacterSelect(world(), cameraYTarget, characterSelect.get())) {
        panning = false;
        onCharacterSelect = true;
    }
}

// Compares heights only, and the flag makes the trace happen once, however often the camera comes
// back later.
void EndScreen::noticeArrival() {
    if (arrived_) {
        return;
    }
    const engine::Camera* camera = findMainCamera(world());
    if (camera && std::fabs(camera->gameObject().position().y - gameObject().position().y) <=
                      REST_TOLERANCE) {
        arrived_ = true;
        traceScreen(world(), "end screen");
    }
}

std::string EndScreen::shareAddress() const {
    if (const auto* settings = world().service<engine::SettingsStore>()) {
        std::string address = settings->getString(SHARE_ADDRESS_KEY);
        // A stored address is used only if it passes the web address check; an absent or malformed
        // one falls back to the built-in address.
        if (ServicesSettings::isWebAddress(address)) {
            return address;
        }
    }
    return GameServices::moreTarnwickURL;
}

void EndScreen::share() {
    int score = GlobalSettings::instance ? GlobalSettings::instance->lastScore : 0;
    // Only the number 1 picks the boast; any other number picks the challenge.
    std::string text = shareText(world().random().R(0, 2), score, shareAddress());
    GameServices::SocialShareWithScreenshot(text, text);
}

void EndScreen::update() {
    GlobalSettings* store = GlobalSettings::instance;
    if (pressed(playButton) && store) {
        store->endlessMode = true;
        fadeToScene(world(), GAME_SCENE);
    }
    if (pressed(levelsButton)) {
        if (auto* settings = world().service<engine::SettingsStore>()) {
            settings->setInt(PRESSED_LEVELS_KEY, 1);
            settings->save();
        }
        fadeToScene(world(), LEVEL_SELECTION_SCENE);
    }
    if (pressed(characterButton)) {
        const CharacterSelect* select = characterSelect.get();
        const engine::Camera* camera = findMainCamera(world());
        // The target is measured from where the camera is now, for example 1000 + 670 = 1670. A
        // press during a pan in either direction is ignored, or the target would be taken from a
        // height halfway.
        if (!panning && !(select && select->panning) && camera) {
            panning = true;
            cameraYTarget = camera->gameObject().position().y + PAN_HEIGHT;
        }
    }
    if (pressed(shareButton)) {
        share();
    }
    if (pressed(achievementButton)) {
        GameServices::ShowAchievements();
    }
    if (pressed(highscoreButton)) {
        GameServices::ShowLeaderboard(Achievements::leaderboardId);
    }
    const auto* input = world().service<engine::Input>();
    if (input && input->backKeyDown()) {
        // From the character selection the back key returns to this screen; from this screen it
        // leaves for the title.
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

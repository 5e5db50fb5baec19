/*
 * Serves the play scene and the level selection with one update(). A live GameController is
 * checked first and marks the play scene; otherwise a filled levelSelection.owner marks the level
 * selection. The choices are read in the order close, pay, watch, endless, and the first three
 * return, so one frame handles at most one of them. Choices that change the scene go through
 * fadeIn().
 */
#include "frontend/out_of_lives_popup.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "frontend/transition_controller.h"
#include "play/game_controller.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/video_ad_reward.h"
#include "ui/simple_button.h"

namespace skyhop {

bool OutOfLivesPopup::inLevelSelection() const {
    return static_cast<bool>(levelSelection.owner);
}

void OutOfLivesPopup::fadeIn(const char* scene) {
    if (TransitionController* transition = TransitionController::instance) {
        transition->fadeIn(scene);
    }
}

// Evaluated at opening and right after a press, not on each frame of update(). The cover is shown
// exactly when the button is not clickable.
void OutOfLivesPopup::updateWatchButton() {
    bool usable = GameServices::IsRewardedVideoAvailable() && !hasWatchedAd;
    if (SimpleButton* button = watchButton.get()) {
        button->setClickable(usable);
    }
    if (engine::GameObject* cover = watchGreyedOut.get()) {
        cover->setActive(!usable);
    }
}

void OutOfLivesPopup::open(bool overlay) {
    PopupWindow::open(overlay);
    // A purchase whose transition was refused (one asked for during a reveal) leaves the popup
    // open; its pay button must work again the next time it is shown.
    if (SimpleButton* button = payButton.get()) {
        button->setClickable(true);
    }
    updateWatchButton();
    // Cleared only after the button was set, so the first opening after a video request still
    // shows it greyed and the following one can offer it again.
    hasWatchedAd = false;
}

void OutOfLivesPopup::update() {
    PopupWindow::update();
    GlobalSettings* progress = GlobalSettings::instance;
    GameController* controller = GameController::instance;
    const engine::Input* input = world().service<engine::Input>();

    if ((closeButton && closeButton->pressed) || (input && input->backKeyDown())) {
        if (controller) {
            controller->finishGame(false);
            fadeIn(TransitionController::LEVEL_SELECT);
        } else if (inLevelSelection()) {
            close();
        }
        return;
    }

    // Exactly 5 coins are enough and leave 0; with 4 the press buys nothing.
    if (payButton && payButton->pressed && progress && progress->totalCoins >= LIFE_PRICE) {
        progress->addCoinCollected(-LIFE_PRICE, false, 0, 0);
        progress->addLifeCollected(1);
        if (SoundManager::instance) {
            SoundManager::instance->playSound("pickup_life", LIFE_SOUND_VOLUME);
        }
        // Stops a second purchase while the transition runs.
        payButton->setClickable(false);
        if (controller) {
            controller->updateCoinCounter();
            controller->updateLifeCounter();
            controller->finishGame(true);
        } else if (inLevelSelection()) {
            if (levelSelection.showTotals) {
                levelSelection.showTotals();
            }
            // The bought life goes to the level that was refused, so mode and level are put in the
            // store and in the settings before the fade. Without the callback, levelSelected keeps
            // its value.
            progress->endlessMode = false;
            if (levelSelection.attemptedLevelSelection) {
                progress->levelSelected = levelSelection.attemptedLevelSelection();
            }
            if (engine::SettingsStore* settings = world().service<engine::SettingsStore>()) {
                settings->setInt("endless mode", 0);
                settings->setInt("level selected", progress->levelSelected);
                settings->save();
            }
        }
        fadeIn(TransitionController::GAME);
        return;
    }

    if (watchButton && watchButton->pressed) {
        // Set before the refresh, which reads it and so greys the button in this same frame.
        hasWatchedAd = true;
        updateWatchButton();
        VideoAdReward::reward = VideoAdReward::REWARD::GET_LIVES;
        GameServices::ShowRewardedAd();
        return;
    }

    if (endlessButton && endlessButton->pressed) {
        if (controller) {
            controller->finishGame(false);
        }
        fadeIn(TransitionController::GAME);
        if (progress) {
            progress->endlessMode = true;
        }
        if (engine::SettingsStore* settings = world().service<engine::SettingsStore>()) {
            settings->setInt("endless mode", 1);
            settings->save();
        }
    }
}

} // namespace skyhop

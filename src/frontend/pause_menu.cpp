/*
 * Freezes and unfreezes the play scene by switching a panel and the time scale together, and
 * routes the panel's three buttons. open() and close() keep the two in step, and toggle() and
 * applicationPaused() go through them. update() hands leaving and restarting to the GameController
 * first and to the transition after it.
 */
#include "frontend/pause_menu.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "frontend/continue_popup.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/transition_controller.h"
#include "frontend/try_again_popup.h"
#include "play/game_controller.h"
#include "play/player_character.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"

namespace skyhop {

// With a timer of 0 the menu may open, from 1 to 10 it may not, and from 11 on it may again.
bool PauseMenu::opensOnApplicationPause(bool endScreenShown, bool popupOpen, int continueTimer) {
    if (endScreenShown || popupOpen) {
        return false;
    }
    return continueTimer == 0 || continueTimer > CONTINUE_GRACE_STEPS;
}

bool PauseMenu::isOpen() const {
    return gameObject().activeSelf();
}

bool PauseMenu::popupOpen() const {
    return (tryAgainPopup && tryAgainPopup->isOpen()) ||
           (outOfLivesPopup && outOfLivesPopup->isOpen()) ||
           (continuePopup && continuePopup->isOpen());
}

void PauseMenu::open() {
    // Read before setActive() changes it, so that opening an open menu adds no second trace line.
    bool wasOpen = isOpen();
    gameObject().setActive(true);
    world().time().timeScale = 0;
    if (!wasOpen) {
        tracePopup(true);
    }
}

void PauseMenu::close() {
    bool wasOpen = isOpen();
    // The play scene's fixed scale is restored, not the one found at opening, even when the menu
    // was already closed.
    world().time().timeScale = GameController::TIME_SCALE;
    gameObject().setActive(false);
    if (wasOpen) {
        tracePopup(false);
    }
}

void PauseMenu::toggle() {
    if (isOpen()) {
        close();
    } else {
        open();
    }
}

// Without a controller the end screen counts as hidden and the timer as 0, so only an open popup
// holds the menu back.
void PauseMenu::applicationPaused() {
    const GameController* controller = GameController::instance;
    bool endScreen = controller && controller->endScreenMenu;
    int continueTimer = controller ? controller->continueTimer : 0;
    if (opensOnApplicationPause(endScreen, popupOpen(), continueTimer)) {
        open();
    }
}

void PauseMenu::update() {
    if (popupOpen()) {
        return;
    }
    GameController* controller = GameController::instance;
    GlobalSettings* progress = GlobalSettings::instance;
    TransitionController* transition = TransitionController::instance;
    bool endless = progress && progress->endlessMode;

    if (exitButton && exitButton->pressed) {
        engine::logDebug("exit button");
        bool alive = controller && controller->character && controller->character->deadTimer == 0;
        if (alive && progress) {
            progress->lastScore = -1;
        }
        if (endless) {
            // Closing first sets the time scale back before the score screen is asked for.
            close();
            if (controller) {
                controller->exitToScoreScreen();
            }
        } else {
            if (controller) {
                controller->finishGame(false);
            }
            if (transition) {
                transition->fadeIn(TransitionController::LEVEL_SELECT);
            }
        }
        return;
    }
    if (restartButton && restartButton->pressed) {
        // Endless runs need no life. Otherwise a missing store counts as no lives, and the popup
        // opens over the menu, which stays shown.
        if (endless || (progress && progress->totalLives > 0)) {
            if (controller) {
                controller->finishGame(true);
            }
            if (transition) {
                transition->fadeIn(TransitionController::GAME);
            }
        } else if (OutOfLivesPopup* popup = outOfLivesPopup.get()) {
            popup->open(true);
        }
        return;
    }
    if (resumeButton && resumeButton->pressed) {
        close();
    }
}

void PauseMenu::tracePopup(bool opened) {
    engine::Trace& trace = world().trace();
    if (trace.enabled()) {
        trace.emit("popup", {{"name", "pause menu"}, {"open", opened}});
    }
}

} // namespace skyhop

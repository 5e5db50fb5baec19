/*
 * Turns the player's answer into a finishGame call followed by a fade to the chosen scene, polling
 * the buttons only after the base update has run. The yes branch returns early, so yes wins if
 * both answers arrive in the same frame. When the lives are used up, yes neither finishes the game
 * nor fades.
 */
#include "frontend/try_again_popup.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/transition_controller.h"
#include "play/game_controller.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"

namespace skyhop {

void TryAgainPopup::open(bool overlay) {
    overlayOpacity = OVERLAY_OPACITY;
    PopupWindow::open(overlay);
}

void TryAgainPopup::update() {
    PopupWindow::update();
    GameController* controller = GameController::instance;
    TransitionController* transition = TransitionController::instance;

    if (yesButton && yesButton->pressed) {
        const GlobalSettings* progress = GlobalSettings::instance;
        // Without a settings instance the lives check is skipped and the level is played again.
        if (progress && progress->totalLives <= 0) {
            if (OutOfLivesPopup* popup = outOfLivesPopup.get()) {
                popup->open(true);
            }
            close();
            return;
        }
        if (controller) {
            controller->finishGame(true);
        }
        if (transition) {
            transition->fadeIn(TransitionController::GAME);
        }
        return;
    }
    const engine::Input* input = world().service<engine::Input>();
    if ((noButton && noButton->pressed) || (input && input->backKeyDown())) {
        if (controller) {
            controller->finishGame(false);
        }
        if (transition) {
            transition->fadeIn(TransitionController::LEVEL_SELECT);
        }
    }
}

} // namespace skyhop

/*
 * Offers a way on after a death while the game's clock stands still. Opening fills in the score,
 * works out the price and decides whether the video choice can be used; update then looks for one
 * answer, in the order pay, watch, close. The price is kept from opening, so the sum taken is the
 * sum shown. Every answer also sets the time scale back to the play value, or the game would stay
 * frozen.
 */
#include "frontend/continue_popup.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "play/game_controller.h"
#include "services/game_services.h"
#include "services/global_settings.h"
#include "services/video_ad_reward.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>
#include <string>

namespace skyhop {

// Counts past the table keep the last price: with the default costs, 0 gives 25, 1 gives 50, and 2
// or more give 100. A negative count is taken as 0.
int ContinuePopup::costAfter(int paidContinues) const {
    int index = std::clamp(paidContinues, 0, static_cast<int>(costs.size()) - 1);
    return costs[static_cast<std::size_t>(index)];
}

void ContinuePopup::greyWatchButton(bool greyed) {
    if (SimpleButton* button = watchButton.get()) {
        button->setClickable(!greyed);
    }
    if (engine::GameObject* cover = watchGreyedOut.get()) {
        cover->setActive(greyed);
    }
}

void ContinuePopup::open(bool overlay) {
    PopupWindow::open(overlay);
    world().time().timeScale = 0;

    const GlobalSettings* progress = GlobalSettings::instance;
    if (TextComponent* text = scoreText.get()) {
        text->setStringValue(std::to_string(progress ? progress->lastScore : 0));
    }

    const GameController* controller = GameController::instance;
    bool videoUsed = controller && controller->hasWatchedVideoAd;
    // A video already watched greys the button even when another one is available.
    greyWatchButton(!GameServices::IsRewardedVideoAvailable() || videoUsed);

    cost = costAfter(controller ? controller->nContinue : 0);
    if (TextComponent* text = costText.get()) {
        text->setStringValue("A" + std::to_string(cost));
    }
}

void ContinuePopup::update() {
    PopupWindow::update();
    GlobalSettings* progress = GlobalSettings::instance;
    GameController* controller = GameController::instance;

    // With 40 coins and a price of 50 this test fails, the popup stays open and the other buttons
    // are still looked at.
    if (payButton && payButton->pressed && progress && progress->totalCoins >= cost) {
        progress->addCoinCollected(-cost, false, 0, 0);
        if (controller) {
            controller->updateCoinCounter();
        }
        world().time().timeScale = GameController::TIME_SCALE;
        close();
        if (controller) {
            controller->continueGame(true);
        }
        return;
    }
    if (watchButton && watchButton->pressed) {
        world().time().timeScale = GameController::TIME_SCALE;
        close();
        greyWatchButton(true);
        // The kind of reward is stored before the ad is requested, so it is in place whenever the
        // ad finishes.
        VideoAdReward::reward = VideoAdReward::REWARD::CONTINUE;
        GameServices::ShowRewardedAd();
        return;
    }
    const engine::Input* input = world().service<engine::Input>();
    bool back = input && input->backKeyDown();
    if ((closeButton && closeButton->pressed) || back) {
        world().time().timeScale = GameController::TIME_SCALE;
        if (controller) {
            controller->exitToScoreScreen();
        }
        close();
    }
}

} // namespace skyhop

/*
 * Checks what the choices in the game's dialogs do to coins, lives, score, time scale and the next
 * scene. Each fixture writes the settings and installs the scripted advertising service before it
 * starts a scene, then picks up the popups by object name. A test opens a popup, lets frames pass,
 * taps a button and reads the result from the live objects, the settings store or the trace. The
 * rule for opening the pause menu on an application pause is also checked by itself, as a table of
 * cases.
 */
#include "frontend_run.h"

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/io/settings_store.h"
#include "frontend/continue_popup.h"
#include "frontend/out_of_lives_popup.h"
#include "frontend/pause_menu.h"
#include "frontend/transition_controller.h"
#include "frontend/try_again_popup.h"
#include "play/game_controller.h"
#include "play/player_character.h"
#include "services/advertising_service.h"
#include "services/global_settings.h"
#include "services/scripted_advertising_service.h"
#include "services/video_ad_reward.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

namespace {

using skyhop::ContinuePopup;
using skyhop::GameController;
using skyhop::GlobalSettings;
using skyhop::OutOfLivesPopup;
using skyhop::PauseMenu;
using skyhop::TryAgainPopup;

// Frames let pass after a start by the tests that go on to wait for another scene or a reload.
constexpr int REVEAL_FRAMES = 46;

// Stands for the rider: the popups only read whether it is dead.
class StillCharacter : public skyhop::PlayerCharacter {
public:
    // A deadTimer other than 0 is what marks the rider dead. A second call leaves a running timer
    // alone.
    void die(DEATH_TYPE) override {
        if (deadTimer == 0) {
            deadTimer = 1;
        }
    }
    void finish() override {}
};

// The play scene with its dialogs, a rider that stands still and an advertising service whose
// video readiness the test sets.
class GameFlowTest : public ::testing::Test {
protected:
    // The store is filled before the scene starts because the scene's GlobalSettings takes its
    // coins and lives from there. Writing the store afterwards would leave the live values as they
    // were.
    void startGame(bool endless, int coins, int lives) {
        engine::SettingsStore& store = run.engine().settings();
        store.setInt("endless mode", endless ? 1 : 0);
        store.setInt("total coins", coins);
        store.setInt("total lives", lives);
        run.world().setService<skyhop::AdvertisingService>(&ads);
        run.start("game");
        run.frame();
        // These pointers are taken once, for this load of the scene. The tests that wait for
        // another load end with that check and do not use them again.
        controller = GameController::instance;
        progress = GlobalSettings::instance;
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(progress, nullptr);
        engine::GameObject* rider = run.world().create("rider");
        controller->character = rider->addComponent<StillCharacter>();
        // The dialogs are inactive until opened, so they are looked up with run.find, which also
        // returns inactive objects.
        continuePopup = run.find("continue")->getComponent<ContinuePopup>();
        tryAgain = run.find("try again")->getComponent<TryAgainPopup>();
        outOfLives = run.find("out of lives")->getComponent<OutOfLivesPopup>();
        pauseMenu = run.find("pause menu")->getComponent<PauseMenu>();
    }
    // Four frames outlast the three-frame opening pop, so the buttons are at their normal size
    // when tapped.
    void openContinue() {
        continuePopup->open(true);
        run.frames(4);
    }
    // The reference is checked before it is followed. The tap runs three frames, so the click's
    // effects can be read as soon as this returns.
    void press(const engine::Ref<skyhop::SimpleButton>& button) {
        ASSERT_TRUE(button);
        run.tap(*button);
    }
    // Greyed means both things at once: the button refuses clicks and the grey cover is shown over
    // it.
    bool watchGreyed(const engine::Ref<skyhop::SimpleButton>& watch, engine::ObjectRef cover) {
        return !watch->clickable && cover->activeSelf();
    }

    // Must stay above ads, whose initialiser uses this run's world; members are built in the order
    // they are declared.
    skyhop_test::FrontendRun run;
    skyhop::ScriptedAdvertisingService ads{run.world().queue()};
    GameController* controller = nullptr;
    GlobalSettings* progress = nullptr;
    ContinuePopup* continuePopup = nullptr;
    TryAgainPopup* tryAgain = nullptr;
    OutOfLivesPopup* outOfLives = nullptr;
    PauseMenu* pauseMenu = nullptr;
};

TEST_F(GameFlowTest, PaidContinuesCost25Then50Then100AndAVideoContinueInBetweenIsFree) {
    startGame(true, 1000, 10);
    ads.rewardedVideoAvailable = true;
    // The price follows the number of paid continues: 25 at none, 50 after one, 100 after two.
    // From 1000 coins the balance goes to 975, 925 and 825.
    const int expectedCosts[] = {25, 50, 100};
    int coins = 1000;
    for (int cost : expectedCosts) {
        openContinue();
        EXPECT_EQ(continuePopup->cost, cost);
        EXPECT_EQ(continuePopup->costText->getStringValue(), "A" + std::to_string(cost));
        // The game stands still while the popup is open; paying brings the time scale back to
        // 1.35, checked below.
        EXPECT_EQ(run.world().time().timeScale, 0);
        press(continuePopup->payButton);
        coins -= cost;
        EXPECT_EQ(progress->totalCoins, coins);
        // The payment must reach the store as well as the live object.
        EXPECT_EQ(run.engine().settings().getInt("total coins"), coins);
        EXPECT_FALSE(continuePopup->isOpen());
        EXPECT_FLOAT_EQ(static_cast<float>(run.world().time().timeScale), 1.35f);
    }
    EXPECT_EQ(controller->nContinue, 3);

    // What a watched continue video does: the run goes on, unpaid.
    controller->hasWatchedVideoAd = true;
    // False marks the continue as unpaid. A video is still available at this point, so the greyed
    // button below comes from the flag just set and not from a lack of videos.
    controller->continueGame(false);
    openContinue();
    EXPECT_EQ(continuePopup->cost, 100);
    EXPECT_TRUE(watchGreyed(continuePopup->watchButton, continuePopup->watchGreyedOut))
        << "one video continue per run";
    press(continuePopup->payButton);
    openContinue();
    // After a fourth payment the price is still 100: it stops rising at the third step.
    EXPECT_EQ(continuePopup->cost, 100);
}

TEST_F(GameFlowTest, TheContinuePopupShowsTheRunsScore) {
    startGame(true, 0, 10);
    // Set before the opening, which is when the popup is expected to pick the score up.
    progress->lastScore = 37;
    openContinue();
    EXPECT_EQ(continuePopup->scoreText->getStringValue(), "37");
}

TEST_F(GameFlowTest, PayingWithTooFewCoinsDoesNothingAndCloseGoesToTheEndScreen) {
    startGame(true, 30, 10);
    // One continue already paid puts the price at 50, more than the 30 coins held. The tap must
    // then leave the popup, the coins and the count as they were.
    controller->nContinue = 1;
    openContinue();
    ASSERT_EQ(continuePopup->cost, 50);
    press(continuePopup->payButton);
    EXPECT_TRUE(continuePopup->isOpen());
    EXPECT_EQ(progress->totalCoins, 30);
    EXPECT_EQ(controller->nContinue, 1);

    press(continuePopup->closeButton);
    EXPECT_FALSE(continuePopup->isOpen());
    EXPECT_FLOAT_EQ(static_cast<float>(run.world().time().timeScale), 1.35f);
    EXPECT_EQ(controller->cameraPanningTimer, 1) << "the camera pans up to the end screen";
}

TEST_F(GameFlowTest, TheBackKeyAlsoLeavesTheContinuePopupForTheEndScreen) {
    startGame(true, 30, 10);
    openContinue();
    run.back();
    // The first frame delivers the key and the second gives the popup time to react whatever the
    // update order.
    run.frames(2);
    EXPECT_FALSE(continuePopup->isOpen());
    EXPECT_EQ(controller->cameraPanningTimer, 1);
}

TEST_F(GameFlowTest, TheWatchButtonIsGreyedWithoutAVideoAndAsksForOneWhenThereIs) {
    startGame(true, 0, 10);
    ads.rewardedVideoAvailable = false;
    openContinue();
    EXPECT_TRUE(watchGreyed(continuePopup->watchButton, continuePopup->watchGreyedOut));
    press(continuePopup->watchButton);
    EXPECT_TRUE(continuePopup->isOpen()) << "a greyed button does not click";
    continuePopup->close();

    // Availability is changed while the popup is closed, so the next opening has to look at it
    // afresh.
    ads.rewardedVideoAvailable = true;
    openContinue();
    EXPECT_TRUE(continuePopup->watchButton->clickable);
    EXPECT_FALSE(continuePopup->watchGreyedOut->activeSelf());
    press(continuePopup->watchButton);
    // The popup closes and time runs again on the request itself, before any reward has been
    // given. The reward kind is what tells the later result that it is for a continue.
    EXPECT_FALSE(continuePopup->isOpen());
    EXPECT_EQ(skyhop::VideoAdReward::reward, skyhop::VideoAdReward::REWARD::CONTINUE);
    EXPECT_EQ(ads.requestCount("show rewarded video"), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(run.world().time().timeScale), 1.35f);
}

TEST_F(GameFlowTest, RetryingWithoutLivesHandsOverToTheOutOfLivesPopup) {
    startGame(false, 0, 0);
    tryAgain->open(true);
    run.frames(4);
    // Lighter than the 0.65 that a plain popup window uses.
    EXPECT_FLOAT_EQ(tryAgain->overlayOpacity, 0.3f);
    press(tryAgain->yesButton);
    EXPECT_FALSE(tryAgain->isOpen());
    EXPECT_TRUE(outOfLives->isOpen());
    // Waiting out all 60 frames shows that the hand-over started no change of scene.
    EXPECT_FALSE(run.runUntilScene("level selection", 60));
}

TEST_F(GameFlowTest, RetryingWithLivesRestartsTheLevel) {
    startGame(false, 0, 4);
    run.frames(REVEAL_FRAMES);
    tryAgain->open(true);
    run.frames(4);
    press(tryAgain->yesButton);
    EXPECT_TRUE(GameController::hasRestarted);
    // The scene is already called "game", so waiting for the name alone would succeed at once;
    // only a fresh load proves the restart.
    EXPECT_TRUE(run.runUntilSceneLoads("game", 60));
}

TEST_F(GameFlowTest, NoOnTheTryAgainPopupGoesBackToTheLevelSelection) {
    startGame(false, 0, 4);
    run.frames(REVEAL_FRAMES);
    tryAgain->open(true);
    run.frames(4);
    press(tryAgain->noButton);
    // The flag belongs to a restart of the level and must stay down when the player leaves it.
    EXPECT_FALSE(GameController::hasRestarted);
    EXPECT_TRUE(run.runUntilScene("level selection", 60));
}

TEST_F(GameFlowTest, ExitingAnEndlessRunFromThePauseMenuScoresMinusOneWhileAlive) {
    startGame(true, 0, 10);
    progress->lastScore = 12;
    pauseMenu->open();
    // Read before any frame runs: opening the menu stops time within the call.
    EXPECT_EQ(run.world().time().timeScale, 0);
    run.frame();
    press(pauseMenu->exitButton);
    // Giving up while alive replaces the score of 12 with -1. The endless run then pans to its end
    // screen instead of changing scene.
    EXPECT_EQ(progress->lastScore, -1);
    EXPECT_FALSE(pauseMenu->isOpen());
    EXPECT_EQ(controller->cameraPanningTimer, 1);
}

TEST_F(GameFlowTest, ExitingAfterTheRiderDiedKeepsTheScore) {
    startGame(true, 0, 10);
    progress->lastScore = 12;
    // The death comes before the menu is opened, so the exit finds a deadTimer of 1 and keeps the
    // score of 12.
    controller->character->die(skyhop::PlayerCharacter::TOO_LOW);
    pauseMenu->open();
    run.frame();
    press(pauseMenu->exitButton);
    EXPECT_EQ(progress->lastScore, 12);
}

TEST_F(GameFlowTest, ExitingALevelFromThePauseMenuGoesToTheLevelSelection) {
    startGame(false, 0, 10);
    run.frames(REVEAL_FRAMES);
    pauseMenu->open();
    run.frame();
    press(pauseMenu->exitButton);
    // A level gets the same -1 as an endless run; only the place it leads to differs.
    EXPECT_EQ(progress->lastScore, -1);
    EXPECT_TRUE(run.runUntilScene("level selection", 60));
}

TEST_F(GameFlowTest, RestartFromThePauseMenuWithoutLivesOpensTheOutOfLivesPopupButEndlessRestarts) {
    startGame(false, 0, 0);
    run.frames(REVEAL_FRAMES);
    pauseMenu->open();
    run.frame();
    press(pauseMenu->restartButton);
    EXPECT_TRUE(outOfLives->isOpen());
    // With no lives the restart must not go ahead, so the flag stays down while the popup asks for
    // one.
    EXPECT_FALSE(GameController::hasRestarted);

    // The pause menu stands back while the popup is open.
    press(pauseMenu->resumeButton);
    EXPECT_TRUE(pauseMenu->isOpen());
}

// Endless play does not need a life to restart, so the same 0 lives that stop a level lead to a
// reload here.
TEST_F(GameFlowTest, RestartFromThePauseMenuInEndlessPlayRestartsEvenWithoutLives) {
    startGame(true, 0, 0);
    run.frames(REVEAL_FRAMES);
    pauseMenu->open();
    run.frame();
    press(pauseMenu->restartButton);
    EXPECT_FALSE(outOfLives->isOpen());
    EXPECT_TRUE(GameController::hasRestarted);
    EXPECT_TRUE(run.runUntilSceneLoads("game", 60));
}

TEST_F(GameFlowTest, ResumeClosesThePauseMenuAndTheGameRunsAgain) {
    startGame(false, 0, 10);
    pauseMenu->toggle();
    EXPECT_TRUE(pauseMenu->isOpen());
    run.frame();
    press(pauseMenu->resumeButton);
    EXPECT_FALSE(pauseMenu->isOpen());
    EXPECT_FLOAT_EQ(static_cast<float>(run.world().time().timeScale), 1.35f);
    auto lines = run.traced("popup");
    // Checked first because the size is unsigned: with fewer than two lines, size minus 2 would
    // wrap round to a huge index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("\"name\":\"pause menu\",\"open\":true"),
              std::string::npos);
    EXPECT_NE(lines.back().find("\"name\":\"pause menu\",\"open\":false"), std::string::npos);
}

// One row of the rule: three inputs and the expected answer. The menu opens when there is no end
// screen, no popup, and the continue timer is either 0 or past 10.
struct PauseCase {
    bool endScreen;
    bool popupOpen;
    int continueTimer;
    bool opens;
};

class ApplicationPauseRuleTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(ApplicationPauseRuleTest, ThePauseMenuOpensUnlessADialogTheEndScreenOrAFreshContinue) {
    const PauseCase& c = GetParam();
    EXPECT_EQ(PauseMenu::opensOnApplicationPause(c.endScreen, c.popupOpen, c.continueTimer),
              c.opens);
}

// The timer values sit on the edges: 0 opens, 1 and 10 do not, 11 does. The end screen and popup
// rows use 0 and 50, where the timer alone would let the menu open, so the refusal can only come
// from the other input.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationPauseRuleTest,
    ::testing::Values(PauseCase{false, false, 0, true}, PauseCase{false, false, 1, false},
                      PauseCase{false, false, 10, false}, PauseCase{false, false, 11, true},
                      PauseCase{false, false, 500, true}, PauseCase{true, false, 0, false},
                      PauseCase{true, false, 50, false}, PauseCase{false, true, 0, false},
                      PauseCase{false, true, 50, false}));

TEST_F(GameFlowTest, AnApplicationPauseOpensThePauseMenuButNotOverAPopup) {
    startGame(true, 0, 10);
    pauseMenu->applicationPaused();
    EXPECT_TRUE(pauseMenu->isOpen());
    EXPECT_EQ(run.world().time().timeScale, 0);
    // Closed again so that the next check starts from a shut menu.
    pauseMenu->close();

    continuePopup->open(true);
    pauseMenu->applicationPaused();
    EXPECT_FALSE(pauseMenu->isOpen());
    continuePopup->close();

    // A timer of 5 lies within the 1 to 10 stretch after a continue, so with no popup open the
    // pause is still ignored.
    controller->continueTimer = 5;
    pauseMenu->applicationPaused();
    EXPECT_FALSE(pauseMenu->isOpen());
}

// The level selection's side, as that scene gives it to its popup.
class OutOfLivesInLevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.engine().settings().setInt("total lives", 0);
        run.engine().settings().setInt("level selected", 2);
        run.world().setService<skyhop::AdvertisingService>(&ads);
        run.start("level selection");
        GlobalSettings::create(run.world());
        progress = GlobalSettings::instance;
        popup = run.find("out of lives")->getComponent<OutOfLivesPopup>();
        engine::GameObject* owner = run.world().create("level selection");
        popup->levelSelection.owner = owner;
        // The level the player tried to open is 7 while the stored one is 2, so a test can tell
        // which of them the popup starts.
        popup->levelSelection.attemptedLevelSelection = [] { return 7; };
        popup->levelSelection.showTotals = [this] { ++totalsShown; };
        run.frames(REVEAL_FRAMES);
    }
    void open() {
        popup->open(true);
        run.frames(4);
    }

    skyhop_test::FrontendRun run;
    skyhop::ScriptedAdvertisingService ads{run.world().queue()};
    GlobalSettings* progress = nullptr;
    OutOfLivesPopup* popup = nullptr;
    int totalsShown = 0;
};

TEST_F(OutOfLivesInLevelSelectionTest, BuyingALifeStartsTheLevelThePlayerTriedToOpen) {
    // A life costs 5 coins: 12 leave 7. That 7 and the level number 7 below are unrelated.
    progress->addCoinCollected(12, false, 0, 0);
    // Set to true so that the purchase has something to switch off when it starts a level.
    progress->endlessMode = true;
    open();
    run.tap(*popup->payButton);
    EXPECT_EQ(progress->totalCoins, 7);
    EXPECT_EQ(progress->totalLives, 1);
    EXPECT_EQ(progress->levelSelected, 7);
    EXPECT_FALSE(progress->endlessMode);
    // The totals on the level selection are refreshed exactly once for the purchase.
    EXPECT_EQ(totalsShown, 1);
    engine::SettingsStore& store = run.engine().settings();
    EXPECT_EQ(store.getInt("level selected"), 7);
    EXPECT_EQ(store.getInt("endless mode"), 0);
    EXPECT_EQ(store.getInt("total lives"), 1);
    auto sounds = run.traced("sound");
    ASSERT_GE(sounds.size(), 2u);
    // The life's sound, then the transition's.
    EXPECT_NE(sounds[sounds.size() - 2].find("\"name\":\"pickup_life\",\"volume\":0.9"),
              std::string::npos);
    EXPECT_NE(sounds.back().find("\"name\":\"transition\""), std::string::npos);
    EXPECT_TRUE(run.runUntilScene("game", 60));
}

TEST_F(OutOfLivesInLevelSelectionTest, WithTooFewCoinsTheLifeIsNotBought) {
    // One coin short of the price of 5, the nearest case that must be refused.
    progress->addCoinCollected(4, false, 0, 0);
    open();
    run.tap(*popup->payButton);
    EXPECT_EQ(progress->totalCoins, 4);
    EXPECT_EQ(progress->totalLives, 0);
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(OutOfLivesInLevelSelectionTest, CloseAndTheBackKeyOnlyCloseThePopupHere) {
    open();
    run.tap(*popup->closeButton);
    EXPECT_FALSE(popup->isOpen());
    // Opened a second time so that the back key is tried on its own; both ways must leave the
    // scene unchanged.
    open();
    run.back();
    run.frames(2);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(run.world().sceneName(), "level selection");
}

TEST_F(OutOfLivesInLevelSelectionTest, AVideoAskedForKeepsTheWatchButtonGreyedUntilTheNextOpening) {
    ads.rewardedVideoAvailable = true;
    open();
    ASSERT_TRUE(popup->watchButton->clickable);
    run.tap(*popup->watchButton);
    EXPECT_EQ(skyhop::VideoAdReward::reward, skyhop::VideoAdReward::REWARD::GET_LIVES);
    EXPECT_EQ(ads.requestCount("show rewarded video"), 1);
    EXPECT_FALSE(popup->watchButton->clickable);
    EXPECT_TRUE(popup->watchGreyedOut->activeSelf());
    // Unlike the continue popup, this one stays open after the request, so its button has to be
    // greyed to prevent a second one.
    EXPECT_TRUE(popup->isOpen());

    // Opened again after the request, it is still greyed once; the opening after that is not.
    popup->close();
    popup->open(true);
    // Read with no frame in between: the button's state is settled by the opening itself.
    EXPECT_FALSE(popup->watchButton->clickable);
    popup->close();
    popup->open(true);
    EXPECT_TRUE(popup->watchButton->clickable);
}

TEST_F(OutOfLivesInLevelSelectionTest, TheEndlessButtonSwitchesToEndlessPlay) {
    open();
    // The fixture has 0 lives, so this also shows that endless play starts without one.
    run.tap(*popup->endlessButton);
    EXPECT_TRUE(progress->endlessMode);
    EXPECT_EQ(run.engine().settings().getInt("endless mode"), 1);
    EXPECT_TRUE(run.runUntilScene("game", 60));
}

} // namespace

/*
 * Loads the end screen as a scene of its own and checks what it shows, stores, reports and starts.
 * Each test writes the saved settings and the account state first, then show() creates the
 * progress store with a run's score and loads the screen, which reads both while starting. After
 * that the tests tap buttons or press the back key and look at the next scene, the live
 * GlobalSettings and the saved values. The share texts are checked without a scene, because they
 * depend on nothing but their arguments.
 */
#include "frontend/end_screen.h"

#include "level_selection_harness.h"

#include "content/selection_parts.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/character_select.h"
#include "frontend/scroller.h"
#include "frontend/ui_character.h"
#include "services/achievements.h"
#include "services/global_settings.h"
#include "services/scripted_game_services_account.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using skyhop::Achievements;
using skyhop::EndScreen;
using skyhop::GlobalSettings;
using skyhop_test::SelectionHarness;

// Uses the world position, so a tap still hits a button whose parent has been placed 820 units up.
engine::Vec2 at(const engine::GameObject& object) {
    engine::Vec3 p = object.position();
    return {p.x, p.y};
}

// Walks the ids from the lowest to the highest score achievement, which relies on them being
// consecutive. Returning all that were reported, in rising order, lets a test notice one too many
// as well as one missing.
std::vector<int> scoreAchievementsReported() {
    std::vector<int> out;
    for (int id = Achievements::SKYHOP_SCORE_10; id <= Achievements::SKYHOP_SCORE_100; ++id) {
        const std::string& identifier = Achievements::achievements[static_cast<std::size_t>(id)];
        if (std::find(Achievements::reported.begin(), Achievements::reported.end(), identifier) !=
            Achievements::reported.end()) {
            out.push_back(id);
        }
    }
    return out;
}

// The end screen as the play controller places it: its origin 820 units above the camera, so
// the screen itself is centred on the view. The progress store exists before it starts, with
// the run's score set.
class EndScreenTest : public ::testing::Test {
protected:
    // Registers two scenes: an empty one in which the progress store can be created, and the
    // screen itself. The scene functions run only when a scene is loaded, so the score can still
    // be set in between. The account has to be in place before the screen starts and looks for it.
    void SetUp() override {
        harness.world().setService<skyhop::GameServicesAccount>(&account);
        harness.world().registerScene("store", [](engine::World&) {});
        harness.world().registerScene("end screen", [](engine::World& world) {
            skyhop::addSelectionCamera(world, {0, 0});
            if (engine::GameObject* root = world.instantiate("endScreenMenu_pref")) {
                root->setLocalPosition({0, 820, -5});
            }
        });
    }
    // The order is essential: GlobalSettings needs a loaded world, and lastScore has to be set
    // before the second load because the screen reads it while starting. The store outlives that
    // scene change. Saved settings and the signed-in state should be set before calling this,
    // unless a test is about a later change.
    void show(int lastScore) {
        harness.load("store");
        GlobalSettings::create(harness.world());
        GlobalSettings::instance->lastScore = lastScore;
        harness.load("end screen");
        screen = harness.world().findComponent<EndScreen>();
        ASSERT_NE(screen, nullptr);
    }

    // Declared before the harness, so it is destroyed after it; the harness's world holds a
    // pointer to this account.
    skyhop::ScriptedGameServicesAccount account;
    SelectionHarness harness;
    EndScreen* screen = nullptr;
};

// An empty list stands for a score that reports nothing.
struct ScoreCase {
    int score;
    std::vector<int> expected;
};

class EndScreenScores : public EndScreenTest, public ::testing::WithParamInterface<ScoreCase> {};

// The whole list is compared, so a score of 50 must report its own achievement and not the ones
// for 10 and 25 as well.
TEST_P(EndScreenScores, OnlyTheHighestScoreAchievementReachedIsReported) {
    show(GetParam().score);
    EXPECT_EQ(scoreAchievementsReported(), GetParam().expected);
}

// Each threshold is tested at its exact value and one point below the next: 24 still gives the
// achievement for 10, and 25 gives the one for 25. A score of -1 stands for a run that was left
// before it ended.
INSTANTIATE_TEST_SUITE_P(Thresholds, EndScreenScores,
                         ::testing::Values(ScoreCase{-1, {}}, ScoreCase{9, {}},
                                           ScoreCase{10, {Achievements::SKYHOP_SCORE_10}},
                                           ScoreCase{24, {Achievements::SKYHOP_SCORE_10}},
                                           ScoreCase{25, {Achievements::SKYHOP_SCORE_25}},
                                           ScoreCase{49, {Achievements::SKYHOP_SCORE_25}},
                                           ScoreCase{50, {Achievements::SKYHOP_SCORE_50}},
                                           ScoreCase{99, {Achievements::SKYHOP_SCORE_50}},
                                           ScoreCase{100, {Achievements::SKYHOP_SCORE_100}},
                                           ScoreCase{120, {Achievements::SKYHOP_SCORE_100}}));

// The score of 42 beats the saved 30, so the best score is already replaced when the screen shows
// it, and both texts read 42.
TEST_F(EndScreenTest, ANewBestScoreIsStoredAndShown) {
    harness.settings().setInt("best score", 30);
    show(42);
    EXPECT_EQ(screen->scoreText->getStringValue(), "42");
    EXPECT_EQ(screen->bestText->getStringValue(), "42");
    EXPECT_EQ(harness.settings().getInt("best score"), 42);
}

TEST_F(EndScreenTest, ARunLeftBeforeDyingKeepsTheBestScoreAndStillSubmitsIt) {
    harness.settings().setInt("best score", 30);
    // Set before the screen starts, since the score is submitted only for a signed-in player.
    account.signedIn = true;
    show(-1);
    // A score of -1 is shown as an empty text, and it must not replace the best score of 30.
    EXPECT_EQ(screen->scoreText->getStringValue(), "");
    EXPECT_EQ(screen->bestText->getStringValue(), "30");
    EXPECT_EQ(harness.settings().getInt("best score"), 30);
    bool submitted = false;
    for (const std::string& request : account.requests) {
        // The first condition accepts only requests that begin with "score ", the second looks for
        // the best score after a space. The request therefore has to carry 30 and not the -1 of
        // this run.
        submitted = submitted ||
                    (request.rfind("score ", 0) == 0 && request.find(" 30") != std::string::npos);
    }
    EXPECT_TRUE(submitted);
}

TEST_F(EndScreenTest, SigningInWhileShownSwapsTheGreyButtonsAtTheNextStep) {
    show(3);
    EXPECT_FALSE(screen->achievementButton->gameObject().activeSelf());
    EXPECT_TRUE(screen->achievementGreyButton->gameObject().activeSelf());
    EXPECT_TRUE(screen->highscoreGreyButton->gameObject().activeSelf());
    // The account changes after the screen has started, so the buttons can be right only if the
    // screen keeps asking for the state while it is shown.
    account.signedIn = true;
    harness.frames(2);
    EXPECT_TRUE(screen->achievementButton->gameObject().activeSelf());
    EXPECT_TRUE(screen->highscoreButton->gameObject().activeSelf());
    EXPECT_FALSE(screen->achievementGreyButton->gameObject().activeSelf());
    EXPECT_FALSE(screen->highscoreGreyButton->gameObject().activeSelf());
}

TEST_F(EndScreenTest, TheVideoRecordingButtonIsNeverShown) {
    show(3);
    EXPECT_FALSE(screen->videoRecordingButton->activeSelf());
}

// The last level stands for all levels: while level 49 is locked, there is still something to
// unlock.
struct LevelsExclamationCase {
    int lives;
    bool lastLevelUnlocked;
    bool shown;
};

class EndScreenLevelsExclamation : public EndScreenTest,
                                   public ::testing::WithParamInterface<LevelsExclamationCase> {};

// Entry 1 of newEffects belongs to the levels button and entry 0 to the character button.
TEST_P(EndScreenLevelsExclamation, PointsToTheLevelsOnlyWithLivesAndALockedLevel) {
    harness.settings().setInt("total lives", GetParam().lives);
    harness.settings().setInt("level unlocked49", GetParam().lastLevelUnlocked ? 1 : 0);
    show(5);
    EXPECT_EQ(screen->newEffects[1]->activeSelf(), GetParam().shown);
}

// All four combinations are listed, and only lives together with a locked last level show the
// mark; either condition alone is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, EndScreenLevelsExclamation,
                         ::testing::Values(LevelsExclamationCase{3, false, true},
                                           LevelsExclamationCase{0, false, false},
                                           LevelsExclamationCase{3, true, false},
                                           LevelsExclamationCase{0, true, false}));

// With 19 coins not even the cheapest character, at 20, can be bought, so the mark has to stay
// off.
TEST_F(EndScreenTest, TheCharacterExclamationFollowsWhatTheCoinsCanBuy) {
    harness.settings().setInt("total coins", 19);
    show(5);
    EXPECT_FALSE(screen->newEffects[0]->activeSelf());
}

TEST_F(EndScreenTest, PlayAgainAlwaysStartsAnEndlessRun) {
    harness.settings().setInt("endless mode", 0);
    show(5);
    // Clears the live flag after the start, so a true value later can come only from the button.
    GlobalSettings::instance->endlessMode = false;
    harness.frames(10);
    harness.tap(at(screen->playButton->gameObject()));
    ASSERT_TRUE(harness.runUntilScene("game"));
    EXPECT_TRUE(GlobalSettings::instance->endlessMode);
    // The saved choice must stay as it was: the button changes the mode for the coming run only.
    // The default of -1 tells a stored 0 apart from a key that is absent.
    EXPECT_EQ(harness.settings().getInt("endless mode", -1), 0);
}

TEST_F(EndScreenTest, TheLevelsButtonRemembersItWasUsed) {
    show(5);
    harness.frames(10);
    harness.tap(at(screen->levelsButton->gameObject()));
    ASSERT_TRUE(harness.runUntilScene("level selection"));
    // Read once the next scene is up, so the value has to be in the saved settings and not just in
    // the screen that is gone.
    EXPECT_EQ(harness.settings().getInt("has pressed levels button"), 1);
}

// Covers the key while the camera is still on the end screen; the limit of 5 keeps the change of
// scene prompt.
TEST_F(EndScreenTest, TheBackKeyLeavesForTheTitleUnlessOnTheCharacterSelection) {
    show(5);
    harness.frames(10);
    harness.backKey();
    EXPECT_TRUE(harness.runUntilScene("title screen", 5));
}

// Takes the whole round trip: up 670 units, choose character 1, and back down. Noodle has to be
// owned beforehand, or the tap on the select button would have no button to hit. The height at the
// start is kept so the return can be compared with it exactly.
TEST_F(EndScreenTest, SelectingACharacterAboveReplacesThePreviewFigure) {
    harness.settings().setInt("character unlockednoodle", 1);
    show(5);
    harness.frames(10);
    float bottom = harness.camera().gameObject().position().y;
    harness.tap(at(screen->characterButton->gameObject()));
    harness.frames(120);
    ASSERT_TRUE(screen->onCharacterSelect);
    EXPECT_FLOAT_EQ(harness.camera().gameObject().position().y, bottom + 670);
    skyhop::CharacterSelect& select = *screen->characterSelect.get();
    select.scroller->setPosition(1, 0);
    harness.frames(40);
    harness.tap(at(select.selectButton->gameObject()));
    EXPECT_EQ(GlobalSettings::instance->characterSelected, 1);
    // Two frames are enough to start the replacement but not to finish it: the old figure is
    // hidden while the timer runs, and the figure is visible again once the timer is back at 0.
    harness.frames(2);
    EXPECT_GT(screen->replacingCharacterTimer, 0);
    EXPECT_FALSE(screen->character->gameObject().activeSelf());
    harness.frames(120);
    EXPECT_EQ(screen->replacingCharacterTimer, 0);
    EXPECT_TRUE(screen->character->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(harness.camera().gameObject().position().y, bottom);
    EXPECT_FALSE(screen->onCharacterSelect);
}

TEST_F(EndScreenTest, ThePreviewFigureBouncesOnAGirderDrawnAtItsFloor) {
    show(5);
    engine::GameObject& menu = screen->gameObject();
    const engine::GameObject* floor = nullptr;
    for (const engine::GameObject* child : menu.childObjects()) {
        // Both conditions are needed to pick the floor that the figure stands on: the name alone
        // does not show that the object has a collider.
        if (child->name() == "floor" && child->getComponent<engine::BoxCollider>()) {
            floor = child;
        }
    }
    const engine::GameObject* ledge = harness.world().findByName("preview ledge");
    ASSERT_TRUE(floor && ledge);
    // The floor's top is its object's height (the collider hangs below it).
    EXPECT_FLOAT_EQ(ledge->position().y, floor->position().y);
    float left = 0;
    float right = 0;
    for (const engine::GameObject* piece : ledge->childObjects()) {
        const auto* renderer = piece->getComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(renderer && renderer->sprite);
        left = std::min(left, piece->position().x);
        // A piece's position is its left edge, so its right end is that position plus the sprite's
        // width.
        right = std::max(right, piece->position().x + static_cast<float>(renderer->sprite->width));
    }
    float figureX = screen->character->gameObject().position().x;
    // The girder has to reach more than 16 units past the figure's middle on both sides, so the
    // figure never appears to stand on air.
    EXPECT_LT(left, figureX - 16);
    EXPECT_GT(right, figureX + 16);
}

// The first argument picks the wording: 1 gives the boast and 0 the challenge. Both carry the
// score, the address that was passed in and the same tags, in the same order.
TEST(EndScreenShare, TheTwoShareTextsNameTheScoreAndTheAddress) {
    EXPECT_EQ(EndScreen::shareText(1, 37, "https://example.test/skyhop"),
              "Just got 37 at SkyHop! https://example.test/skyhop #Tarnwick #Retro #Skyhop");
    EXPECT_EQ(EndScreen::shareText(0, 37, "https://example.test/skyhop"),
              "Can anyone beat 37 at SkyHop? https://example.test/skyhop #Tarnwick #Retro #Skyhop");
}

} // namespace

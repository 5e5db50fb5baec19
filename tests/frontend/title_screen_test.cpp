/*
 * Drives the title scene step by step and checks its animation, its answers to taps and the back
 * key, what starting it sets up and where its parts lie. Tests on the shared fixture call
 * startTitle first, because it fills the title pointer that the other helpers and the checks
 * dereference. Animation tests then call fixedUpdate directly, while input tests go through the
 * run and watch the scene, the companion's requests or the engine's quit flag. The tap test with a
 * stored mode builds its own run, and the placement test needs no scene at all.
 */
#include "frontend_run.h"

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/io/settings_store.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/clear_data_popup.h"
#include "frontend/settings.h"
#include "frontend/title_screen.h"
#include "frontend/transition_controller.h"
#include "services/global_settings.h"
#include "services/native_companion.h"
#include "services/native_message_receiver.h"
#include "services/scripted_companion.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using skyhop::TitleScreen;

// Frames after which the title's own reveal is over and a tap can change the scene.
constexpr int REVEAL_FRAMES = 46;

class TitleScreenTest : public ::testing::Test {
protected:
    // The companion is registered before the scene starts, so a lookup during loading already gets
    // the scripted one. One frame is run before the title is looked up.
    void startTitle() {
        run.world().setService<skyhop::NativeCompanion>(&companion);
        run.start("title screen");
        run.frame();
        title = run.find(TitleScreen::OBJECT_NAME)->getComponent<TitleScreen>();
        ASSERT_NE(title, nullptr);
    }
    // Gives an empty name when the renderer or its sprite is missing, so a null is not
    // dereferenced and the step-by-step comparisons fail with their step number.
    std::string titleSprite() const {
        const auto* renderer = title->gameObject().getComponent<engine::SpriteRenderer>();
        return renderer && renderer->sprite ? renderer->sprite->name : "";
    }
    std::string promptSprite() const {
        const auto* renderer = title->startPrompt->getComponent<engine::SpriteRenderer>();
        return renderer && renderer->sprite ? renderer->sprite->name : "";
    }
    // The middle of the view, well inside the tap area.
    void tapScreen() { run.tap(engine::Vec2{0, 0}); }

    skyhop_test::FrontendRun run;
    skyhop::ScriptedCompanion companion;
    TitleScreen* title = nullptr;
};

// Frames 0 to 42 take two steps each and frame 43 one, so the first pass is 87 steps and a later
// pass, from 15, is 28 * 2 + 1 = 57. The 261 steps cover the first pass, three whole loops (87 +
// 171 = 258) and three steps of a fourth.
TEST_F(TitleScreenTest, TheTitlePlaysAllItsFramesOnceAndThenLoopsOverFifteenToFortyThree) {
    startTitle();
    title->frame = 0;
    std::vector<std::string> shown;
    for (int step = 0; step < 3 * 87; ++step) {
        title->fixedUpdate();
        shown.push_back(titleSprite());
    }
    // Two steps a picture, the last picture of each pass for one step only.
    std::vector<std::string> expected;
    for (int i = 0; i < 43; ++i) {
        expected.insert(expected.end(), 2, TitleScreen::frameName(i));
    }
    expected.push_back(TitleScreen::frameName(43));
    while (expected.size() < shown.size()) {
        for (int i = 15; i < 43; ++i) {
            expected.insert(expected.end(), 2, TitleScreen::frameName(i));
        }
        expected.push_back(TitleScreen::frameName(43));
    }
    expected.resize(shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        ASSERT_EQ(shown[k], expected[k]) << "step " << k;
    }
}

TEST_F(TitleScreenTest, ThePromptLoopsOverItsTwentyThreeFrames) {
    startTitle();
    title->frame = 0;
    for (int step = 0; step < 60; ++step) {
        title->fixedUpdate();
        char expected[32];
        // Step 45 still gives 22, step 46 wraps to 00, and the last step, 59, gives 29 % 23 = 6.
        std::snprintf(expected, sizeof expected, "tap_to_start_%02d", (step / 2) % 23);
        ASSERT_EQ(promptSprite(), expected) << "step " << step;
    }
}

TEST_F(TitleScreenTest, TheAnimationFreezesWhileTheSettingsAreOpenAndResumesWhereItStopped) {
    startTitle();
    run.frames(30);
    title->settings->open(true);
    int frozenFrame = title->frame;
    std::string frozenSprite = titleSprite();
    run.frames(60);
    EXPECT_EQ(title->frame, frozenFrame);
    EXPECT_EQ(titleSprite(), frozenSprite);
    title->settings->close();
    // No frame runs between close() and this step, so the animation must go on at once, from the
    // kept counter.
    title->fixedUpdate();
    EXPECT_EQ(title->frame, frozenFrame + 1);
}

class TitleTapTest : public ::testing::TestWithParam<bool> {};

TEST_P(TitleTapTest, ATapGoesToTheLevelSelectionOrStraightIntoEndlessPlay) {
    bool endless = GetParam();
    skyhop_test::FrontendRun run;
    // Stored before the scene starts, so the title finds the mode whether it reads it at start or
    // at the tap.
    run.engine().settings().setInt("endless mode", endless ? 1 : 0);
    run.start("title screen");
    run.frames(REVEAL_FRAMES + 2);
    run.tap(engine::Vec2{0, 0});
    EXPECT_TRUE(run.runUntilScene(endless ? "game" : "level selection", 60));
}

INSTANTIATE_TEST_SUITE_P(StoredMode, TitleTapTest, ::testing::Values(false, true));

TEST_F(TitleScreenTest, ATapWhileASettingsDialogIsOpenDoesNotStartTheGame) {
    startTitle();
    run.frames(REVEAL_FRAMES + 2);
    title->settings->open(true);
    run.frames(4);
    tapScreen();
    // Eighty frames are well over the time a started change would need, so the scene staying put
    // means the tap was ignored.
    EXPECT_FALSE(run.runUntilScene("level selection", 80));
    title->settings->close();
    // The settings are closed first, so this popup alone has to block the tap.
    title->settings->clearDataPopup->open(true);
    run.frames(4);
    tapScreen();
    EXPECT_FALSE(run.runUntilScene("level selection", 80));
}

TEST_F(TitleScreenTest, ClosingTheSettingsWithItsButtonDoesNotAlsoStartTheGame) {
    startTitle();
    run.frames(REVEAL_FRAMES + 2);
    run.tap(*title->cogButton);
    ASSERT_TRUE(title->settings->isOpen());
    run.frames(4);
    run.tap(*title->settings->closeButton);
    EXPECT_FALSE(title->settings->isOpen());
    EXPECT_FALSE(run.runUntilScene("level selection", 80));
}

TEST_F(TitleScreenTest, TheCogOpensAndClosesTheSettings) {
    startTitle();
    // Tapped soon after the first frame, so the cog has to answer while the reveal is still
    // running.
    run.tap(*title->cogButton);
    EXPECT_TRUE(title->settings->isOpen());
    run.frames(4);
    run.tap(*title->cogButton);
    EXPECT_FALSE(title->settings->isOpen());
}

TEST_F(TitleScreenTest, TheBackKeyAsksTheCompanionAndOnlyItsAnswerQuits) {
    startTitle();
    run.back();
    run.frames(2);
    ASSERT_EQ(companion.requests, std::vector<std::string>{"exit confirm"});
    run.frames(5);
    EXPECT_FALSE(run.engine().quitRequested());

    EXPECT_TRUE(skyhop::NativeMessageReceiver::send(run.world(), "TitleScreen", "Quit", ""));
    run.frame();
    EXPECT_TRUE(run.engine().quitRequested());
}

TEST_F(TitleScreenTest, TheBackKeyClosesTheSettingsInsteadOfAskingToQuit) {
    startTitle();
    title->settings->open(true);
    run.frames(4);
    run.back();
    run.frames(2);
    EXPECT_FALSE(title->settings->isOpen());
    EXPECT_TRUE(companion.requests.empty());
}

TEST_F(TitleScreenTest, StartingMakesTheProgressStoreRunsAtNormalSpeedAndPlaysTheTitleMusic) {
    run.world().time().timeScale = 1.35;
    startTitle();
    EXPECT_NE(skyhop::GlobalSettings::instance, nullptr);
    EXPECT_EQ(run.world().time().timeScale, 1.0);
    EXPECT_FALSE(title->signInButton->activeSelf());
    auto music = run.traced("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].find("\"name\":\"skyhop_title\",\"volume\":1"), std::string::npos);
}

struct TitlePlacement {
    float halfHeight;
    float cameraY;
    // The title's expected y; its bottom edge lies 384 below it.
    float y;
};

class TitlePlacementTest : public ::testing::TestWithParam<TitlePlacement> {};

// Without a drop, y is cameraY - halfHeight + 384, which puts the bottom edge on the view's. For a
// half height of 284 that is 100, and the drop of 108.52 makes it -8.52. With the camera at -500
// that height would leave a gap under the title, so -400, the bottom-edge position, is expected
// instead.
TEST_P(TitlePlacementTest, TheTitleDropsOnScreensLessTallThanItsArtWithoutGapBelow) {
    const TitlePlacement& c = GetParam();
    EXPECT_NEAR(TitleScreen::titleY(c.halfHeight, c.halfHeight / 160, c.cameraY), c.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitlePlacementTest,
                         ::testing::Values(
                             // 9:16: a = 692.8 - 568 = 124.8, dropped by 108.52.
                             TitlePlacement{284, 0, 384 - 284 - 124.8f / 1.15f},
                             // 2:3 drops further.
                             TitlePlacement{240, 0, 144 - 212.8f / 1.15f},
                             // As tall as the art: no drop, the bottom edge on the view's.
                             TitlePlacement{346.4f, 0, 384 - 346.4f},
                             // Taller still: no drop.
                             TitlePlacement{400, 0, -16},
                             // A camera far below pulls the title down so nothing shows under it.
                             TitlePlacement{284, -500, -500 - 284 + 384}));

TEST_F(TitleScreenTest, TheTapAreaCoversTheViewBetweenTheBottomMarginAndTheTopRow) {
    startTitle();
    float h = skyhop::findMainCamera(run.world())->halfHeight;
    engine::GameObject& area = title->tapToStartButton->gameObject();
    EXPECT_FLOAT_EQ(area.localPosition().y, 20 - h);
    // The area reaches up from its position: with h = 284 it starts at -264, is 468 high and ends
    // at 204, 80 below the top of the view.
    EXPECT_FLOAT_EQ(area.localScale().y, 2 * h - 100);
    // The cog stays clear of it, so one tap is never both.
    const auto* collider = area.getComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->overlapPoint(title->cogButton->gameObject().position().xy()));
    // One unit to either side of the lower edge, which shows that the collider begins at its
    // position and is not centred on it.
    EXPECT_TRUE(collider->overlapPoint({0, 21 - h}));
    EXPECT_FALSE(collider->overlapPoint({0, 19 - h}));
}

} // namespace

#include "frontend_run.h"

#include "content/content.h"
#include "content/frontend_scenes.h"
#include "content/selection_scenes.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "frontend/continue_popup.h"
#include "frontend/pause_menu.h"
#include "frontend/try_again_popup.h"
#include "play/game_controller.h"

#include <gtest/gtest.h>

namespace {

// The whole way in with the game's own scenes, by taps only: the intro, skipped with a tap; the
// title; the level selection; its endless button into the play scene; the pause menu there.
// Frames of each screen are kept as frontend_*.png in the working folder for a person to look at.
TEST(FrontendWalkTest, TapsLeadFromTheIntroThroughTheTitleIntoThePlayScene) {
    skyhop_test::FrontendRun::Config config;
    config.draw = true;
    config.stubScenes = false;
    skyhop_test::FrontendRun run(config);
    skyhop::registerContent(run.world());
    skyhop::registerSelectionScenes(run.world());
    skyhop::registerFrontendScenes(run.world());

    run.start("intro");
    // The name stands lit after the jingle (step 263), before the title opens at 335.
    run.frames(360);
    EXPECT_TRUE(run.screenshot("frontend_intro.png"));
    run.tap(engine::Vec2{0, 0});
    ASSERT_EQ(run.world().sceneName(), "title screen");

    run.frames(80);
    EXPECT_TRUE(run.screenshot("frontend_title.png"));
    run.tap("cog button");
    run.frames(5);
    EXPECT_TRUE(run.screenshot("frontend_settings.png"));
    run.tap("cog button");
    run.frames(5);

    run.tap(engine::Vec2{0, 0});
    ASSERT_TRUE(run.runUntilScene("level selection", 80));
    run.frames(60);
    EXPECT_TRUE(run.screenshot("frontend_level_selection.png"));
    engine::GameObject* endless = run.world().findByName("endless button");
    ASSERT_NE(endless, nullptr);
    run.tap(endless->position().xy());
    ASSERT_TRUE(run.runUntilScene("game", 80));

    run.frames(60);
    EXPECT_TRUE(run.screenshot("frontend_game.png"));
    skyhop::GameController* controller = skyhop::GameController::instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->pauseMenu);
    run.tap("cog button");
    EXPECT_TRUE(controller->pauseMenu->isOpen());
    run.frames(3);
    EXPECT_TRUE(run.screenshot("frontend_pause_menu.png"));
    run.tap(*controller->pauseMenu->resumeButton);
    EXPECT_FALSE(controller->pauseMenu->isOpen());

    // The window losing the focus in the middle of a run pauses it too.
    run.frames(10);
    run.pause();
    run.frame();
    EXPECT_TRUE(controller->pauseMenu->isOpen());
    EXPECT_EQ(run.world().time().timeScale, 0);
    run.resume();
    run.frame();
    run.tap(*controller->pauseMenu->resumeButton);
    EXPECT_FALSE(controller->pauseMenu->isOpen());

    // The two dialogs that need a death, opened the way the death sequence opens them.
    controller->continuePopup->open(true);
    run.frames(4);
    EXPECT_TRUE(run.screenshot("frontend_continue.png"));
    controller->continuePopup->close();
    controller->tryAgainPopup->open(true);
    run.frames(4);
    EXPECT_TRUE(run.screenshot("frontend_try_again.png"));

    std::vector<std::string> scenes;
    for (const std::string& line : run.traced("scene")) {
        scenes.push_back(line.substr(line.find("\"name\":")));
    }
    std::vector<std::string> expected{"\"name\":\"intro\"}", "\"name\":\"title screen\"}",
                                      "\"name\":\"level selection\"}", "\"name\":\"game\"}"};
    EXPECT_EQ(scenes, expected);
    EXPECT_GE(run.traced("popup").size(), 6u);
}

} // namespace

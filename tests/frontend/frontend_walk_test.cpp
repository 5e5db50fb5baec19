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
// title and its settings popup; the level selection; its endless button into the play scene; the
// pause menu there, opened by the cog and by the window losing the focus; the two dialogs that
// follow a death. (The screens are looked at through the real binary's screenshots of the
// scripted walk in walk/.)
TEST(FrontendWalkTest, TapsLeadFromTheIntroThroughTheTitleIntoThePlayScene) {
    skyhop_test::FrontendRun::Config config;
    config.stubScenes = false;
    skyhop_test::FrontendRun run(config);
    skyhop::registerContent(run.world());
    skyhop::registerSelectionScenes(run.world());
    skyhop::registerFrontendScenes(run.world());

    run.start("intro");
    run.frames(30);
    run.tap(engine::Vec2{0, 0});
    ASSERT_EQ(run.world().sceneName(), "title screen");

    run.frames(80);
    run.tap("cog button");
    run.frames(5);
    run.tap("cog button");
    run.frames(5);

    run.tap(engine::Vec2{0, 0});
    ASSERT_TRUE(run.runUntilScene("level selection", 80));
    run.frames(60);
    engine::GameObject* endless = run.world().findByName("endless button");
    ASSERT_NE(endless, nullptr);
    run.tap(endless->position().xy());
    ASSERT_TRUE(run.runUntilScene("game", 80));

    run.frames(60);
    skyhop::GameController* controller = skyhop::GameController::instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->pauseMenu);
    run.tap("cog button");
    EXPECT_TRUE(controller->pauseMenu->isOpen());
    run.frames(3);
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
    controller->continuePopup->close();
    controller->tryAgainPopup->open(true);
    run.frames(4);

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

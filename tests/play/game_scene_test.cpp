// The "game" scene built headless by the engine, as `skyhop --headless --scene game` builds it.

#include "content/game_content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "services/global_settings.h"
#include "services/launch_options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace skyhop {
namespace {

namespace fs = std::filesystem;

// Runs the real game content in an engine without a window. Tests set launch options or an input
// script first, then call startScene, then run frames.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A process-wide switch, so TearDown turns it back on for the tests that follow.
        engine::setLogToStderr(false);
        dataDir = fs::temp_directory_path() / ("skyhop_game_scene_test_" + std::to_string(::getpid()));
        // Clears leftovers of an earlier process with the same id, whose saved data would
        // otherwise be found by this run.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::EngineConfig config;
        config.headless = true;
        // Frames are drawn even without a window, which the screenshot and pixel checks depend on.
        config.drawHeadless = true;
        config.screenWidth = 640;
        config.screenHeight = 1136;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = dataDir.string();
        engine = std::make_unique<engine::Engine>(config);
        // The world is given a pointer to the member, so a test can still change launch until it
        // calls startScene. The member is declared before the engine and therefore outlives it.
        engine->world().setService<LaunchOptions>(&launch);
        registerGameContent(engine->world());
    }

    void TearDown() override {
        // The engine goes first, while its data folder still exists.
        engine.reset();
        fs::remove_all(dataDir);
        engine::setLogToStderr(true);
    }

    void startScene() {
        engine->world().loadScene("game");
        engine->world().endFrame();
    }

    engine::Color pixel(const engine::Image& image, engine::Vec2 world) {
        const engine::Camera* camera = engine->world().findComponent<engine::Camera>();
        engine::Vec2 screen = camera->worldToScreen(world);
        int x = static_cast<int>(screen.x);
        // Screen y counts upwards from the bottom and image rows count down from the top. At a
        // height of 1136, screen y 0 is row 1135.
        int y = image.height - 1 - static_cast<int>(screen.y);
        return image.pixel(x, y);
    }

    fs::path dataDir;
    LaunchOptions launch;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(GameSceneTest, TheFirstLevelIsBuiltFromItsFileAndRuns) {
    startScene();
    for (int i = 0; i < 30; ++i) {
        engine->runFrame();
    }
    GameController* controller = GameController::instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->levels.size(), 1u);
    EXPECT_EQ(controller->levels[0]->chunkName, "lvl_1_dressed");
    // The level's own layout is content; what matters here is that its platforms were grouped.
    EXPECT_GE(controller->tileGroups.size(), 2u);
    // The timer counts fixed steps, not frames; with time running at 1.35, 30 frames contain more
    // than 30 steps.
    EXPECT_GT(controller->timer, 30);
}

TEST_F(GameSceneTest, ALevelFileDrawsItsPiecesShadowsAndBackgroundTiles) {
    // Has to be set before startScene, because the level is chosen while the scene is built.
    launch.levelFile = std::string(SKYHOP_SOURCE_DIR) + "/tests/level/fixtures/scene.xml";
    startScene();
    // Past the reveal of the scene's cover.
    for (int i = 0; i < 60; ++i) {
        engine->runFrame();
    }
    std::string shot = std::string(SKYHOP_ASSETS_DIR) + "/../game_scene_fixture.png";
    ASSERT_TRUE(engine->render().saveScreenshot(shot));
    std::optional<engine::Image> image = engine->render().captureScreen();
    ASSERT_TRUE(image);

    GameController* controller = GameController::instance;
    ASSERT_EQ(controller->tileGroups.size(), 3u);
    const engine::Color sky = engine->world().findComponent<engine::Camera>()->backgroundColor;
    auto differs = [](engine::Color a, engine::Color b) {
        // Sums the differences of the three colour channels, so small rounding differences do not
        // count as a drawn picture.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f;
    };
    for (const auto& group : controller->tileGroups) {
        engine::Vec3 top = group->go->position();
        // The piece's picture lies just below its landing surface, its shadow a cell lower.
        EXPECT_TRUE(differs(pixel(*image, {top.x + 8, top.y - 8}), sky));
        // Both samples are centres of 16-unit cells, away from picture edges: 24 is the middle of
        // the second column, and 40 is the middle of the third row below the surface.
        EXPECT_TRUE(differs(pixel(*image, {top.x + 24, top.y - 40}), sky));
    }
}

TEST_F(GameSceneTest, TheBackKeyOpensAndClosesThePauseMenu) {
    std::string error;
    std::optional<engine::InputScript> script =
        engine::InputScript::parse("70 back\n80 back\n", error);
    ASSERT_TRUE(script) << error;
    engine->setInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
    startScene();
    // Stops between the two key presses at 70 and 80, so the game is paused here. Four more frames
    // stay before the second press, and the six after that pass it.
    for (int i = 0; i < 75; ++i) {
        engine->runFrame();
    }
    EXPECT_DOUBLE_EQ(engine->world().time().timeScale, 0);
    int held = GameController::instance->timer;
    for (int i = 0; i < 4; ++i) {
        engine->runFrame();
    }
    EXPECT_EQ(GameController::instance->timer, held);
    for (int i = 0; i < 6; ++i) {
        engine->runFrame();
    }
    EXPECT_DOUBLE_EQ(engine->world().time().timeScale, GameController::TIME_SCALE);
    EXPECT_GT(GameController::instance->timer, held);
}

} // namespace
} // namespace skyhop

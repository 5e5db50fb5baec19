/*
 * Loads the UI test scene in a real engine that draws without a window, then checks it in two
 * ways. It first looks at the components, to see which font sprites and button pictures are in
 * use, and afterwards at the pixels of a captured frame. An input script presses the play button
 * between the two, and the capture has to happen while that press is still held.
 */
#include "content/ui_test_layout.h"

#include "audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "ui/main_camera.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* SCREENSHOT = "ui_test_layout.png";
// Counted in engine frames. The shot comes after the press, which leaves the button a few frames
// to change its picture.
constexpr int PRESS_FRAME = 3;
constexpr int SHOT_FRAME = 6;

// The review screen drawn headless with the generated art: the texts use their fonts and a held
// button looks like its held picture. The frame is kept as ui_test_layout.png in the working
// folder for a person to look at.
class UiTestLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The process id keeps test processes that run at the same time out of each other's data
        // folder.
        dataDir = std::filesystem::temp_directory_path() /
                  ("skyhop_ui_layout_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::EngineConfig config;
        config.headless = true;
        config.drawHeadless = true;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = dataDir.string();
        game = std::make_unique<engine::Engine>(config);
        // The scene has to be registered before loadScene can find it by name.
        skyhop::registerUiTestLayout(game->world());
        ASSERT_TRUE(game->world().loadScene(skyhop::UI_TEST_SCENE));
        game->runFrame();
    }
    void TearDown() override {
        // The engine was given this folder, so it goes first and the folder is removed after it.
        game.reset();
        std::filesystem::remove_all(dataDir);
        engine::setLogToStderr(true);
    }

    // Gives null both when the object is absent and when it lacks the component, so callers check
    // the result before use.
    template <class T> T* on(const std::string& name) {
        engine::GameObject* object = game->world().findByName(name);
        return object ? object->getComponent<T>() : nullptr;
    }
    // The screen pixel under a world point, rows from the top.
    engine::Color pixelAt(const engine::Image& shot, engine::Vec2 world) {
        engine::Vec2 s = skyhop::findMainCamera(game->world())->worldToScreen(world);
        // Screen y grows upwards while image rows grow downwards, so y 0 maps to the last row,
        // height - 1.
        return shot.pixel(static_cast<int>(s.x), shot.height - 1 - static_cast<int>(s.y));
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(UiTestLayoutTest, TextsUseTheirFontsAndAHeldButtonShowsItsHeldPicture) {
    auto* counter = on<skyhop::TextComponent>("text A1234");
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->numberSprites.size(), 43u);
    ASSERT_EQ(counter->getLengthValue(), 5);
    // A is the first letter after the ten digits, hence slot 10 of the counter font.
    EXPECT_EQ(counter->digits[0]->getComponent<engine::SpriteRenderer>()->sprite->name,
              "font_counter_10");
    auto* big = on<skyhop::TextComponent>("text 27");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->digits[1]->getComponent<engine::SpriteRenderer>()->sprite->name, "font_big_07");

    auto* play = on<skyhop::SimpleButton>("button play");
    auto* levels = on<skyhop::SimpleButton>("button levels");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(levels, nullptr);
    engine::Vec2 playAt = play->gameObject().position().xy();
    engine::Vec2 screen = skyhop::findMainCamera(game->world())->worldToScreen(playAt);
    std::string error;
    // The script holds a single "down" line and no release, so the button is still held when the
    // frame is captured.
    auto script = engine::InputScript::parse(std::to_string(PRESS_FRAME) + " down " +
                                                 std::to_string(screen.x) + " " +
                                                 std::to_string(screen.y) + "\n",
                                             error);
    ASSERT_TRUE(script) << error;
    game->setInputScript(std::make_unique<engine::InputScript>(*script));
    // Frame SHOT_FRAME itself is run too; the loop ends once the count has passed it.
    while (game->world().time().frameCount <= SHOT_FRAME) {
        game->runFrame();
    }
    EXPECT_TRUE(play->isDown());
    EXPECT_FALSE(levels->isDown());
    EXPECT_EQ(play->spriteRenderer->sprite, play->spriteDown);
    EXPECT_EQ(play->spriteDown->name, "button_play_down");

    auto shot = game->render().captureScreen();
    ASSERT_TRUE(shot);
    ASSERT_TRUE(game->render().saveScreenshot(SCREENSHOT));
    // The scene has another object that already shows the held look. Comparing a 9 by 9 grid of
    // points, 3 units apart, at the same offsets around both centres shows that the pressed button
    // is drawn the same.
    engine::Vec2 heldAt = game->world().findByName("held play")->position().xy();
    int differing = 0;
    for (int dy = -12; dy <= 12; dy += 3) {
        for (int dx = -12; dx <= 12; dx += 3) {
            engine::Vec2 d{static_cast<float>(dx), static_cast<float>(dy)};
            differing += pixelAt(*shot, playAt + d) != pixelAt(*shot, heldAt + d) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // The coin of the counter is drawn: the pixels under it are not all the background.
    engine::Vec2 coin = counter->digits[0]->position().xy();
    const engine::Sprite* coinSprite = counter->numberSprites[10];
    int inked = 0;
    for (int y = 0; y < coinSprite->height; ++y) {
        for (int x = 0; x < coinSprite->width; ++x) {
            // The half unit aims at the middle of each sprite pixel. Rows run downwards from the
            // digit's position, which is taken as the sprite's top left corner.
            engine::Vec2 p{coin.x + static_cast<float>(x) + 0.5f,
                           coin.y - static_cast<float>(y) - 0.5f};
            inked += pixelAt(*shot, p) != pixelAt(*shot, {0, 270}) ? 1 : 0;
        }
    }
    // A third of the area leaves room for transparent corners and still fails if the coin is
    // missing.
    EXPECT_GT(inked, coinSprite->width * coinSprite->height / 3);
}

} // namespace

/*
 * Boots a headless engine on an empty data folder and plays the selection scenes with scripted
 * input. A gesture is turned from world to screen coordinates through the current main camera,
 * written as text lines stamped with frame numbers, and parsed into the engine's input script;
 * then enough frames run for it to play out. A scene with a main camera must therefore be loaded
 * before a tap or a drag.
 */
#include "level_selection_harness.h"

#include "content/popup_templates.h"
#include "content/selection_scenes.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/io/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "frontend/level_selection.h"
#include "services/achievements.h"
#include "ui/main_camera.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace skyhop_test {
namespace {

// The counter separates harnesses made within one test, and the test's name separates tests. A
// parameterised test has slashes in its name, which would turn into nested folders, so they become
// underscores. The counter starts at 0 again in each process, so a folder of the same name may be
// left from an earlier run and is emptied first.
std::filesystem::path freshDataDir() {
    static std::atomic<int> counter{0};
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("skyhop-selection-" + name + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

SelectionHarness::SelectionHarness(bool draw) : dataDir_(freshDataDir()) {
    engine::EngineConfig config;
    config.headless = true;
    config.drawHeadless = draw;
    config.assetsDir = SKYHOP_ASSETS_DIR;
    config.dataDir = dataDir_.string();
    engine_ = std::make_unique<engine::Engine>(config);
    // These two are static and outlive an engine, so without the reset a test would start with
    // what the previous one in the same process left behind.
    skyhop::LevelSelection::levelUnlocking = 0;
    skyhop::Achievements::reported.clear();
    world().registerScene("game", [](engine::World&) {});
    world().registerScene("title screen", [](engine::World&) {});
    skyhop::registerPopupTemplates(world());
    skyhop::registerSelectionScenes(world());
}

SelectionHarness::~SelectionHarness() {
    // The engine goes before its data folder is deleted. The error code overload keeps a failed
    // delete from throwing out of the destructor, which would end the whole test run.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

engine::World& SelectionHarness::world() {
    return engine_->world();
}

engine::SettingsStore& SelectionHarness::settings() {
    return engine_->settings();
}

void SelectionHarness::load(const std::string& scene) {
    // The scene is built at the end of the first frame and starts in the second.
    world().loadScene(scene);
    engine_->runFrame();
    engine_->runFrame();
}

void SelectionHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_->runFrame();
    }
}

bool SelectionHarness::runUntilScene(const std::string& scene, int limit) {
    // The name is checked before a frame is run, so a scene that is already current costs none.
    // The comparison after the loop also catches a change made by the last permitted frame.
    for (int i = 0; i < limit && world().sceneName() != scene; ++i) {
        engine_->runFrame();
    }
    return world().sceneName() == scene;
}

engine::Camera& SelectionHarness::camera() {
    engine::Camera* camera = skyhop::findMainCamera(world());
    if (!camera) {
        throw std::runtime_error("the scene has no camera");
    }
    return *camera;
}

void SelectionHarness::schedule(const std::string& lines) {
    // Lines pile up over the harness's life: the whole text is parsed again and replaces the
    // engine's script, so earlier gestures stay in it under their old frame numbers.
    script_ += lines;
    std::string error;
    auto script = engine::InputScript::parse(script_, error);
    if (!script) {
        throw std::runtime_error(error);
    }
    engine_->setInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
}

void SelectionHarness::tap(engine::Vec2 at) {
    engine::Vec2 s = camera().worldToScreen(at);
    std::uint64_t f = world().time().frameCount;
    std::ostringstream lines;
    lines << f << " down " << s.x << " " << s.y << "\n" << f + 2 << " up\n";
    schedule(lines.str());
    frames(4);
}

void SelectionHarness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    engine::Vec2 a = camera().worldToScreen(from);
    engine::Vec2 b = camera().worldToScreen(to);
    std::uint64_t f = world().time().frameCount;
    std::ostringstream lines;
    lines << f << " down " << a.x << " " << a.y << "\n";
    for (int i = 1; i <= steps; ++i) {
        // The fraction ends at exactly 1, so the last move lands on the target before the release
        // one frame later. With 4 steps over 20 units the moves fall at 5, 10, 15 and 20.
        float k = static_cast<float>(i) / static_cast<float>(steps);
        lines << f + static_cast<std::uint64_t>(i) << " move " << a.x + (b.x - a.x) * k << " "
              << a.y + (b.y - a.y) * k << "\n";
    }
    lines << f + static_cast<std::uint64_t>(steps) + 1 << " up\n";
    schedule(lines.str());
    frames(steps + 3);
}

void SelectionHarness::backKey() {
    std::ostringstream lines;
    lines << world().time().frameCount << " back\n";
    schedule(lines.str());
    frames(1);
}

void SelectionHarness::screenshot(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(SKYHOP_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    engine_->render().saveScreenshot((dir / (name + ".png")).string());
}

} // namespace skyhop_test

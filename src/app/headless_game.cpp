/*
 * Builds a headless engine over an empty data folder named from the process id and a counter,
 * registers the scenes with the chosen launch settings, and deletes the folder once the engine is
 * gone.
 */
#include "app/headless_game.h"

#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace app {

HeadlessGame::HeadlessGame(const Setup& setup) {
    // Several games in one process, or programs side by side, never share their progress.
    static int counter = 0;
    engine::setLogToStderr(false);
    dataDir_ = (fs::temp_directory_path() /
                ("skyhop_headless_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                   .string();
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dataDir_);
    engine::EngineConfig config;
    config.headless = true;
    config.drawHeadless = setup.draw;
    config.screenGiven = true;
    config.assetsDir = setup.assetsDir;
    config.dataDir = dataDir_;
    config.seed = setup.seed;
    engine_ = std::make_unique<engine::Engine>(config);
    LaunchSettings launch;
    launch.endless = setup.endless;
    launch.level = setup.level;
    launch.autoplay = setup.autoplay;
    registerScenes(*engine_, launch);
}

HeadlessGame::~HeadlessGame() {
    // The engine goes first, so nothing in it still uses the folder being deleted. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void HeadlessGame::loadScene(const std::string& name) {
    world().loadScene(name);
    world().endFrame();
}

} // namespace app

#include "bench_game.h"

#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

BenchGame::Setup BenchGame::Setup::endlessPlay(bool draw, std::uint64_t seed) {
    Setup setup;
    setup.draw = draw;
    setup.seed = seed;
    return setup;
}

BenchGame::Setup BenchGame::Setup::frontEnd() {
    Setup setup;
    setup.draw = true;
    setup.endless = false;
    setup.autoplay = false;
    return setup;
}

BenchGame::BenchGame(const Setup& setup) {
    static int counter = 0;
    engine::setLogToStderr(false);
    dataDir_ = (fs::temp_directory_path() / ("skyhop_bench_perf_" + std::to_string(::getpid()) +
                                             "_" + std::to_string(counter++)))
                   .string();
    fs::remove_all(dataDir_);
    engine::EngineConfig config;
    config.headless = true;
    config.drawHeadless = setup.draw;
    config.screenGiven = true;
    config.assetsDir = SKYHOP_ASSETS_DIR;
    config.dataDir = dataDir_;
    config.seed = setup.seed;
    engine_ = std::make_unique<engine::Engine>(config);
    app::LaunchSettings launch;
    launch.endless = setup.endless;
    launch.autoplay = setup.autoplay;
    app::registerScenes(*engine_, launch);
}

BenchGame::~BenchGame() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

engine::World& BenchGame::world() {
    return engine_->world();
}

void BenchGame::loadScene(const std::string& name) {
    world().loadScene(name);
    world().endFrame();
}

double nowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) {
        return 0;
    }
    auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

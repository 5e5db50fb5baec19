// Endless play under the built-in player, headless without drawing: the wall time of every frame
// that ran fixed steps (chunk and background building included), reported as the maximum and the
// 99th percentile per fixed step. A frame that ran k steps counts as k steps of its time / k,
// and its whole time also enters the maximum, so the maximum is an upper bound for one step.

#include "app/scenes.h"
#include "engine/core/world.h"
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

constexpr int FRAMES = 12000;

void BM_EndlessFixedSteps(benchmark::State& state) {
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    std::vector<double> perStep;
    double worstFrame = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.headless = true;
        config.screenGiven = true;
        config.assetsDir = SKYHOP_ASSETS_DIR;
        config.dataDir = (std::filesystem::temp_directory_path() / "skyhop_bench_endless").string();
        std::filesystem::remove_all(config.dataDir);
        std::filesystem::create_directories(config.dataDir);
        config.seed = seed;
        engine::Engine engine(config);
        app::LaunchSettings launch;
        launch.endless = true;
        launch.autoplay = true;
        app::registerScenes(engine, launch);
        engine::World& world = engine.world();
        world.loadScene("game");
        world.endFrame();
        for (int frame = 0; frame < FRAMES; ++frame) {
            const auto before = world.time().fixedStepsInScene;
            const auto start = std::chrono::steady_clock::now();
            engine.runFrame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            const auto steps = world.time().fixedStepsInScene - before;
            if (steps > 0) {
                worstFrame = std::max(worstFrame, ms);
                for (std::int64_t i = 0; i < static_cast<std::int64_t>(steps); ++i) {
                    perStep.push_back(ms / static_cast<double>(steps));
                }
            }
        }
    }
    std::sort(perStep.begin(), perStep.end());
    const double p99 = perStep.empty() ? 0 : perStep[perStep.size() * 99 / 100];
    state.counters["steps"] = static_cast<double>(perStep.size());
    state.counters["max_frame_ms"] = worstFrame;
    state.counters["p99_step_ms"] = p99;
}

BENCHMARK(BM_EndlessFixedSteps)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

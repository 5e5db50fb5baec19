// Endless play under the built-in player, headless without drawing: the CPU time of every frame
// that ran fixed steps (chunk and background building included), reported as the maximum and the
// 99th percentile per fixed step. A frame that ran k steps counts as k steps of its time / k,
// and its whole time also enters the maximum, so the maximum is an upper bound for one step.

#include "app/scenes.h"
#include "engine/core/world.h"
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

constexpr int FRAMES = 12000;

// CPU time of this thread: other work on a shared machine does not count against a step.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_EndlessFixedSteps(benchmark::State& state) {
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    std::vector<double> perStep;
    double worstFrame = 0;
    double worstAt = 0;
    double secondWorst = 0;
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
            const double start = threadMilliseconds();
            engine.runFrame();
            const double ms = threadMilliseconds() - start;
            const auto steps = world.time().fixedStepsInScene - before;
            if (steps > 0) {
                if (ms > worstFrame) {
                    secondWorst = worstFrame;
                    worstFrame = ms;
                    worstAt = static_cast<double>(before);
                } else {
                    secondWorst = std::max(secondWorst, ms);
                }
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
    // The fixed step of the scene at which the slowest frame began.
    state.counters["max_at_step"] = worstAt;
    state.counters["second_frame_ms"] = secondWorst;
    state.counters["p99_step_ms"] = p99;
}

BENCHMARK(BM_EndlessFixedSteps)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

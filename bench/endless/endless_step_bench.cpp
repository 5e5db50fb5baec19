// Endless play under the built-in player, headless without drawing: the CPU time of every frame
// that ran fixed steps (chunk and background building included), reported as the maximum and the
// 99th percentile per fixed step, and how many steps took more than the 2 ms a step may take. A
// frame that ran k steps counts as k steps of its time / k, and its whole time also enters the
// maximum, so the maximum is an upper bound for one step. The largest wall-clock time of such a
// frame is reported too: waits on the disk cost the player a frame without costing CPU time,
// though on a shared machine that figure also holds the time other work took the processor. The
// slowest frame that built a playing or background chunk is reported on its own.

#include "app/headless_game.h"
#include "engine/core/world.h"
#include "play/game_controller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr int FRAMES = 12000;
constexpr double STEP_BUDGET_MS = 2;

double milliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of this thread: other work on a shared machine does not count against a step.
double threadMilliseconds() {
    return milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

// The chunks made so far, playing and background.
std::size_t chunksMade() {
    const skyhop::GameController* controller = skyhop::GameController::instance;
    return controller ? controller->levels.size() + controller->backgrounds.size() : 0;
}

double wallMilliseconds() {
    return milliseconds(CLOCK_MONOTONIC);
}

void BM_EndlessFixedSteps(benchmark::State& state) {
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    std::vector<double> perStep;
    double worstFrame = 0;
    double worstAt = 0;
    double secondWorst = 0;
    double worstWall = 0;
    double worstChunkFrame = 0;
    for (auto _ : state) {
        app::HeadlessGame::Setup setup;
        setup.assetsDir = SKYHOP_ASSETS_DIR;
        setup.seed = seed;
        app::HeadlessGame game(setup);
        game.loadScene("game");
        engine::World& world = game.world();
        for (int frame = 0; frame < FRAMES; ++frame) {
            const auto before = world.time().fixedStepsInScene;
            const std::size_t chunksBefore = chunksMade();
            const double wallStart = wallMilliseconds();
            const double start = threadMilliseconds();
            game.engine().runFrame();
            const double ms = threadMilliseconds() - start;
            const double wall = wallMilliseconds() - wallStart;
            const auto steps = world.time().fixedStepsInScene - before;
            if (steps > 0) {
                worstWall = std::max(worstWall, wall);
                if (chunksMade() != chunksBefore) {
                    worstChunkFrame = std::max(worstChunkFrame, ms);
                }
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
    const auto overBudget =
        perStep.end() - std::upper_bound(perStep.begin(), perStep.end(), STEP_BUDGET_MS);
    state.counters["steps"] = static_cast<double>(perStep.size());
    state.counters["max_frame_ms"] = worstFrame;
    // The fixed step of the scene at which the slowest frame began.
    state.counters["max_at_step"] = worstAt;
    state.counters["second_frame_ms"] = secondWorst;
    state.counters["p99_step_ms"] = p99;
    state.counters["steps_over_2ms"] = static_cast<double>(overBudget);
    state.counters["max_wall_frame_ms"] = worstWall;
    state.counters["max_chunk_frame_ms"] = worstChunkFrame;
}

BENCHMARK(BM_EndlessFixedSteps)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Endless play under the built-in player, headless without drawing, over a number of seeds: the
// CPU time of every fixed step, chunk building and the player's planning included. A frame runs
// at most one fixed step at the headless 60 Hz; the work of frames without one is counted with
// the next step, so each sample is all the work done between two steps.

#include "app/headless_game.h"
#include "engine/core/world.h"
#include "services/global_settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// The time a fixed step may take at most.
constexpr double BUDGET_MS = 2;

// CPU time of this thread: other work on a shared machine does not count against a step.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Run {
    std::vector<double> steps;
    int score = 0;
};

// The slowest step seen, and where.
struct Slowest {
    double ms = 0;
    double seed = 0;
    double step = 0;
};

Run playSeed(std::uint64_t seed, int frames) {
    app::HeadlessGame::Setup setup;
    setup.assetsDir = SKYHOP_ASSETS_DIR;
    setup.seed = seed;
    app::HeadlessGame game(setup);
    game.loadScene("game");
    engine::Engine& engine = game.engine();
    engine::World& world = game.world();
    Run run;
    double pending = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const auto before = world.time().fixedStepsInScene;
        const double start = threadMilliseconds();
        engine.runFrame();
        pending += threadMilliseconds() - start;
        const auto steps = world.time().fixedStepsInScene - before;
        if (steps > 0) {
            for (std::int64_t i = 0; i < static_cast<std::int64_t>(steps); ++i) {
                run.steps.push_back(pending / static_cast<double>(steps));
            }
            pending = 0;
        }
    }
    if (skyhop::GlobalSettings::instance) {
        run.score = skyhop::GlobalSettings::instance->lastScore;
    }
    return run;
}

// Arguments: the number of seeds (1..N) and the frames played with each.
void BM_AutoplayEndlessSteps(benchmark::State& state) {
    const auto seeds = static_cast<std::uint64_t>(state.range(0));
    const auto frames = static_cast<int>(state.range(1));
    std::vector<double> all;
    std::vector<int> scores;
    Slowest slowest;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            Run run = playSeed(seed, frames);
            for (std::size_t i = 0; i < run.steps.size(); ++i) {
                if (run.steps[i] > slowest.ms) {
                    slowest = {run.steps[i], static_cast<double>(seed), static_cast<double>(i)};
                }
            }
            all.insert(all.end(), run.steps.begin(), run.steps.end());
            scores.push_back(run.score);
        }
    }
    std::sort(all.begin(), all.end());
    std::sort(scores.begin(), scores.end());
    state.counters["steps"] = static_cast<double>(all.size());
    state.counters["max_step_ms"] = slowest.ms;
    state.counters["max_seed"] = slowest.seed;
    state.counters["max_at_step"] = slowest.step;
    state.counters["p99_step_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
    state.counters["steps_over_2ms"] =
        static_cast<double>(all.end() - std::upper_bound(all.begin(), all.end(), BUDGET_MS));
    state.counters["median_score"] = scores.empty() ? 0 : scores[scores.size() / 2];
}

BENCHMARK(BM_AutoplayEndlessSteps)->Args({20, 6000})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

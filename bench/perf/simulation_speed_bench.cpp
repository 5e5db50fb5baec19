// Headless endless play under the built-in player with no drawing at all, from the start to the
// rider's death (or a cap): how many fixed steps the simulation runs per second of wall time,
// and how many times faster than play needs (67.5 steps per second at the time scale of 1.35).

#include "bench_game.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int FRAMES = 30000;
constexpr double REAL_TIME_STEPS_PER_SECOND = 67.5;

void BM_SimulationSpeed(benchmark::State& state) {
    double steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        app::HeadlessGame game(endlessPlay(false, static_cast<std::uint64_t>(state.range(0))));
        game.loadScene("game");
        const auto before = game.world().time().fixedStepCount;
        const double start = nowSeconds();
        // A death brings the continue popup, which stops game time.
        for (int frame = 0; frame < FRAMES && game.world().time().timeScale > 0; ++frame) {
            game.engine().runFrame();
        }
        const double elapsed = nowSeconds() - start;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        steps += static_cast<double>(game.world().time().fixedStepCount - before);
    }
    state.counters["steps"] = steps;
    state.counters["steps_per_s"] = steps / seconds;
    state.counters["x_real_time"] = steps / seconds / REAL_TIME_STEPS_PER_SECOND;
}

BENCHMARK(BM_SimulationSpeed)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

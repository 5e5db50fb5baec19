// From nothing to the first drawn frame of the title screen: the engine and its systems, the
// game's content, the scene, one frame drawn off-screen.

#include "bench_game.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartToFirstTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        const double start = nowSeconds();
        app::HeadlessGame game(frontEnd());
        game.loadScene("title screen");
        game.engine().runFrame();
        state.SetIterationTime(nowSeconds() - start);
    }
}

BENCHMARK(BM_StartToFirstTitleFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Whole frames of endless play drawn by the software renderer off-screen at 640x1136: median,
// 99th percentile and worst frame, chunk and background building included, in wall time and in
// the CPU time of the frame's own thread (which leaves out waits for the disk and other programs).

#include "bench_game.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int FRAMES = 6000;
// The scene's first frame makes the textures of the pictures it shows; its first second holds
// the opening transition; play goes on from there.
constexpr int FIRST_SECOND = 60;

void BM_DrawnFrameTime(benchmark::State& state) {
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    double worstInPlay = 0;
    int worstInPlayAt = 0;
    double worstOpening = 0;
    for (auto _ : state) {
        app::HeadlessGame game(endlessPlay(true, static_cast<std::uint64_t>(state.range(0))));
        game.loadScene("game");
        for (int frame = 0; frame < FRAMES; ++frame) {
            const double start = nowSeconds();
            const double cpuStart = threadCpuSeconds();
            game.engine().runFrame();
            const double ms = (nowSeconds() - start) * 1e3;
            frameMs.push_back(ms);
            if (frame >= FIRST_SECOND) {
                cpuMs.push_back((threadCpuSeconds() - cpuStart) * 1e3);
            }
            if (frame > 0 && frame < FIRST_SECOND) {
                worstOpening = std::max(worstOpening, ms);
            }
            if (frame >= FIRST_SECOND && ms > worstInPlay) {
                worstInPlay = ms;
                worstInPlayAt = frame;
            }
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    state.counters["max_ms"] = frameMs.empty() ? 0 : frameMs.back();
    state.counters["max_opening_ms"] = worstOpening;
    state.counters["max_after_1s_ms"] = worstInPlay;
    state.counters["max_after_1s_at"] = worstInPlayAt;
    state.counters["cpu_median_ms"] = percentile(cpuMs, 0.5);
    state.counters["cpu_p99_ms"] = percentile(cpuMs, 0.99);
    state.counters["cpu_max_after_1s_ms"] = cpuMs.empty() ? 0 : cpuMs.back();
}

BENCHMARK(BM_DrawnFrameTime)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

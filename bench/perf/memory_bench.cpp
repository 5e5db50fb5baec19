// Peak resident memory of ten minutes of endless play (36,000 drawn frames), measured in a child
// process of its own so that nothing else this program did counts.

#include "bench_game.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int TEN_MINUTES_OF_FRAMES = 10 * 60 * 60;

void BM_PeakMemoryOfTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        pid_t pid = ::fork();
        if (pid == 0) {
            {
                app::HeadlessGame game(
                    endlessPlay(true, static_cast<std::uint64_t>(state.range(0))));
                game.loadScene("game");
                for (int frame = 0; frame < TEN_MINUTES_OF_FRAMES; ++frame) {
                    game.engine().runFrame();
                }
            }
            ::_exit(0);
        }
        int status = 0;
        rusage usage{};
        if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child run failed");
            return;
        }
        // ru_maxrss is in kilobytes on Linux.
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}

BENCHMARK(BM_PeakMemoryOfTenMinutes)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

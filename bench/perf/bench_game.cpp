/*
 * Fills in the game setups that benchmarks start from and reads the two clocks they time with,
 * wall and thread CPU.
 */
#include "bench_game.h"

#include <chrono>
#include <ctime>

app::HeadlessGame::Setup endlessPlay(bool draw, std::uint64_t seed) {
    app::HeadlessGame::Setup setup;
    setup.assetsDir = SKYHOP_ASSETS_DIR;
    setup.draw = draw;
    setup.seed = seed;
    return setup;
}

app::HeadlessGame::Setup frontEnd() {
    app::HeadlessGame::Setup setup;
    setup.assetsDir = SKYHOP_ASSETS_DIR;
    setup.draw = true;
    setup.endless = false;
    setup.autoplay = false;
    return setup;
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
    // The product is cut down to a whole index and nothing is interpolated: 6000 samples at 0.99
    // give 5939.01, so element 5939, and a share of 1 gives the last sample.
    auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

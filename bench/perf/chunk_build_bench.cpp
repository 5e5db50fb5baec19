// The cost of building one chunk while endless play runs: a generated chunk, a chunk read from
// its file, and a background chunk's creation and each of its incremental build steps.

#include "bench_game.h"
#include "engine/core/world.h"
#include "level/level_controller.h"
#include "play/game_controller.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

using skyhop::GameController;
using skyhop::LevelController;

// Far to the right of the play, so that nothing built here meets the rider.
constexpr float FAR_X = 1.0e6f;
constexpr int WARM_UP_FRAMES = 120;

// An undrawn endless game with seed 1 that has already run its first frames, so chunks are built
// into a world in play rather than an empty one. Each benchmark makes its own before its loop,
// which keeps loading and warm-up out of the measurement.
class RunningGame {
public:
    RunningGame() : game_(endlessPlay(false, 1)) {
        game_.loadScene("game");
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            game_.engine().runFrame();
        }
    }
    engine::World& world() { return game_.world(); }
    // No frame runs between two iterations, so the frame is ended by hand after the destroy.
    // Callers do this once the time has been taken, so tearing a chunk down is not counted, and
    // chunks do not pile up at the same spot.
    void discard(engine::GameObject* chunk) {
        world().destroy(chunk);
        world().endFrame();
    }

private:
    app::HeadlessGame game_;
};

void BM_GeneratedChunkBuild(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) {
        const double start = nowSeconds();
        engine::GameObject* chunk = LevelController::create(game.world(), false, FAR_X, 0, "");
        state.SetIterationTime(nowSeconds() - start);
        game.discard(chunk);
    }
}

void BM_ChunkFileBuild(benchmark::State& state) {
    RunningGame game;
    std::size_t next = 0;
    for (auto _ : state) {
        // Takes the chunk files in turn and starts over after the last one, so the reported time
        // is a mean over files of different content.
        const char* name = GameController::chunkNames[next++ % GameController::chunkNames.size()];
        const double start = nowSeconds();
        engine::GameObject* chunk = LevelController::create(game.world(), true, FAR_X, 0, name);
        state.SetIterationTime(nowSeconds() - start);
        game.discard(chunk);
    }
}

void BM_BackgroundChunkCreate(benchmark::State& state) {
    RunningGame game;
    std::size_t next = 0;
    for (auto _ : state) {
        const char* name =
            GameController::backgroundNames[next++ % GameController::backgroundNames.size()];
        // The flag is static and so outlives the call: it is raised just before create() and
        // lowered straight after, or the next chunk made would find it still set.
        LevelController::isBackgroundChunk = true;
        const double start = nowSeconds();
        engine::GameObject* chunk = LevelController::create(game.world(), true, FAR_X, 0, name);
        state.SetIterationTime(nowSeconds() - start);
        LevelController::isBackgroundChunk = false;
        game.discard(chunk);
    }
}

// One fixed step of a background chunk that is still building its cells.
void BM_BackgroundBuildStep(benchmark::State& state) {
    RunningGame game;
    std::size_t next = 0;
    engine::GameObject* chunk = nullptr;
    LevelController* controller = nullptr;
    for (auto _ : state) {
        // One chunk serves many iterations. Only when it has finished building, or on the first
        // pass when there is none, is it replaced by one of the next name, and that happens before
        // the clock starts.
        if (!controller || !controller->incrementalBuilding) {
            if (chunk) {
                game.discard(chunk);
            }
            const char* name =
                GameController::backgroundNames[next++ % GameController::backgroundNames.size()];
            LevelController::isBackgroundChunk = true;
            chunk = LevelController::create(game.world(), true, FAR_X, 0, name);
            LevelController::isBackgroundChunk = false;
            // The component belongs to the chunk, so this pointer has to be fetched anew each time
            // the chunk is replaced.
            controller = chunk->getComponent<LevelController>();
        }
        const double start = nowSeconds();
        // Called directly instead of through the world, so the step of this one chunk is timed and
        // not that of the whole game.
        controller->fixedUpdate();
        state.SetIterationTime(nowSeconds() - start);
    }
    // The loop can end with a chunk half built; it is discarded while the game still exists.
    if (chunk) {
        game.discard(chunk);
    }
}

BENCHMARK(BM_GeneratedChunkBuild)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChunkFileBuild)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundChunkCreate)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundBuildStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

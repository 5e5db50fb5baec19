#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_settings_backend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A full progress store holds a few hundred keys: per-level counts, coin markers, characters.
constexpr int PROGRESS_KEYS = 500;

class BenchFolder {
  public:
    BenchFolder()
        : path_(fs::temp_directory_path() / ("skyhop_io_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

void fillProgress(engine::SettingsStore& store) {
    for (int i = 0; i < PROGRESS_KEYS; ++i) {
        store.setInt(std::to_string(i % 50) + "x" + std::to_string(i) + "y3", 1);
    }
    store.save();
}

// What a coin pickup costs: two changed keys and one synced transaction.
void BM_SaveAfterACoin(benchmark::State& state) {
    BenchFolder folder;
    engine::SettingsStore store(std::make_shared<engine::SqliteSettingsBackend>(folder.path()));
    fillProgress(store);
    int coins = 0;
    for (auto _ : state) {
        ++coins;
        store.setInt("total coins", coins);
        store.setInt("coins collected lvl3", coins);
        benchmark::DoNotOptimize(store.save());
    }
}
BENCHMARK(BM_SaveAfterACoin)->Unit(benchmark::kMicrosecond);

// Start-up: open, check and read a full store.
void BM_OpenAFullStore(benchmark::State& state) {
    BenchFolder folder;
    {
        engine::SettingsStore store(std::make_shared<engine::SqliteSettingsBackend>(folder.path()));
        fillProgress(store);
    }
    for (auto _ : state) {
        engine::SettingsStore store(std::make_shared<engine::SqliteSettingsBackend>(folder.path()));
        benchmark::DoNotOptimize(store.getInt("total coins"));
    }
}
BENCHMARK(BM_OpenAFullStore)->Unit(benchmark::kMicrosecond);

// A read the game does many times a frame in the level selection.
void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::SettingsStore store(std::make_shared<engine::SqliteSettingsBackend>(folder.path()));
    fillProgress(store);
    const std::string key = "level unlocked17";
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(key));
    }
}
BENCHMARK(BM_GetInt);

} // namespace

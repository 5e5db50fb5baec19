#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The whole game wired as a headless run of the binary would wire it, in a data folder of its
// own that starts empty.
class BenchGame {
public:
    struct Setup {
        bool draw = false;
        bool endless = true;
        bool autoplay = true;
        std::uint64_t seed = 1;

        // Endless play under the built-in player, as `--endless --autoplay` starts it.
        static Setup endlessPlay(bool draw, std::uint64_t seed);
        // The front end as a player meets it, drawn.
        static Setup frontEnd();
    };

    explicit BenchGame(const Setup& setup);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world();
    void loadScene(const std::string& name);

private:
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

// Seconds on a steady clock: frame times are what a player waits for, whatever ran meanwhile.
double nowSeconds();

// CPU seconds of the calling thread: what a frame cost, without the time other programs on a
// shared machine took from it.
double threadCpuSeconds();

// The value below which `share` of the sorted samples lie.
double percentile(const std::vector<double>& sorted, double share);

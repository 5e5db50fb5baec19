#pragma once

#include "app/headless_game.h"

#include <cstdint>
#include <vector>

// Endless play under the built-in player, as `--endless --autoplay` starts it, on the game's
// built assets.
app::HeadlessGame::Setup endlessPlay(bool draw, std::uint64_t seed);
// The front end as a player meets it, drawn.
app::HeadlessGame::Setup frontEnd();

// Seconds on a steady clock: frame times are what a player waits for, whatever ran meanwhile.
double nowSeconds();

// CPU seconds of the calling thread: what a frame cost, without the time other programs on a
// shared machine took from it.
double threadCpuSeconds();

// The value below which `share` of the sorted samples lie.
double percentile(const std::vector<double>& sorted, double share);

#pragma once

#include "services/launch_options.h"

#include <string>

namespace engine {
class Engine;
class World;
} // namespace engine

namespace app {

using LaunchSettings = skyhop::LaunchOptions;

// Registers every scene and template of the game with the engine's world, and hands the launch
// options to the game.
void registerScenes(engine::Engine& engine, const LaunchSettings& launch);

// The scene a plain start opens.
std::string startScene(const engine::World& world);

} // namespace app

#pragma once

namespace engine {
class World;
}

namespace app {

// A small scene of the engine alone: a city backdrop, a few girders and a ball that hops towards
// where the player touches. It shows that drawing, physics and input work end to end.
inline constexpr const char* SANDBOX_SCENE = "sandbox";

void registerSandboxScene(engine::World& world);

} // namespace app

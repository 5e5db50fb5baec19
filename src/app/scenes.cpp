#include "app/scenes.h"

#include "app/sandbox_scene.h"
#include "engine/core/world.h"
#include "engine/engine.h"

namespace app {

void registerScenes(engine::Engine& engine, const LaunchSettings& launch) {
    engine::World& world = engine.world();
    static LaunchSettings stored;
    stored = launch;
    world.setService<skyhop::LaunchOptions>(&stored);
    registerSandboxScene(world);
}

std::string startScene(const engine::World& world) {
    return world.hasScene("intro") ? "intro" : SANDBOX_SCENE;
}

} // namespace app

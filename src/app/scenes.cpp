/*
 * Fills the engine's world at start-up and names the first scene, which is the sandbox when no
 * "intro" is registered.
 */
#include "app/scenes.h"

#include "app/sandbox_scene.h"
#include "content/content.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "services/desktop_services.h"

namespace app {

void registerScenes(engine::Engine& engine, const LaunchSettings& launch) {
    engine::World& world = engine.world();
    // The world receives this object's address, so it is static to outlive the call; a later call
    // overwrites it.
    static LaunchSettings stored;
    stored = launch;
    world.setService<skyhop::LaunchOptions>(&stored);
    registerSandboxScene(world);
    skyhop::DesktopServices::install(world, engine.config().dataDir);
    skyhop::registerContent(world);
}

std::string startScene(const engine::World& world) {
    return world.hasScene("intro") ? "intro" : SANDBOX_SCENE;
}

} // namespace app

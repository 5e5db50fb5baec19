#include "frontend/selection_navigation.h"

#include "engine/core/world.h"
#include "frontend/transition_controller.h"

namespace skyhop {

void fadeToScene(engine::World& world, const std::string& scene) {
    if (TransitionController* transition = TransitionController::instance) {
        transition->fadeIn(scene);
        return;
    }
    world.loadScene(scene);
}

void loadSceneDirectly(engine::World& world, const std::string& scene, bool seeTransition) {
    TransitionController::loadDirectly(world, scene, seeTransition);
}

void traceScreen(engine::World& world, const std::string& screen) {
    engine::Trace& trace = world.trace();
    if (trace.enabled()) {
        trace.emit("screen", {{"name", screen}});
    }
}

} // namespace skyhop

/*
 * Hands scene changes to TransitionController, covered or direct, and moves the camera within a
 * shared scene one step per call, so panUpToCharacterSelect must be called again until it returns
 * true.
 */
#include "frontend/selection_navigation.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "frontend/character_select.h"
#include "frontend/transition_controller.h"
#include "ui/main_camera.h"

#include <algorithm>

namespace skyhop {
namespace {
constexpr float PAN_DIVISOR = 10;
constexpr float PAN_MIN_STEP = 3;
} // namespace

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

bool panUpToCharacterSelect(engine::World& world, float targetY, CharacterSelect* select) {
    engine::Camera* camera = findMainCamera(world);
    if (!camera) {
        return false;
    }
    engine::GameObject& cameraObject = camera->gameObject();
    engine::Vec3 p = cameraObject.position();
    // From 0 towards 100 the steps are 10, then 9; with less than 30 left the minimum of 3 takes
    // over, without which the shrinking steps would never quite reach the target. A camera already
    // above the target is put back down on it in the same call.
    p.y += std::max(PAN_MIN_STEP, (targetY - p.y) / PAN_DIVISOR);
    const bool arrived = p.y >= targetY;
    if (arrived) {
        p.y = targetY;
    }
    cameraObject.setPosition(p);
    if (arrived) {
        if (select) {
            select->updateElement();
        }
        traceScreen(world, "character selection");
    }
    return arrived;
}

} // namespace skyhop

#include "ui/main_camera.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

#include <vector>

namespace skyhop {
namespace {
constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

template <typename Cameras> engine::Camera* pickMainCamera(const Cameras& cameras) {
    engine::Camera* best = nullptr;
    for (engine::Camera* camera : cameras) {
        const engine::GameObject& object = camera->gameObject();
        if (!camera->enabled || !object.activeInHierarchy() || object.destroyed()) {
            continue;
        }
        if (object.tag() == MAIN_CAMERA_TAG) {
            return camera;
        }
        if (!camera->targetTexture && (!best || camera->depth < best->depth)) {
            best = camera;
        }
    }
    return best;
}

} // namespace

engine::Camera* findMainCamera(const engine::World& world) {
    // Asked many times a step: the render system's list spares a walk over every object of the
    // scene, which in a long endless run keeps thousands of switched-off chunk pieces.
    if (const auto* render = world.service<engine::RenderSystem>()) {
        return pickMainCamera(render->cameras());
    }
    std::vector<engine::Camera*> cameras;
    for (engine::GameObject* root : world.roots()) {
        for (engine::Camera* camera : root->getComponentsInChildren<engine::Camera>(false)) {
            cameras.push_back(camera);
        }
    }
    return pickMainCamera(cameras);
}

} // namespace skyhop

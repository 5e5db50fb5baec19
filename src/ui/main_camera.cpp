#include "ui/main_camera.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace skyhop {
namespace {
constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
} // namespace

engine::Camera* findMainCamera(const engine::World& world) {
    engine::Camera* best = nullptr;
    for (engine::GameObject* root : world.roots()) {
        for (engine::Camera* camera : root->getComponentsInChildren<engine::Camera>(false)) {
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
    }
    return best;
}

} // namespace skyhop

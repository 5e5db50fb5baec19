/*
 * Stops the scene while a service's screen is open and gives it back afterwards. awake()
 * deactivates the scene's roots and remembers them; close(), or detached() if the screen goes
 * unclosed, reactivates them. open_ makes sure that only one of the two does so.
 */
#include "services/service_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace skyhop {

engine::Vec3 ServiceScreen::origin(SLOT slot) {
    return {static_cast<float>(slot) * SLOT_SPACING, ORIGIN_Y, 0};
}

engine::GameObject* ServiceScreen::createRoot(engine::World& world, const std::string& name,
                                              SLOT slot, engine::Color background,
                                              bool clearFirst) {
    engine::GameObject* root = world.create(name);
    root->setPersistent(true);
    root->setLocalPosition(origin(slot));
    engine::GameObject* cameraObject = world.create(name + " camera", root);
    cameraObject->setLocalPosition({0, 0, -10});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->depth = CAMERA_DEPTH + static_cast<float>(slot);
    camera->backgroundColor = background;
    camera->clearFlags =
        clearFirst ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Nothing;
    // Half the height that makes the view VIEW_WIDTH wide: at an aspect of 0.5, 320 / 2 / 0.5 =
    // 320, a view 640 high and 320 wide.
    camera->halfHeight = VIEW_WIDTH / 2 / camera->aspect();
    return root;
}

bool ServiceScreen::anyOpen(const engine::World& world) {
    for (engine::GameObject* root : world.roots()) {
        if (root->destroyed()) {
            continue;
        }
        for (ServiceScreen* screen : root->getComponentsInChildren<ServiceScreen>()) {
            if (screen->isOpen()) {
                return true;
            }
        }
    }
    return false;
}

void ServiceScreen::awake() {
    open_ = true;
    const engine::GameObject* own = &gameObject();
    while (own->parent()) {
        own = own->parent();
    }
    for (engine::GameObject* root : world().roots()) {
        // Roots that are already inactive are not remembered, so resuming does not switch them on.
        if (root != own && !root->persistent() && !root->destroyed() && root->activeSelf()) {
            root->setActive(false);
            paused_.emplace_back(root);
        }
    }
}

void ServiceScreen::resumeScene() {
    std::vector<engine::ObjectRef> paused;
    // Emptied before any root wakes, so code run by setActive() finds nothing left to resume.
    // Roots destroyed meanwhile give an empty reference and are skipped.
    paused.swap(paused_);
    for (const engine::ObjectRef& ref : paused) {
        if (engine::GameObject* root = ref.get()) {
            root->setActive(true);
        }
    }
}

void ServiceScreen::close() {
    if (!open_) {
        return;
    }
    // Cleared first, so a close() called from closed() returns at once and detached() does not
    // resume the scene again.
    open_ = false;
    resumeScene();
    closed();
    engine::GameObject* root = &gameObject();
    while (root->parent()) {
        root = root->parent();
    }
    world().destroy(root);
}

void ServiceScreen::detached() {
    if (open_) {
        open_ = false;
        resumeScene();
    }
}

} // namespace skyhop

/*
 * Turns the polled pointer into a button's `down` and `pressed`. Each update() clears the last
 * click, tests the pointer against the collider, handles a press or release, and then, while the
 * pointer is held, decides whether the button is down. The holding flag is shared between buttons,
 * while `startedInside` and `down` belong to each one.
 */
#include "ui/simple_button.h"

#include "audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "ui/holding_flag.h"
#include "ui/main_camera.h"

namespace skyhop {

void SimpleButton::setActive(bool a) {
    gameObject().setActive(a);
}

// Copies the configuration only. Press state, renderer and camera start at their defaults, so the
// clone's own start() has to find its own renderer.
std::unique_ptr<engine::Component> SimpleButton::clone() const {
    auto copy = std::make_unique<SimpleButton>();
    copy->spriteUp = spriteUp;
    copy->spriteDown = spriteDown;
    copy->allowSlideFromOutside = allowSlideFromOutside;
    copy->allowReleaseOutside = allowReleaseOutside;
    copy->clickable = clickable;
    return copy;
}

void SimpleButton::start() {
    spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
}

void SimpleButton::show(const engine::Sprite* sprite) {
    if (spriteRenderer) {
        spriteRenderer->sprite = sprite;
    }
}

bool SimpleButton::pointerInside() {
    if (!clickable) {
        return false;
    }
    const auto* collider = gameObject().getComponent<engine::Collider>();
    const auto* input = world().service<engine::Input>();
    if (!collider || !input) {
        return false;
    }
    // The last camera found is reused until it is gone, disabled or inactive, which spares a
    // search on each update.
    engine::Camera* camera = camera_.get();
    if (!camera || !camera->enabled || !camera->gameObject().activeInHierarchy()) {
        camera = findMainCamera(world());
        camera_ = camera;
    }
    return camera && collider->overlapPoint(camera->screenToWorld(input->mousePosition()));
}

void SimpleButton::update() {
    pressed = false;
    const auto* input = world().service<engine::Input>();
    if (!input) {
        return;
    }
    bool inside = pointerInside();
    if (input->getMouseButtonDown(0)) {
        setPointerHolding(true);
        startedInside = inside;
    } else if (input->getMouseButtonUp(0)) {
        setPointerHolding(false);
        // `down` still holds the result of the previous update, so a release clicks if the button
        // was held then; the position at the release itself does not matter.
        if (down) {
            pressed = true;
        }
        down = false;
        show(spriteUp);
    }
    if (!pointerHolding()) {
        return;
    }
    if (inside) {
        if (!startedInside && !allowSlideFromOutside) {
            return;
        }
    } else if (!(startedInside && allowReleaseOutside)) {
        down = false;
        show(spriteUp);
        return;
    }
    // Tested before `down` is set, so the sound plays once per change to down, and again when the
    // pointer slides off and back on.
    if (!down && SoundManager::instance) {
        SoundManager::instance->playSound("click", CLICK_VOLUME, false);
    }
    down = true;
    show(spriteDown);
}

void SimpleButton::onDisable() {
    pressed = false;
    if (down) {
        down = false;
        show(spriteUp);
    }
}

} // namespace skyhop

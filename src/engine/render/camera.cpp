/*
 * Converts between world units and output pixels for a view, and keeps that view registered with
 * the render system. pixelSize() is the root of the arithmetic: aspect(), the half-width and both
 * conversions follow from it. attached() and detached() join and leave the system, which sets and
 * clears system_ itself.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"

namespace engine {

// system_ and order_ are left out on purpose: a copy is in no system's list until attached()
// registers it.
Camera::Camera(const Camera& other)
    : Component(other), halfHeight(other.halfHeight), backgroundColor(other.backgroundColor),
      depth(other.depth), cullingMask(other.cullingMask), targetTexture(other.targetTexture),
      clearFlags(other.clearFlags), enabled(other.enabled) {}

Camera::~Camera() {
    if (system_) {
        system_->removeCamera(*this);
    }
}

Vec2 Camera::pixelSize() const {
    if (targetTexture) {
        return {static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    }
    if (system_) {
        return {static_cast<float>(system_->screenWidth()),
                static_cast<float>(system_->screenHeight())};
    }
    return {static_cast<float>(DEFAULT_SCREEN_WIDTH), static_cast<float>(DEFAULT_SCREEN_HEIGHT)};
}

float Camera::aspect() const {
    Vec2 size = pixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    Vec2 size = pixelSize();
    Vec2 centre = gameObject().position().xy();
    float hw = halfWidth();
    if (halfHeight <= 0 || hw <= 0) {
        return {};
    }
    // With half-height 284 on a 640x1136 output the half-width is 160, so a point 80 units right
    // of the centre lands at x = 240 / 320 * 640 = 480.
    return {(world.x - centre.x + hw) / (2 * hw) * size.x,
            (world.y - centre.y + halfHeight) / (2 * halfHeight) * size.y};
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    Vec2 size = pixelSize();
    Vec2 centre = gameObject().position().xy();
    if (size.x <= 0 || size.y <= 0) {
        return centre;
    }
    float hw = halfWidth();
    return {centre.x - hw + screen.x / size.x * 2 * hw,
            centre.y - halfHeight + screen.y / size.y * 2 * halfHeight};
}

std::unique_ptr<Component> Camera::clone() const {
    return std::make_unique<Camera>(*this);
}

void Camera::attached() {
    // addCamera() sets this again; without a render system in the world it stays null.
    system_ = nullptr;
    if (auto* system = world().service<RenderSystem>()) {
        system->addCamera(*this);
    }
}

void Camera::detached() {
    if (system_) {
        system_->removeCamera(*this);
    }
}

} // namespace engine

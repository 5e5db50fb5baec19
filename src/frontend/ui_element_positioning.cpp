/*
 * Converts distances from the view's edges into a local position measured from its centre, once at
 * start; later changes of the camera's size are not followed.
 */
#include "frontend/ui_element_positioning.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "ui/main_camera.h"

namespace skyhop {

engine::Vec3 UIElementPositioning::GetPosition(const engine::Camera& camera) const {
    float aspect = camera.aspect();
    float halfHeight = camera.halfHeight;
    const ALIGNMENT* alignment = nullptr;
    // A tall screen without distances of its own falls back to the normal ones.
    if (aspect < TALL_ASPECT && tallRatio.IsUsed()) {
        alignment = &tallRatio;
    } else if (normal.IsUsed()) {
        alignment = &normal;
    }
    engine::Vec3 p = gameObject().localPosition();
    if (!alignment) {
        return p;
    }
    float halfWidth = aspect * halfHeight;
    // Left wins over right. With a half width of 200, left 30 gives -170 and right 30 gives 170.
    if (alignment->left >= 0) {
        p.x = alignment->left - halfWidth;
    } else if (alignment->right >= 0) {
        p.x = halfWidth - alignment->right;
    }
    if (alignment->top >= 0) {
        p.y = halfHeight - alignment->top;
    } else if (alignment->bottom >= 0) {
        p.y = alignment->bottom - halfHeight;
    }
    return p;
}

void UIElementPositioning::start() {
    if (const engine::Camera* camera = findMainCamera(world())) {
        gameObject().setLocalPosition(GetPosition(*camera));
    }
}

} // namespace skyhop

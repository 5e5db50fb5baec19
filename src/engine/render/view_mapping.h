#pragma once

#include "engine/core/vec.h"
#include "engine/render/render_backend.h"

namespace engine {

struct Sprite;

// How a camera's rectangle of the world lands on its target's pixels.
struct ViewMapping {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    float pixelsPerUnitX = 1;
    float pixelsPerUnitY = 1;

    static ViewMapping of(Vec2 centre, float halfWidth, float halfHeight, int targetWidth,
                          int targetHeight);

    // The quad that draws the sprite with its pivot at `position`; false when the sprite lies
    // wholly outside the view (or has no size), so it need not be drawn.
    bool place(const Sprite& sprite, Vec2 position, float rotation, Vec2 scale, bool flipX,
               bool flipY, DrawQuad& quad) const;
};

} // namespace engine

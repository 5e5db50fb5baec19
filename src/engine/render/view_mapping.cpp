/*
 * Turns a camera rectangle into edges and a pixel scale, then uses both to turn a sprite's world
 * placement into a quad on the target. of() must fill the view before place() can work. place()
 * sizes and mirrors the sprite, drops it if it is out of view, and only then snaps it to whole
 * pixels.
 */
#include "engine/render/view_mapping.h"

#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewMapping ViewMapping::of(Vec2 centre, float halfWidth, float halfHeight, int targetWidth,
                            int targetHeight) {
    ViewMapping view;
    view.left = centre.x - halfWidth;
    view.right = centre.x + halfWidth;
    view.bottom = centre.y - halfHeight;
    view.top = centre.y + halfHeight;
    // A view 320 units wide on a 640 pixel target gives 640 / (2 * 160) = 2 pixels per unit. An
    // empty view gets 0 instead of a division by zero, and place() then refuses to draw.
    view.pixelsPerUnitX = halfWidth > 0 ? targetWidth / (2 * halfWidth) : 0;
    view.pixelsPerUnitY = halfHeight > 0 ? targetHeight / (2 * halfHeight) : 0;
    return view;
}

bool ViewMapping::place(const Sprite& sprite, Vec2 position, float rotation, Vec2 scale, bool flipX,
                        bool flipY, DrawQuad& quad) const {
    float w = sprite.width * std::fabs(scale.x);
    float h = sprite.height * std::fabs(scale.y);
    if (w <= 0 || h <= 0 || pixelsPerUnitX <= 0 || pixelsPerUnitY <= 0) {
        return false;
    }
    // A flip and a negative scale cancel each other, so only one of the two mirrors the picture.
    bool mirrorX = flipX != (scale.x < 0);
    bool mirrorY = flipY != (scale.y < 0);
    // Mirroring turns the picture about its pivot, so the pivot moves to the other side.
    float pivotX = mirrorX ? 1 - sprite.pivot.x : sprite.pivot.x;
    float pivotY = mirrorY ? 1 - sprite.pivot.y : sprite.pivot.y;

    // World extent around the pivot; a turned sprite is bounded by the circle of its far corner.
    float leftOf = pivotX * w;
    float rightOf = (1 - pivotX) * w;
    float below = pivotY * h;
    float above = (1 - pivotY) * h;
    if (rotation != 0) {
        // Extents of 3 across and 4 up give a radius of 5 whatever the angle, so a corner turned
        // into view is not lost.
        float r = std::hypot(std::max(leftOf, rightOf), std::max(below, above));
        leftOf = rightOf = below = above = r;
    }
    if (position.x + rightOf < left || position.x - leftOf > right || position.y + above < bottom ||
        position.y - below > top) {
        return false;
    }

    float px = (position.x - left) * pixelsPerUnitX;
    float py = (top - position.y) * pixelsPerUnitY;
    float cornerX = px - pivotX * w * pixelsPerUnitX;
    float cornerY = py - (1 - pivotY) * h * pixelsPerUnitY;
    // Whole target pixels keep pixel art crisp and its edges where the tests expect them.
    float x0 = std::round(cornerX);
    float y0 = std::round(cornerY);
    // The far edge is rounded by itself, not the width: a corner at 10.4 with width 5.3 covers 10
    // to 16. Sprites that share an edge thus round it alike and leave no gap.
    float x1 = std::round(cornerX + w * pixelsPerUnitX);
    float y1 = std::round(cornerY + h * pixelsPerUnitY);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    quad.srcX = sprite.x;
    quad.srcY = sprite.y;
    quad.srcWidth = sprite.width;
    quad.srcHeight = sprite.height;
    quad.dstX = x0;
    quad.dstY = y0;
    quad.dstWidth = x1 - x0;
    quad.dstHeight = y1 - y0;
    // World y grows upwards but target y downwards, which reverses the sense of the turn.
    quad.angle = -rotation;
    // Measured from the rounded corner to the unrounded pivot, so snapping does not shift the
    // point the sprite turns about.
    quad.centerX = px - x0;
    quad.centerY = py - y0;
    quad.flipX = mirrorX;
    quad.flipY = mirrorY;
    return true;
}

} // namespace engine

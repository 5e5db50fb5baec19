/*
 * Gives a box as four corners around the offset, mapped into the frame the caller asks for. A
 * changed size goes through geometryChanged, so a registered collider gets its fixture rebuilt.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/log.h"

#include <cmath>

namespace engine {
namespace {

bool validSize(Vec2 s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0;
}

} // namespace

BoxCollider::BoxCollider(Vec2 size) {
    setSize(size);
}

void BoxCollider::setSize(Vec2 size) {
    if (!validSize(size)) {
        logError("box collider size must be above zero on both sides; kept the previous size");
        return;
    }
    if (size_ == size) {
        return;
    }
    size_ = size;
    geometryChanged();
}

bool BoxCollider::outline(const Affine& toFrame, ColliderShape& out) const {
    Vec2 half = size_ * 0.5f;
    Vec2 o = offset();
    // Counter-clockwise order: a 16 by 16 box at offset (0, 0) gives (-8, -8), (8, -8), (8, 8),
    // (-8, 8).
    Vec2 corners[4] = {{o.x - half.x, o.y - half.y},
                       {o.x + half.x, o.y - half.y},
                       {o.x + half.x, o.y + half.y},
                       {o.x - half.x, o.y + half.y}};
    out = ColliderShape::polygon(corners, 4, toFrame);
    return true;
}

std::unique_ptr<Component> BoxCollider::clone() const {
    return std::make_unique<BoxCollider>(*this);
}

} // namespace engine

/*
 * Gives a circle whose centre and radius are mapped into the frame asked for; a changed radius
 * goes through geometryChanged so that the fixture follows.
 */
#include "engine/physics/circle_collider.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

CircleCollider::CircleCollider(float radius) {
    setRadius(radius);
}

void CircleCollider::setRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0) {
        logError("circle collider radius must be above zero; kept the previous radius");
        return;
    }
    if (radius_ == radius) {
        return;
    }
    radius_ = radius;
    geometryChanged();
}

bool CircleCollider::outline(const Affine& toFrame, ColliderShape& out) const {
    // Squaring drops the sign, so a mirrored scale still gives a positive radius; factors -2 and 3
    // turn radius 8 into 24.
    float scaleX = std::sqrt(toFrame.a * toFrame.a + toFrame.b * toFrame.b);
    float scaleY = std::sqrt(toFrame.c * toFrame.c + toFrame.d * toFrame.d);
    out = ColliderShape::circle(toFrame.apply(offset()), radius_ * std::max(scaleX, scaleY));
    return true;
}

std::unique_ptr<Component> CircleCollider::clone() const {
    return std::make_unique<CircleCollider>(*this);
}

} // namespace engine

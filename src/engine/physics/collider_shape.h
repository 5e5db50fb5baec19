#pragma once

#include "engine/core/affine.h"
#include "engine/core/vec.h"

#include <array>

namespace engine {

// A collider's outline placed in some frame, in world units: a circle, or a convex polygon of at
// most MAX_POINTS corners kept counter-clockwise. Colliders produce it, the physics world turns it
// into a physics shape and point tests read it directly.
struct ColliderShape {
    static constexpr int MAX_POINTS = 8;
    enum class Kind { Circle, Polygon };

    Kind kind = Kind::Polygon;
    Vec2 centre;
    float radius = 0;
    std::array<Vec2, MAX_POINTS> points{};
    int count = 0;

    static ColliderShape circle(Vec2 centre, float radius);
    // The points mapped by m, turned counter-clockwise when m mirrors them or they came clockwise.
    // More than MAX_POINTS points leave an empty polygon, which isSolid rejects.
    static ColliderShape polygon(const Vec2* points, int count, const Affine& m);

    // Finite, convex and not thinner than minFeature anywhere: each edge is longer than it and
    // each corner lies at least that far inside every edge it does not touch.
    bool isSolid(float minFeature) const;
    bool contains(Vec2 p) const;
};

} // namespace engine

/*
 * Builds collider outlines and tests them. The polygon tests read the sign of a cross product to
 * tell on which side of an edge a point lies, so they rely on the counter-clockwise order that
 * polygon() sets up.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

ColliderShape ColliderShape::circle(Vec2 centre, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.centre = centre;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::polygon(const Vec2* points, int count, const Affine& m) {
    ColliderShape s;
    s.kind = Kind::Polygon;
    if (count < 0 || count > MAX_POINTS) {
        // count is still 0 here, so isSolid and contains both answer false.
        return s;
    }
    s.count = count;
    for (int i = 0; i < count; ++i) {
        s.points[i] = m.apply(points[i]);
    }
    float twiceArea = 0;
    for (int i = 0; i < count; ++i) {
        // Shoelace sum, positive for counter-clockwise corners: (0, 0), (1, 0), (1, 1), (0, 1)
        // gives 2, the same square in reverse -2.
        twiceArea += cross(s.points[i], s.points[(i + 1) % count]);
    }
    if (twiceArea < 0) {
        std::reverse(s.points.begin(), s.points.begin() + count);
    }
    return s;
}

bool ColliderShape::isSolid(float minFeature) const {
    if (kind == Kind::Circle) {
        return finite(centre) && std::isfinite(radius) && radius >= minFeature;
    }
    if (count < 3 || count > MAX_POINTS) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) {
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        Vec2 a = points[i];
        Vec2 b = points[(i + 1) % count];
        Vec2 edge = b - a;
        float length = edge.length();
        // Written as a negated test so that a NaN length is rejected too.
        if (!(length > minFeature)) {
            return false;
        }
        for (int j = 0; j < count; ++j) {
            if (j == i || j == (i + 1) % count) {
                continue;
            }
            // Distance of corner j to the left of edge i; a clockwise bend or a crossing outline
            // puts some corner on the right of some edge.
            if (cross(edge, points[j] - a) / length < minFeature) {
                return false;
            }
        }
    }
    return true;
}

bool ColliderShape::contains(Vec2 p) const {
    if (kind == Kind::Circle) {
        Vec2 d = p - centre;
        // Comparing squares spares the square root; a point exactly on the rim is inside.
        return d.dot(d) <= radius * radius;
    }
    if (count < 3) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        Vec2 a = points[i];
        Vec2 b = points[(i + 1) % count];
        // Zero means on the edge's line, so points on the outline count as inside.
        if (cross(b - a, p - a) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace engine

/*
 * Stores a convex outline and hands it out, shifted by the offset, as a ColliderShape in whatever
 * frame the caller asks for. New points replace the old ones only after passing the count and
 * shape checks, so outline() can rely on points_ being empty or valid.
 */
#include "engine/physics/polygon_collider.h"

#include "engine/core/log.h"

#include <string>

namespace engine {
namespace {

// Outlines thinner than this, in world units, are a mistake rather than a shape.
constexpr float MIN_LOCAL_FEATURE = 1e-3f;

} // namespace

// The result is dropped: rejected points leave the collider empty, and outline() then returns
// false.
PolygonCollider::PolygonCollider(std::vector<Vec2> points) {
    setPoints(std::move(points));
}

bool PolygonCollider::setPoints(std::vector<Vec2> points) {
    int count = static_cast<int>(points.size());
    if (count < 3 || count > MAX_POINTS) {
        logError("polygon collider needs 3 to " + std::to_string(MAX_POINTS) + " points, got " +
                 std::to_string(count) + "; kept the previous points");
        return false;
    }
    // The trial shape is built without the offset, which only moves the outline.
    if (!ColliderShape::polygon(points.data(), count, Affine{}).isSolid(MIN_LOCAL_FEATURE)) {
        logError("polygon collider points must make a convex outline with area; kept the "
                 "previous points");
        return false;
    }
    points_ = std::move(points);
    geometryChanged();
    return true;
}

bool PolygonCollider::outline(const Affine& toFrame, ColliderShape& out) const {
    if (points_.empty()) {
        return false;
    }
    // A fixed buffer is enough because setPoints() accepts at most MAX_POINTS.
    Vec2 shifted[MAX_POINTS];
    int count = static_cast<int>(points_.size());
    for (int i = 0; i < count; ++i) {
        shifted[i] = points_[i] + offset();
    }
    out = ColliderShape::polygon(shifted, count, toFrame);
    return true;
}

std::unique_ptr<Component> PolygonCollider::clone() const {
    return std::make_unique<PolygonCollider>(*this);
}

} // namespace engine

#pragma once

#include "engine/physics/collider.h"

#include <memory>
#include <vector>

namespace engine {

// A convex polygon of 3 to 8 corners in its object's local space, shifted by the offset. Until it
// has valid points it takes no part in physics.
class PolygonCollider : public Collider {
  public:
    static constexpr int MAX_POINTS = ColliderShape::MAX_POINTS;

    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points);

    const std::vector<Vec2>& points() const { return points_; }
    // Either winding is accepted. Too few or too many points, a concave or crossing outline or
    // one without area is logged and the old points are kept; returns whether they were taken.
    bool setPoints(std::vector<Vec2> points);

    bool outline(const Affine& toFrame, ColliderShape& out) const override;
    std::unique_ptr<Component> clone() const override;

  private:
    std::vector<Vec2> points_;
};

} // namespace engine

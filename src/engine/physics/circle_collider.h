#pragma once

#include "engine/physics/collider.h"

#include <memory>

namespace engine {

// A circle around the offset. A non-uniform scale stretches it by the larger of its two factors.
class CircleCollider : public Collider {
  public:
    CircleCollider() = default;
    explicit CircleCollider(float radius);

    float radius() const { return radius_; }
    // Must be above zero; a bad radius is logged and the old one kept.
    void setRadius(float radius);

    bool outline(const Affine& toFrame, ColliderShape& out) const override;
    std::unique_ptr<Component> clone() const override;

  private:
    float radius_ = 8;
};

} // namespace engine

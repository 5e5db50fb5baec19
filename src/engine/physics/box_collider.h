#pragma once

#include "engine/physics/collider.h"

#include <memory>

namespace engine {

// An axis-aligned box in its object's local space, centred on the offset.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size);

    Vec2 size() const { return size_; }
    // Both sides must be above zero; a bad size is logged and the old one kept.
    void setSize(Vec2 size);

    bool outline(const Affine& toFrame, ColliderShape& out) const override;
    std::unique_ptr<Component> clone() const override;

  private:
    Vec2 size_{16, 16};
};

} // namespace engine

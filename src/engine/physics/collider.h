#pragma once

#include "engine/core/affine.h"
#include "engine/core/component.h"
#include "engine/core/vec.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_material.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
struct ColliderBinding;

// A shape on a scene object. It moves with the nearest RigidBody on its object or an ancestor
// (several colliders under one body make a compound body); with no body above it, it is static
// and follows its object's transform. The object's lossy scale scales it, a negative scale
// mirrors it. It takes part in physics while enabled and its object is active.
class Collider : public Component {
  public:
    bool enabled() const { return enabled_; }
    // Disabling takes the collider out of the simulation; enabling puts it back as a new shape,
    // so contacts and triggers that it is inside begin again.
    void setEnabled(bool enabled);
    // A trigger reports what enters it and never pushes anything.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Shift of the shape in the object's local space (scaled with it).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    // Mass per square Box2D metre; it counts only for a body whose mass comes from its colliders.
    float density() const { return density_; }
    void setDensity(float density);

    // In the simulation now: enabled, on an active object, registered, with some area.
    bool simulated() const;
    // The body this collider moves with, or nullptr for a static collider.
    RigidBody* attachedRigidBody() const;
    // Whether a world point lies inside the shape where the object is now (no physics step
    // needed). False while the collider is disabled or its object inactive.
    bool overlapPoint(Vec2 worldPoint) const;
    // The outline mapped by `toFrame` from the object's local space; false when there is none.
    virtual bool outline(const Affine& toFrame, ColliderShape& out) const = 0;

  protected:
    Collider() = default;
    Collider(const Collider& other);
    // Subclasses call this when their size, radius or points change.
    void geometryChanged();

    void attached() override;
    void detached() override;
    void activeChanged(bool active) override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    ColliderBinding* binding_ = nullptr;
    bool enabled_ = true;
    bool trigger_ = false;
    Vec2 offset_;
    PhysicsMaterial material_;
    float density_ = 1.0f;
};

} // namespace engine

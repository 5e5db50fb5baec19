#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"

#include <memory>

namespace engine {

class PhysicsWorld;
struct BodyBinding;

enum class BodyType {
    // Moved by gravity, velocity and contacts.
    Dynamic,
    // Moved only by its velocity (or its transform); pushes dynamic bodies, nothing pushes it.
    Kinematic,
};

// Makes its object, and the colliders on it and below it, move as one physics body. Physics writes
// the body's place back to the object after each step; moving the object from game code moves the
// body there before the next step (velocity kept). Settings hold without a physics world too, and
// apply once one is there.
class RigidBody : public Component {
  public:
    RigidBody() = default;
    explicit RigidBody(BodyType type);
    RigidBody(const RigidBody& other);
    std::unique_ptr<Component> clone() const override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise positive. Stays 0 while rotation is frozen.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Kilograms; 0 means the mass comes from the colliders' areas and densities.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Fraction of the velocity lost per second (roughly), 0 or more.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    // A fast body that must not tunnel through thin dynamic bodies either.
    bool bullet() const { return bullet_; }
    void setBullet(bool bullet);

    // An instant push at the centre of mass, in kilogram world units per second.
    void addImpulse(Vec2 impulse);
    // Teleports object and body (the depth is kept, the velocity too).
    Vec2 position() const;
    void setPosition(Vec2 position);
    void setRotation(float degrees);

    // Registered with a physics world and on an active object.
    bool simulated() const;

  protected:
    void attached() override;
    void detached() override;
    void activeChanged(bool active) override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    BodyBinding* binding_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    float mass_ = 1;
    float linearDamping_ = 0;
    bool bullet_ = false;
};

} // namespace engine

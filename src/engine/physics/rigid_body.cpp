/*
 * Holds a body's settings and motion, and passes changes to the physics world when there is one.
 * While physics_ is null the stored fields answer for the body; once it is set, velocities are
 * read from the world instead. Setters check their value, store it and then notify the world, so a
 * rejected value changes neither side. Attaching looks up the PhysicsWorld service and registers
 * the body; detaching removes it.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

#include <cmath>

namespace engine {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

RigidBody::RigidBody(BodyType type) : type_(type) {}

// Velocities are read through the getters, so a copy of a simulated body starts with its current
// motion and not with the last values set. physics_ and binding_ are left out and stay null: the
// copy has to be registered through its own attached().
RigidBody::RigidBody(const RigidBody& other)
    : Component(other), type_(other.type_), velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()), gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_), mass_(other.mass_),
      linearDamping_(other.linearDamping_), bullet_(other.bullet_) {}

std::unique_ptr<Component> RigidBody::clone() const {
    return std::make_unique<RigidBody>(*this);
}

void RigidBody::setBodyType(BodyType type) {
    if (type_ == type) {
        return;
    }
    type_ = type;
    if (physics_) {
        physics_->bodySettingsChanged(*this);
    }
}

Vec2 RigidBody::velocity() const {
    return physics_ ? physics_->bodyVelocity(*this) : velocity_;
}

void RigidBody::setVelocity(Vec2 velocity) {
    if (!finite(velocity)) {
        logError("rigid body velocity must be finite; kept the previous one");
        return;
    }
    velocity_ = velocity;
    if (physics_) {
        physics_->setBodyVelocity(*this, velocity);
    }
}

// The frozen check comes first, so the world is not asked and a copy of a frozen body stores 0.
float RigidBody::angularVelocity() const {
    if (freezeRotation_) {
        return 0;
    }
    return physics_ ? physics_->bodyAngularVelocity(*this) : angularVelocity_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        logError("rigid body angular velocity must be finite; kept the previous one");
        return;
    }
    // The value is discarded, not kept for later: unfreezing does not bring it back.
    if (freezeRotation_) {
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (physics_) {
        physics_->setBodyAngularVelocity(*this, degreesPerSecond);
    }
}

void RigidBody::setGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        logError("rigid body gravity scale must be finite; kept the previous one");
        return;
    }
    gravityScale_ = scale;
    if (physics_) {
        physics_->bodySettingsChanged(*this);
    }
}

void RigidBody::setFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) {
        return;
    }
    freezeRotation_ = freeze;
    // Clearing the stored spin means a body without a world starts from 0 when it is unfrozen.
    if (freeze) {
        angularVelocity_ = 0;
    }
    if (physics_) {
        physics_->bodySettingsChanged(*this);
    }
}

void RigidBody::setMass(float mass) {
    // The finite check is needed beside the comparison because NaN < 0 is false. Zero passes,
    // since it selects the mass from the colliders.
    if (!std::isfinite(mass) || mass < 0) {
        logError("rigid body mass must be 0 (from the colliders) or more; kept the previous one");
        return;
    }
    mass_ = mass;
    if (physics_) {
        physics_->bodySettingsChanged(*this);
    }
}

void RigidBody::setLinearDamping(float damping) {
    if (!std::isfinite(damping) || damping < 0) {
        logError("rigid body linear damping must be 0 or more; kept the previous one");
        return;
    }
    linearDamping_ = damping;
    if (physics_) {
        physics_->bodySettingsChanged(*this);
    }
}

void RigidBody::setBullet(bool bullet) {
    bullet_ = bullet;
    if (physics_) {
        physics_->bodySettingsChanged(*this);
    }
}

// With a world the impulse is forwarded and velocity_ stays as it was. Without one it becomes a
// velocity change at once: an impulse of (6, 0) on a mass of 2 adds (3, 0). With mass 0 there is
// no number to divide by, so the impulse is dropped.
void RigidBody::addImpulse(Vec2 impulse) {
    if (!finite(impulse)) {
        logError("rigid body impulse must be finite; ignored");
        return;
    }
    if (type_ != BodyType::Dynamic) {
        return;
    }
    if (physics_) {
        physics_->addBodyImpulse(*this, impulse);
    } else if (mass_ > 0) {
        velocity_ += impulse / mass_;
    }
}

Vec2 RigidBody::position() const {
    return gameObject().position().xy();
}

void RigidBody::setPosition(Vec2 position) {
    if (!finite(position)) {
        logError("rigid body position must be finite; kept the previous one");
        return;
    }
    GameObject& object = gameObject();
    // The object is moved before teleportBody(), which is given no coordinates of its own.
    object.setPosition({position, object.position().z});
    if (physics_) {
        physics_->teleportBody(*this);
    }
}

void RigidBody::setRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        logError("rigid body rotation must be finite; kept the previous one");
        return;
    }
    gameObject().setRotation(degrees);
    if (physics_) {
        physics_->teleportBody(*this);
    }
}

// Testing physics_ first keeps an unregistered body from asking for its object. An object marked
// destroyed no longer counts, even if still registered.
bool RigidBody::simulated() const {
    return physics_ && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

void RigidBody::attached() {
    // In a world without this service physics_ stays null, and the body goes on working from its
    // stored fields.
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
        physics->addBody(*this);
    }
}

void RigidBody::detached() {
    if (physics_) {
        physics_->removeBody(*this);
    }
}

// The new state is not passed on; the world is only told that this body's presence changed.
void RigidBody::activeChanged(bool) {
    if (physics_) {
        physics_->bodyPresenceChanged(*this);
    }
}

} // namespace engine

/*
 * Holds the settings shared by the collider shapes and passes changes on to the physics world the
 * collider is registered with. Attaching registers it and detaching takes it out; while physics_
 * is null the setters only store their value, and a fixture made later picks it up. Equal values
 * and bad numbers are dropped first, so physics hears only of real changes.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

// physics_ and binding_ stay null, so a copy does not share the original's fixture and registers
// by itself when attached.
Collider::Collider(const Collider& other)
    : Component(other), enabled_(other.enabled_), trigger_(other.trigger_), offset_(other.offset_),
      material_(other.material_), density_(other.density_) {}

void Collider::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (physics_) {
        physics_->colliderPresenceChanged(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) {
        return;
    }
    trigger_ = trigger;
    if (physics_) {
        physics_->colliderKindChanged(*this);
    }
}

void Collider::setOffset(Vec2 offset) {
    if (!finite(offset)) {
        logError("collider offset must be finite; kept the previous one");
        return;
    }
    if (offset_ == offset) {
        return;
    }
    offset_ = offset;
    geometryChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    if (!std::isfinite(material.friction) || material.friction < 0 ||
        !std::isfinite(material.bounciness) || material.bounciness < 0) {
        logError("physics material needs a friction and bounciness of 0 or more; kept the "
                 "previous one");
        return;
    }
    if (material_ == material) {
        return;
    }
    material_ = material;
    if (physics_) {
        physics_->colliderMaterialChanged(*this);
    }
}

void Collider::setDensity(float density) {
    if (!std::isfinite(density) || density < 0) {
        logError("collider density must be 0 or more; kept " + std::to_string(density_));
        return;
    }
    if (density_ == density) {
        return;
    }
    density_ = density;
    if (physics_) {
        physics_->colliderMaterialChanged(*this);
    }
}

bool Collider::simulated() const {
    return physics_ && physics_->colliderSimulated(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent.
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (RigidBody* body = o->getComponent<RigidBody>()) {
            return body;
        }
    }
    return nullptr;
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
    const GameObject& object = gameObject();
    if (!enabled_ || !object.activeInHierarchy() || object.destroyed()) {
        return false;
    }
    ColliderShape shape;
    // Tested in world space from the object's present transform, so this works with no physics
    // world at all.
    return outline(object.localToWorld(), shape) && shape.contains(worldPoint);
}

void Collider::geometryChanged() {
    if (physics_) {
        physics_->colliderGeometryChanged(*this);
    }
}

void Collider::attached() {
    // With no physics world yet, physics_ stays null; the PhysicsWorld constructor later adds the
    // colliders attached before it.
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
        physics->addCollider(*this);
    }
}

void Collider::detached() {
    if (physics_) {
        physics_->removeCollider(*this);
    }
}

void Collider::activeChanged(bool) {
    if (physics_) {
        physics_->colliderPresenceChanged(*this);
    }
}

} // namespace engine

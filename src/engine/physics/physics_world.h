#pragma once

#include "engine/core/vec.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class RigidBody;
class World;

// The physics of one World over Box2D: rigid bodies and colliders register with it as they are
// attached. Each fixed step it moves the bodies and then tells the objects concerned about the
// contacts and triggers that began in that step. Registers itself as the World's PhysicsWorld
// service; the World must outlive it.
class PhysicsWorld {
  public:
    // World units in one Box2D metre: a grid cell is one metre, where Box2D works best.
    static constexpr float UNITS_PER_METRE = 16.0f;
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    static constexpr std::uint32_t ALL_LAYERS = 0xffffffffu;
    static constexpr int LAYER_COUNT = 32;
    // Earth's pull at this scale, until the game sets its own.
    static constexpr Vec2 DEFAULT_GRAVITY{0, -9.81f * UNITS_PER_METRE};

    struct RaycastHit {
        Collider* collider = nullptr;
        Vec2 point;
        Vec2 normal;
        float distance = 0;
    };

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World units per second squared.
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Whether colliders on layers a and b touch (both ways). All layers collide at first.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // Whether the overlap tests and the raycast see triggers (they do at first).
    void setQueriesHitTriggers(bool hit);

    // Brings static colliders and moved bodies to their objects' transforms, advances the
    // simulation by dt seconds, writes the bodies' places back to their objects and then sends
    // the contacts and triggers that began.
    void step(double dt);

    // Queries see colliders where their objects are now, and only those on a layer in layerMask.
    Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = ALL_LAYERS);
    std::vector<Collider*> overlapCircle(Vec2 centre, float radius,
                                         std::uint32_t layerMask = ALL_LAYERS);
    // The nearest collider along a ray of the given length from origin.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                      std::uint32_t layerMask = ALL_LAYERS);

    // Box2D bodies alive now: one per rigid body, one per simulated static collider.
    std::size_t bodyCount() const;

  private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;

    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodyPresenceChanged(RigidBody& body);
    void bodySettingsChanged(RigidBody& body);
    void teleportBody(RigidBody& body);
    Vec2 bodyVelocity(const RigidBody& body) const;
    void setBodyVelocity(RigidBody& body, Vec2 velocity);
    float bodyAngularVelocity(const RigidBody& body) const;
    void setBodyAngularVelocity(RigidBody& body, float degreesPerSecond);
    void addBodyImpulse(RigidBody& body, Vec2 impulse);

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderPresenceChanged(Collider& collider);
    void colliderKindChanged(Collider& collider);
    void colliderGeometryChanged(Collider& collider);
    void colliderMaterialChanged(Collider& collider);
    bool colliderSimulated(const Collider& collider) const;

    std::unique_ptr<Impl> impl_;
};

} // namespace engine

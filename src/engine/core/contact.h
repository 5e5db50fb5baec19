#pragma once

#include "engine/core/object_id.h"
#include "engine/core/vec.h"

namespace engine {

class Collider;

// What a behaviour hears when one of its object's colliders starts touching another. The collider
// pointers are valid for the duration of the callback only; keep `other` to refer to it later.
struct Contact {
    Collider* ownCollider = nullptr;
    Collider* otherCollider = nullptr;
    ObjectId other;
    Vec2 points[2];
    int pointCount = 0;
    // World normal pointing from our collider towards the other one.
    Vec2 normal;
    // Velocity of the other body relative to ours at the first contact point.
    Vec2 relativeVelocity;
};

struct TriggerContact {
    Collider* ownCollider = nullptr;
    Collider* otherCollider = nullptr;
    ObjectId other;
};

} // namespace engine

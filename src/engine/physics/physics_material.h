#pragma once

namespace engine {

// How a collider's surface answers a touch. Two touching colliders use the geometric mean of their
// frictions and the larger of their bouncinesses.
struct PhysicsMaterial {
    float friction = 0.4f;
    // 0 keeps nothing of the speed along the normal, 1 gives all of it back.
    float bounciness = 0.0f;

    constexpr bool operator==(const PhysicsMaterial& o) const {
        return friction == o.friction && bounciness == o.bounciness;
    }
    constexpr bool operator!=(const PhysicsMaterial& o) const { return !(*this == o); }
};

} // namespace engine

#pragma once

namespace skyhop {

// A platform that carries what stands on it sideways: the moving platforms that ride a path.
// The character keeps its pinned stick tip on such a platform during a compression by moving the
// pin with it every fixed step. A platform behaviour implements this beside deriving from
// Platform; the character finds it on the object it lands on.
class CarryingPlatform {
public:
    virtual ~CarryingPlatform() = default;

    // World units the platform moves its riders along x in one fixed step: its speed when it
    // travels right, minus its speed when it travels left, 0 when it travels up or down.
    virtual float riderDriftX() const = 0;
};

} // namespace skyhop

#pragma once

namespace skyhop {

class Platform;

// What the character asks of a platform element it touches: crates, lifters, walkers and the
// friend props that stand on platforms. An element behaviour implements this beside deriving
// from engine::Behaviour; the character finds it on the object it touches.
class LandingElement {
public:
    enum class Kind { CRATE, WALKER_JUMP_ON, WALKER_DEADLY, LIFTER, CHARACTER_PROP };

    virtual ~LandingElement() = default;

    virtual Kind elementKind() const = 0;
    // The world y the rider stands on when on the element.
    virtual float getYTop() const = 0;
    // The platform of the group the element stands on; nullptr while it falls.
    virtual Platform* standingPlatform() const = 0;
    // The rider always lands when it touches such an element, never dying on its side.
    virtual bool hasCloudBehaviour() const = 0;
    // The rider has come down on top of the element.
    virtual void hitOnTop() = 0;

    bool isWalker() const {
        return elementKind() == Kind::WALKER_JUMP_ON || elementKind() == Kind::WALKER_DEADLY;
    }
};

} // namespace skyhop

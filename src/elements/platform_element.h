#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "play/landing_element.h"

#include <cstdint>
#include <memory>

namespace engine {
class BoxCollider;
class SpriteRenderer;
} // namespace engine

namespace skyhop {

class LevelController;
class Platform;
class Tile;

// A thing that stands on a platform and rides with it: a crate, a spring (lifter), a walker or a
// friend prop. It finds the platform under its cell, attaches to the group's first piece, lets a
// conveyor carry it, drops when it leaves its group or the group crumbles away, and lands again
// on whatever ground its probe touches, with a small screen shake.
//
// The grid lookup of a landing uses the element's position relative to its own chunk, also after
// a fall has made it a child of the chunk the rider is in: that is the grid the cells belong to.
class PlatformElement : public engine::Behaviour, public LandingElement {
public:
    enum TYPE { CRATE = 0, WALKER_JUMP_ON = 1, WALKER_DEADLY = 2, LIFTER = 3 };

    static constexpr float WALK_SPEED = 0.6f;
    static constexpr float START_FALL_SPEED = 2;
    static constexpr float FALL_ACCELERATION = 0.1f;
    static constexpr float MAX_FALL_SPEED = 8;
    // The ground probe hangs this far below the element's feet and feels a circle this wide.
    static constexpr float PROBE_DROP = 6;
    static constexpr float PROBE_RADIUS = 1;
    // Cells below its own that an element looks through for its ground.
    static constexpr int GROUND_SEARCH = 4;
    // The rider stands on an element when its tip is above the top less this.
    static constexpr float TOP_MARGIN = 2;

    // Own components, found at start.
    engine::SpriteRenderer* sr = nullptr;
    engine::BoxCollider* col = nullptr;
    // The ground probe, an empty child below the feet.
    engine::ObjectRef groundObj;
    // What counts as ground for the probe.
    std::uint32_t groundCollisionMask = 0;
    // Width of the group it stands on.
    float platformLength = 0;
    TYPE type = WALKER_JUMP_ON;
    bool movingLeft = true;
    float speed = WALK_SPEED;
    // Not attached to a platform.
    bool falling = true;
    // Will never land again.
    bool dead = false;
    float fallingSpeed = START_FALL_SPEED;
    // The tile it found under itself.
    std::shared_ptr<Tile> startTile;
    // Its chunk, set by the factory.
    engine::Ref<LevelController> level;
    // The platform of its group's first tile while attached.
    engine::Ref<Platform> platform;
    // Its box collider's width.
    float width = 0;

    // The factory gives walkers their start direction; facing right mirrors the element.
    void setStartDirection(bool left);
    // The element becomes an invisible generator of copies of itself, one every `frequency`
    // seconds of 60 steps (cells of vertical distance of the chunk file's connection).
    void createGenerator(float frequency);

    // Before the first update: down onto its platform row, then attached.
    void start() override;
    // Every fixed step: the fall and the landing, or the ride, the walk and the drop off the end.
    void fixedUpdate() override;
    // The rider has come down on top of it.
    void hitOnTop() override;
    // The world y the rider stands on.
    float getYTop() const override;
    // A contact with the rider from above is a hit on top.
    void onContactBegin(const engine::Contact& contact) override;

    Kind elementKind() const override;
    Platform* standingPlatform() const override;
    bool hasCloudBehaviour() const override;

protected:
    // Lets go of the platform and falls (children of the rider's current chunk meanwhile).
    void fall();
    void attachToPlatform(bool screenShake);

private:
    void checkFalling();
    void walk(bool onConveyor);
    void landingCollider();
};

} // namespace skyhop

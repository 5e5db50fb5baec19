#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// Something hanging in the air that any collider takes by touching it: it spins in step with the
// play controller's timer, plays its pickup frames once taken and then goes away. Coins and lives
// differ only in their spin and in what taking them gives.
class HangingCollectible : public engine::Behaviour {
public:
    // The pickup shows 9 frames over this many steps, then the object is gone.
    static constexpr int COLLECT_END = 17;
    // Cell value of xT and yT before the factory names the cell.
    static constexpr int NO_CELL = -1;

    std::vector<const engine::Sprite*> sprites;
    std::vector<const engine::Sprite*> collectSprites;
    engine::SpriteRenderer* sr = nullptr;
    // The cell it was created for; unless the factory names it, the cell it was placed on.
    int xT = NO_CELL;
    int yT = NO_CELL;
    // 0 not taken; from 1 the step of the pickup.
    int collectTimer = 0;

    // Before the first update: moves over the middle of its cell's corner.
    void start() override;
    // Every fixed step: the spin or the pickup.
    void fixedUpdate() override;
    // Whatever enters the trigger takes it.
    void onTriggerEnter(const engine::TriggerContact& contact) override;

protected:
    explicit HangingCollectible(int spinFrames) : spinFrames_(spinFrames) {}
    // Once, at the moment it is taken: what the player gets for it.
    virtual void onCollected() = 0;

private:
    void collect();

    int spinFrames_;
};

} // namespace skyhop

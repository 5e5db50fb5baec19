#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// A coin hanging in the air: every coin of the scene spins in step with the play controller's
// timer, and any collider that touches it takes it. In a hand-made level the store remembers the
// cell of a taken coin, so it is never placed there again.
class Coin : public engine::Behaviour {
public:
    static constexpr int SPIN_FRAMES = 20;
    // The pickup shows 9 frames over this many steps, then the coin is gone.
    static constexpr int COLLECT_END = 17;
    // Cell value of xT and yT before the factory names the cell.
    static constexpr int NO_CELL = -1;

    std::vector<const engine::Sprite*> sprites;
    std::vector<const engine::Sprite*> collectSprites;
    engine::SpriteRenderer* sr = nullptr;
    // The cell it was created for: its key in the progress store. Unless the factory names it,
    // the cell it was placed on.
    int xT = NO_CELL;
    int yT = NO_CELL;
    // 0 not taken; from 1 the step of the pickup.
    int collectTimer = 0;

    // Before the first update: moves over the middle of its cell's corner.
    void start() override;
    // Every fixed step: the spin or the pickup.
    void fixedUpdate() override;
    // Whatever enters the trigger takes the coin.
    void onTriggerEnter(const engine::TriggerContact& contact) override;

private:
    void collect();
};

} // namespace skyhop

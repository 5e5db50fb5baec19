#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// An extra life hanging in the air; any collider that touches it adds one life.
class CollectibleLife : public engine::Behaviour {
public:
    static constexpr int SPIN_FRAMES = 22;
    // The pickup shows 9 frames over this many steps, then the life is gone.
    static constexpr int COLLECT_END = 17;
    static constexpr int NO_CELL = -1;

    std::vector<const engine::Sprite*> sprites;
    std::vector<const engine::Sprite*> collectSprites;
    engine::SpriteRenderer* sr = nullptr;
    // The cell it was created for; unless the factory names it, the cell it was placed on.
    int xT = NO_CELL;
    int yT = NO_CELL;
    int collectTimer = 0;

    // Before the first update: moves over the middle of its cell's corner.
    void start() override;
    // Every fixed step: the spin or the pickup.
    void fixedUpdate() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

private:
    void collect();
};

} // namespace skyhop

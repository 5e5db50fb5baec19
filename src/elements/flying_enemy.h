#pragma once

#include "elements/entity_on_path.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// An enemy that flies along a horizontal path, or hovers and bobs in place without one, and kills
// the rider on contact, exploding as it does. It never leaves its starting height. In endless
// play it registers itself with the platform group below it, for the danger sign.
class FlyingEnemy : public EntityOnPath {
public:
    static constexpr float FLIGHT_SPEED = 0.9f;
    static constexpr int FRAMES = 15;
    // Hovering enemies in even columns start this many steps ahead.
    static constexpr int EVEN_COLUMN_PHASE = 50;
    static constexpr float BOB_HEIGHT = 3;
    static constexpr float BOB_PERIOD = 16;
    // The explosion shows 20 frames over 40 steps, then the enemy is hidden.
    static constexpr int EXPLODE_LAST = 39;
    static constexpr int EXPLOSION_PIECES = 5;
    // How many cells below itself an endless enemy looks for its platform.
    static constexpr int PLATFORM_SEARCH = 10;

    std::vector<const engine::Sprite*> flyingSprites;
    std::vector<const engine::Sprite*> idleSprites;
    std::vector<const engine::Sprite*> explodeSprites;
    int timer = 0;
    // 0 alive; from 1 the step of the explosion.
    int explodeTimer = 0;
    // It has no path and hovers.
    bool isIdle = false;
    // World y at start.
    float startPosY = 0;

    // Before the first update.
    void start() override;
    // Every fixed step: flight or hover with its bob, or the explosion.
    void fixedUpdate() override;
    // A contact with the rider kills it.
    void onContactBegin(const engine::Contact& contact) override;

    void explode();

private:
    void registerOverPlatform();
};

} // namespace skyhop

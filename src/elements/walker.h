#pragma once

#include "elements/platform_element.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// An enemy that patrols its platform group, turning about one cell before either end (never on
// a conveyor). The basic kind is stomped: it squashes for 95 steps, sinking the rider with it at
// first. The dog is deadly to touch from any side.
class Walker : public PlatformElement {
public:
    static constexpr int WALK_FRAMES = 16;
    // A turn shows for this many steps.
    static constexpr int TURN_STEPS = 4;
    // The stomp: frames until STOMP_SHOWN, the sink until STOMP_SINK (by SINK_STEP per step), the
    // collider back up at STOMP_RAISE, walking again after STOMP_END.
    static constexpr int STOMP_SHOWN = 89;
    static constexpr int STOMP_SINK = 7;
    static constexpr float SINK_STEP = 1.2f;
    static constexpr int STOMP_RAISE = 20;
    static constexpr int STOMP_END = 95;
    // A stomp is not repeated within its first this many steps.
    static constexpr int STOMP_GUARD = 30;
    // The collider's resting offset height (half its height) and its x offset.
    static constexpr float COLLIDER_LIFT = 17.5f;
    static constexpr float COLLIDER_X = 2;
    // Walkers of one chunk get this many distinct depths, DEPTH_STEP apart.
    static constexpr int DEPTHS = 20;
    static constexpr float DEPTH_STEP = 0.05f;
    static constexpr int STOMPS_FOR_ACHIEVEMENT = 100;

    std::vector<const engine::Sprite*> walkSprites;
    std::vector<const engine::Sprite*> turnSprites;
    std::vector<const engine::Sprite*> stompSprites;
    const engine::Sprite* fallSprite = nullptr;
    int walkTimer = 1;
    int turnTimer = 0;
    int stompTimer = 0;
    bool hasBeenStomped = false;

    // Before the first update: attached, then a depth of its own among the chunk's walkers.
    void start() override;
    // Every fixed step: the walk, the facing, the animation.
    void fixedUpdate() override;
    float getYTop() const override;
    // A stomp by the rider (basic walkers only).
    void hitOnTop() override;

    // Drops the walker where it is so that it lands again (a continue after a death).
    void resetPosition();

private:
    void updateAnimation();
};

} // namespace skyhop

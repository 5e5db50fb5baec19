#pragma once

#include "elements/platform_element.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// A spring standing on a platform. The rider coming down on it makes the next launch a pad jump;
// 10 steps later the spring plays its 25 frames while its collider sinks, then snaps back.
class Lifter : public PlatformElement {
public:
    // The animation starts at this step of a trigger; the collider sinks until SINK_END.
    static constexpr int ANIMATION_START = 11;
    static constexpr int SINK_END = 20;
    static constexpr int TRIGGER_END = 35;
    // The collider's resting offset.
    static constexpr float REST_OFFSET_Y = 16;

    std::vector<const engine::Sprite*> sprites;
    // 0 idle; from 1 the step of the trigger.
    int triggerTimer = 0;

    // Every fixed step: the common ride, then the spring's animation.
    void fixedUpdate() override;
    void hitOnTop() override;

    void trigger();
};

} // namespace skyhop

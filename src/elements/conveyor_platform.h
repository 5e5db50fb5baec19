#pragma once

#include "elements/platform.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace skyhop {

// A piece of a conveyor belt. Whatever stands on the belt adds movingSpeed to its x every fixed
// step; every piece of a belt shares the speed multiplier of the belt's first piece.
class ConveyorPlatform : public Platform {
public:
    // Steps of the controller's timer per belt frame at speed multiplier 1.
    static constexpr double STEPS_PER_FRAME = 1.666;

    // The belt animation.
    std::vector<const engine::Sprite*> sprites;
    // World units per fixed step that things on the belt are carried.
    float movingSpeed = 0.6f;
    float speedMultiplier = 1;

    // Before the first update: takes the multiplier of the belt's first piece.
    void start() override;
    // Every fixed step: the belt frame follows the controller's timer, backwards for a negative
    // multiplier.
    void fixedUpdate() override;

    // The frame shown at controller timer t.
    static std::size_t frameAt(float speedMultiplier, int t, std::size_t frames);
};

} // namespace skyhop

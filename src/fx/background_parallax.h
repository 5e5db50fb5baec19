#pragma once

#include "engine/core/component.h"

namespace skyhop {

// The far background: follows the camera at two thirds of its speed, measured from the play
// controller's current chunk, so the sky and far city drift slowly behind the level.
class BackgroundParallax : public engine::Behaviour {
public:
    // The camera sits this far from the chunk origin (plus the reference) when the background
    // is exactly at its reference place.
    static constexpr float CAMERA_X_OFFSET = 500;
    static constexpr float CAMERA_Y_OFFSET = -360;
    static constexpr float SLOWDOWN = 1.5f;
    static constexpr float DEPTH = 200;

    float xRef = 0;
    float yRef = 0;

    void start() override;
    void fixedUpdate() override;
};

} // namespace skyhop

#pragma once

#include <cstdint>

namespace engine {

// The clocks game code reads. Fixed steps are 0.02 s of game time; timeScale stretches game time
// (0 stops fixed steps while frames go on).
struct GameTime {
    static constexpr double FIXED_STEP = 0.02;

    double timeScale = 1.0;
    // Frames since the engine started.
    std::uint64_t frameCount = 0;
    // Fixed steps since the current scene started.
    std::uint64_t fixedStepsInScene = 0;
    // Fixed steps since the engine started.
    std::uint64_t fixedStepCount = 0;
    // Seconds of game time (advanced by the fixed steps).
    double time = 0;
    // This frame's length in real seconds, and scaled by timeScale.
    double unscaledDeltaTime = 0;
    double deltaTime = 0;
    // Frames per second the loop aims at.
    int targetFrameRate = 60;
};

} // namespace engine

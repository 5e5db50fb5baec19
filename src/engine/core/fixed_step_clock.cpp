#include "engine/core/fixed_step_clock.h"

#include <cmath>

namespace engine {

int FixedStepClock::advance(double frameSeconds, double timeScale) {
    if (!(frameSeconds > 0) || !(timeScale > 0) || !std::isfinite(frameSeconds * timeScale)) {
        return 0;
    }
    accumulator_ += std::llround(frameSeconds * timeScale * 1e9);
    // Frame lengths like 1/60 s are not whole nanoseconds; the slack keeps 60 frames of a
    // 0.5 scale at exactly 25 steps instead of losing one to rounding.
    constexpr std::int64_t SLACK_NS = 1000;
    int steps = static_cast<int>((accumulator_ + SLACK_NS) / STEP_NS);
    accumulator_ -= static_cast<std::int64_t>(steps) * STEP_NS;
    if (steps > maxSteps_) {
        steps = maxSteps_;
    }
    return steps;
}

} // namespace engine

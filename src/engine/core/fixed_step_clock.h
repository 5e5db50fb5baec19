#pragma once

#include <cstdint>

namespace engine {

// Turns frame lengths into a count of fixed steps. Time is kept in integer nanoseconds so a run
// is the same on every machine; when a frame would need more than maxSteps (a stall, a debugger),
// the backlog is dropped and the game slows down instead of spiralling.
class FixedStepClock {
public:
    static constexpr std::int64_t STEP_NS = 20'000'000;

    explicit FixedStepClock(int maxSteps = 5) : maxSteps_(maxSteps) {}

    int advance(double frameSeconds, double timeScale);
    void reset() { accumulator_ = 0; }
    // How far into the next step the scaled time has got, 0..1 (for interpolation).
    double alpha() const {
        return accumulator_ > 0 ? static_cast<double>(accumulator_) / STEP_NS : 0.0;
    }

private:
    std::int64_t accumulator_ = 0;
    int maxSteps_;
};

} // namespace engine

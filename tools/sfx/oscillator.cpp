/*
 * Produces a waveform sample by sample from a phase that runs from 0 up to 1 and wraps. Each call
 * shapes the current phase first and advances it afterwards, so the frequency may change between
 * samples without a jump in phase.
 */
#include "sfx/oscillator.h"

#include "sfx/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double TWO_PI = 6.28318530717958647692;

// The correction that turns a hard step at phase 0 into a short smooth ramp.
double polyBlep(double t, double dt) {
    // Just after the step: at t = 0 this gives -1, pulling a square's +1 to the midpoint 0. With
    // dt = 0 neither branch runs, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

void Oscillator::setDuty(double duty) {
    duty_ = std::clamp(duty, 0.05, 0.95);
}

void Oscillator::reset(double phase) {
    phase_ = phase - std::floor(phase);
}

float Oscillator::next(double frequencyHz) {
    // At most half a cycle per sample, so one subtraction is enough to wrap the phase.
    double dt = std::clamp(frequencyHz / SAMPLE_RATE, 0.0, 0.5);
    double value = 0.0;
    switch (wave_) {
    case Waveform::SQUARE: {
        value = phase_ < duty_ ? 1.0 : -1.0;
        value += polyBlep(phase_, dt);
        double fall = phase_ - duty_;
        value -= polyBlep(fall < 0.0 ? fall + 1.0 : fall, dt);
        // Removes the mean: a duty of 0.25 averages -0.5, so the levels become 1.5 and -0.5.
        value -= 2.0 * duty_ - 1.0;
        break;
    }
    case Waveform::TRIANGLE:
        value = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
        break;
    case Waveform::SAW:
        value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
        break;
    case Waveform::SINE:
        value = std::sin(TWO_PI * phase_);
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
    }
    return static_cast<float>(value);
}

} // namespace sfx

/*
 * Filters a signal one sample at a time: setCutoff turns a frequency into coefficients, and
 * process combines them with two state values carried from call to call. Changing the cutoff
 * leaves that state alone, so a sweep carries on smoothly.
 */
#include "sfx/filter.h"

#include "sfx/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double PI = 3.14159265358979323846;

} // namespace

Filter::Filter(FilterMode mode, double cutoffHz, double resonance)
    : mode_(mode), k_(1.0 / std::max(resonance, 0.1)) {
    // Needs k_, which the initialiser list has already set.
    setCutoff(cutoffHz);
}

void Filter::setCutoff(double cutoffHz) {
    // Staying under half the sample rate keeps the tangent positive and finite.
    double fc = std::clamp(cutoffHz, 10.0, 0.45 * SAMPLE_RATE);
    g_ = std::tan(PI * fc / SAMPLE_RATE);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float Filter::process(float input) {
    double v0 = input;
    double v3 = v0 - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
    case FilterMode::LOW_PASS:
        return static_cast<float>(v2);
    case FilterMode::HIGH_PASS:
        return static_cast<float>(v0 - k_ * v1 - v2);
    case FilterMode::BAND_PASS:
        return static_cast<float>(v1);
    }
    return static_cast<float>(v2);
}

} // namespace sfx

/*
 * Draws repeatable pseudo-random values by stepping one 32-bit state, which all the draws share,
 * so the order of calls shapes the output.
 */
#include "sfx/noise.h"

#include "sfx/sample_buffer.h"

#include <cmath>

namespace sfx {

std::uint32_t Noise::nextU32() {
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

double Noise::uniform(double a, double b) {
    constexpr double TWO_POW_32 = 4294967296.0;
    return a + (b - a) * (static_cast<double>(nextU32()) / TWO_POW_32);
}

float Noise::white() {
    return static_cast<float>(uniform(-1.0, 1.0));
}

float Noise::stepped(double rateHz) {
    holdPhase_ += rateHz / SAMPLE_RATE;
    if (holdPhase_ >= 1.0) {
        // Keeps only the fraction, so even a rate above SAMPLE_RATE draws one value per call.
        holdPhase_ -= std::floor(holdPhase_);
        held_ = white();
    }
    return held_;
}

} // namespace sfx

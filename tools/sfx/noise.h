#pragma once

#include <cstdint>

namespace sfx {

// Our own seeded noise source (xorshift32), so the same seed renders the same file everywhere.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    std::uint32_t nextU32();
    // Uniform in [a, b).
    double uniform(double a, double b);
    // White noise in -1..1.
    float white();
    // Noise that holds each value for 1/rateHz seconds, like a sound chip's noise channel: low
    // rates rumble and crunch, high rates hiss.
    float stepped(double rateHz);

  private:
    std::uint32_t state_;
    double holdPhase_ = 1.0;
    float held_ = 0.0f;
};

} // namespace sfx

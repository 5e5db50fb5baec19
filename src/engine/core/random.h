#pragma once

#include <cstdint>

namespace engine {

// One seeded generator for every random draw of the game. The mapping from raw bits to ranges is
// our own, so a seed gives the same run on every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);

    // Integer with a <= r < b; returns a when b <= a.
    int R(int a, int b);
    // Real number between a and b, both included.
    float F(float a, float b);

    std::uint32_t nextU32();

private:
    std::uint64_t state_[2] = {};
};

} // namespace engine

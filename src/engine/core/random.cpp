/*
 * Draws repeatable random numbers from a two-word state filled from one seed. Integer and float
 * draws each take one 32-bit value from nextU32 and map it to their range, so the order of calls
 * decides what each caller gets.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t v, int k) {
    return (v << k) | (v >> (64 - k));
}

} // namespace

void Random::setSeed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // Both words come from different values of x through a one-to-one mix, so they cannot both be
    // zero, a state the generator would never leave.
    state_[0] = splitMix(x);
    state_[1] = splitMix(x);
}

// xoroshiro128+, upper 32 bits.
std::uint32_t Random::nextU32() {
    std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = rotl(s1, 37);
    return static_cast<std::uint32_t>(result >> 32);
}

int Random::R(int a, int b) {
    // An empty range uses up no draw, so the sequence does not advance.
    if (b <= a) {
        return a;
    }
    // Widened because b - a can exceed int. With a = 10, b = 20 and a draw of 0x80000000, span is
    // 10 and pick is 5, giving 15.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    std::uint64_t pick = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

float Random::F(float a, float b) {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both ends reachable.
    constexpr float MAX24 = 16777215.0f;
    float t = static_cast<float>(nextU32() >> 8) / MAX24;
    return a + (b - a) * t;
}

} // namespace engine

#pragma once

#include <cstdint>

namespace art {

// A small seeded generator for scattering stones, stars and windows. Its mapping is our own, so
// the pictures do not change with the standard library.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761U + 0x9E3779B9U) {}

    std::uint32_t next() {
        // xorshift32
        std::uint32_t x = state_;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state_ = x;
        return x;
    }
    // Integer with a <= r < b (a when b <= a).
    int range(int a, int b) {
        if (b <= a) {
            return a;
        }
        return a + static_cast<int>(next() % static_cast<std::uint32_t>(b - a));
    }
    // Real number in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0F; }
    bool chance(int percent) { return range(0, 100) < percent; }

private:
    std::uint32_t state_;
};

// A fixed value per pixel: texture noise that is the same wherever the pixel is drawn.
inline std::uint32_t pixelHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393U +
                      static_cast<std::uint32_t>(y) * 668265263U + seed * 2246822519U;
    h = (h ^ (h >> 13)) * 1274126177U;
    return h ^ (h >> 16);
}

} // namespace art

#pragma once

#include <cstdint>

namespace art {

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Rgba() = default;
    constexpr Rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                   std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // 0xRRGGBB, the way palettes are written down.
    static constexpr Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return Rgba(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                    static_cast<std::uint8_t>(rgb), alpha);
    }

    constexpr Rgba withAlpha(std::uint8_t alpha) const { return Rgba(r, g, b, alpha); }
    constexpr bool operator==(const Rgba& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Rgba& o) const { return !(*this == o); }
};

constexpr Rgba TRANSPARENT{};

// Source-over compositing of src onto dst.
Rgba over(Rgba dst, Rgba src);

// Perceived brightness, 0..255.
int luminance(Rgba c);

} // namespace art

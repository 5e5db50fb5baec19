/*
 * Composites straight-alpha pixels in floating point and reduces a colour to one integer
 * brightness.
 */
#include "rgba.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}
} // namespace

Rgba over(Rgba dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) {
        return src;
    }
    if (src.a == 0) {
        return dst;
    }
    // Past the early returns both alphas are at least 1, so oa is above zero and can divide.
    const float sa = src.a / 255.0F;
    const float da = dst.a / 255.0F;
    const float oa = sa + da * (1.0F - sa);
    auto blendChannel = [&](std::uint8_t s, std::uint8_t d) {
        return channel((s * sa + d * da * (1.0F - sa)) / oa);
    };
    return Rgba(blendChannel(src.r, dst.r), blendChannel(src.g, dst.g), blendChannel(src.b, dst.b),
                channel(oa * 255.0F));
}

int luminance(Rgba c) {
    // The weights add up to 1000, so white gives exactly 255.
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

} // namespace art

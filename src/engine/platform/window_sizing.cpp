/*
 * Works out pixel sizes for the logical screen and for the window around it, with static functions
 * that keep no state. screenSize() turns to largestScale() when neither a usable size nor a
 * positive scale is given, and windowSize() takes a screen size and only ever shrinks it.
 */
#include "engine/platform/window_sizing.h"

#include <algorithm>
#include <cmath>

namespace engine {

int WindowSizing::largestScale(PixelSize base, PixelSize display) {
    if (base.width <= 0 || base.height <= 0) {
        return 1;
    }
    return std::max(1, std::min(display.width / base.width, display.height / base.height));
}

PixelSize WindowSizing::screenSize(std::optional<PixelSize> given, int scale, PixelSize display) {
    if (given && given->width > 0 && given->height > 0) {
        return *given;
    }
    int k = scale > 0 ? scale : largestScale(BASE, display);
    return {BASE.width * k, BASE.height * k};
}

PixelSize WindowSizing::windowSize(PixelSize screen, int scale, PixelSize display) {
    PixelSize want = scale > 0 ? PixelSize{BASE.width * scale, BASE.height * scale} : screen;
    if (want.width <= 0 || want.height <= 0 || display.width <= 0 || display.height <= 0) {
        return want;
    }
    // The tighter side wins, and 1.0 stops any enlarging. A 640x1136 screen on a 1366x768 display
    // shrinks by 768/1136, giving 433x768.
    double shrink = std::min({1.0, static_cast<double>(display.width) / want.width,
                              static_cast<double>(display.height) / want.height});
    // Rounded, not floored: the side that decided the shrink must land on the display exactly.
    return {std::max(1, static_cast<int>(std::lround(want.width * shrink))),
            std::max(1, static_cast<int>(std::lround(want.height * shrink)))};
}

} // namespace engine

#pragma once

#include <optional>

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(PixelSize o) const { return width == o.width && height == o.height; }
};

// How big the game's screen and its window are on a desktop, from the command line and the
// display. Pure arithmetic, so it is tested without a display.
class WindowSizing {
  public:
    // The portrait view at one pixel per world unit.
    static constexpr PixelSize BASE{320, 568};

    // The largest whole multiple of `base` that fits in `display`; at least 1.
    static int largestScale(PixelSize base, PixelSize display);
    // The given screen, else BASE times `scale` (0: the largest scale that fits the display).
    static PixelSize screenSize(std::optional<PixelSize> given, int scale, PixelSize display);
    // BASE times `scale` when one is given, else the screen; shrunk, keeping its aspect, until
    // it fits the display.
    static PixelSize windowSize(PixelSize screen, int scale, PixelSize display);
};

} // namespace engine

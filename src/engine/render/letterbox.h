#pragma once

#include "engine/core/vec.h"

namespace engine {

// Where the game's screen sits inside a window of another shape: as large as fits, centred, its
// aspect kept, bars on the sides that are left over.
struct Letterbox {
    // The picture's rectangle in window pixels (origin top-left).
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int screenWidth = 0;
    int screenHeight = 0;

    static Letterbox fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    // A window pixel (origin top-left) as a screen pixel (origin bottom-left). Points on the bars
    // are moved to the nearest edge of the picture, so a drag that leaves it stays on it.
    Vec2 windowToScreen(Vec2 window) const;
};

} // namespace engine

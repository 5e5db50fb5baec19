/*
 * Fits the screen's picture into a window and maps window points back onto it. Sizes that are not
 * positive leave the rectangle empty, and windowToScreen() then answers with a default Vec2
 * instead of dividing by zero.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Letterbox box;
    box.screenWidth = screenWidth;
    box.screenHeight = screenHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return box;
    }
    float scale = std::min(static_cast<float>(windowWidth) / screenWidth,
                           static_cast<float>(windowHeight) / screenHeight);
    box.width = screenWidth * scale;
    box.height = screenHeight * scale;
    // A 640x1136 screen in a 1000x1136 window keeps scale 1 and leaves bars of 180 pixels on
    // either side.
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Vec2 Letterbox::windowToScreen(Vec2 window) const {
    if (width <= 0 || height <= 0) {
        return {};
    }
    float sx = (window.x - x) * screenWidth / width;
    float sy = screenHeight - (window.y - y) * screenHeight / height;
    return {std::clamp(sx, 0.0f, static_cast<float>(screenWidth)),
            std::clamp(sy, 0.0f, static_cast<float>(screenHeight))};
}

} // namespace engine

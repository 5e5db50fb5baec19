#pragma once

#include "play/autoplay_flight.h"

namespace skyhop::test {

constexpr float GRAVITY = -300;

// A platform group's landing surface one cell thick, topped at `top`.
inline AutoplayFlight::Box platformBox(float left, float right, float top, int group) {
    AutoplayFlight::Box box;
    box.left = left;
    box.right = right;
    box.bottom = top - 16;
    box.top = top;
    box.landTop = top;
    box.margin = 4;
    box.group = group;
    return box;
}

// A walker 20 wide and 35 tall standing on `top`, pacing at `speed` per step between the turning
// points of its centre.
inline AutoplayFlight::Box walkerBox(float centre, float top, float speed, float turnLeft,
                                     float turnRight, int group) {
    AutoplayFlight::Box box = platformBox(centre - 10, centre + 10, top + 35, group);
    box.bottom = top;
    box.margin = 14;
    box.velocity = {speed, 0};
    box.turnLeft = turnLeft;
    box.turnRight = turnRight;
    box.avoid = true;
    return box;
}

} // namespace skyhop::test

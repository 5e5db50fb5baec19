#pragma once

#include "engine/core/vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the game sees it during a frame. Positions are screen pixels with the
// origin at the bottom-left.
struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position;
    // Movement since the previous frame; zero in the frame the touch began.
    Vec2 deltaPosition;
};

} // namespace engine

#pragma once

#include <string>
#include <vector>

namespace levelcheck {

// An input script that steers the rider as a player holding one finger down does: the finger goes
// down in the middle of the screen at the first frame and stays down (so the tilt never
// recentres), and at each landing it slides sideways by just the amount that turns the rider to
// the tilt wanted for the next launch. The game snaps a tilt below its dead zone to upright at
// a landing; the script follows that, so each launch gets exactly its tilt.
class TiltScript {
public:
    // The game's screen on a headless run, in pixels.
    static constexpr float SCREEN_WIDTH = 640;
    static constexpr float SCREEN_HEIGHT = 1136;
    // Degrees of tilt per screen width of drag (dragging right tilts clockwise).
    static constexpr float DRAG_FACTOR = -160;
    // Cosine of the tilt above which a landing snaps the tilt to upright.
    static constexpr float SNAP_HIGH = 0.997f;

    // The tilt at frames[k] becomes tilts[k]; frames are the landings' frames, in order.
    static std::string build(const std::vector<int>& frames, const std::vector<float>& tilts);
};

} // namespace levelcheck

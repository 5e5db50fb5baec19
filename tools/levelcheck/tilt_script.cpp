/*
 * Turns wanted launch tilts into finger moves, adding each change of tilt to the finger's last
 * position.
 */
#include "tilt_script.h"

#include <charconv>
#include <cmath>

namespace levelcheck {
namespace {

std::string number(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

std::string TiltScript::build(const std::vector<int>& frames, const std::vector<float>& tilts) {
    const std::string y = number(SCREEN_HEIGHT / 2);
    float finger = SCREEN_WIDTH / 2;
    std::string script = "0 down " + number(finger) + " " + y + "\n";
    float tilt = 0;
    for (std::size_t k = 0; k < frames.size() && k < tilts.size(); ++k) {
        // Tilts under about 4.4 degrees count as upright here, so the next slide is measured from
        // 0.
        if (std::cos(tilt * 3.14159265f / 180) > SNAP_HIGH) {
            tilt = 0;
        }
        if (tilts[k] == tilt) {
            continue;
        }
        // Going from 0 to 16 degrees slides the finger 64 pixels left, from 320 to 256.
        finger += (tilts[k] - tilt) / DRAG_FACTOR * SCREEN_WIDTH;
        tilt = tilts[k];
        script += std::to_string(frames[k]) + " move " + number(finger) + " " + y + "\n";
    }
    return script;
}

} // namespace levelcheck

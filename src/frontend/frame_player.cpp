/*
 * Counts fixed steps and sets the renderer's sprite to the picture due at that count, staying on
 * the last one when the sequence is over.
 */
#include "frontend/frame_player.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace skyhop {

// With 3 frames and 4 steps each, steps 0 to 3 give 0, 4 to 7 give 1 and later ones 2. A frame
// length below 1 counts as 1, which avoids dividing by zero.
int FramePlayer::frameAt(int steps) const {
    if (frames.empty()) {
        return 0;
    }
    int last = static_cast<int>(frames.size()) - 1;
    return std::clamp(steps / std::max(1, stepsPerFrame), 0, last);
}

// The step count is not copied, so a copy plays from the first picture.
std::unique_ptr<engine::Component> FramePlayer::clone() const {
    auto copy = std::make_unique<FramePlayer>();
    copy->frames = frames;
    copy->stepsPerFrame = stepsPerFrame;
    return copy;
}

void FramePlayer::show(int steps) {
    auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
    if (renderer && !frames.empty()) {
        renderer->sprite = frames[static_cast<std::size_t>(frameAt(steps))];
    }
}

void FramePlayer::start() {
    show(timer);
}

void FramePlayer::fixedUpdate() {
    ++timer;
    show(timer);
}

} // namespace skyhop

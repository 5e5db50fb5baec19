#include "frontend/tutorial_animation.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace skyhop {

bool TutorialAnimation::holdsAt(int frame) {
    return frame == 13 || frame == 22 || frame == 31 || frame == 36 || frame == LAST_FRAME;
}

void TutorialAnimation::start() {
    renderer_ = gameObject().getComponent<engine::SpriteRenderer>();
}

void TutorialAnimation::fixedUpdate() {
    if (pauseTimer != 0) {
        pauseTimer = pauseTimer + 1 == HOLD_END ? 0 : pauseTimer + 1;
        return;
    }
    int frame = timer / STEPS_PER_FRAME;
    if (renderer_ && frame >= 0 && static_cast<std::size_t>(frame) < sprites.size()) {
        renderer_->sprite = sprites[static_cast<std::size_t>(frame)];
    }
    // Any step of a holding frame starts the hold; the animation then goes on three steps later
    // (from its beginning after the last frame).
    if (holdsAt(frame)) {
        timer = frame == LAST_FRAME ? 0 : timer + STEPS_PER_FRAME;
        pauseTimer = 1;
    } else {
        ++timer;
    }
}

} // namespace skyhop

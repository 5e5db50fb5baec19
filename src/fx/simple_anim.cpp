/*
 * Cycles a sprite renderer through a list of pictures chosen by setup. In the normal mode update
 * keeps no position of its own and derives the picture from the shared controller timer, so copies
 * with equal settings show the same frame. The back-and-forth mode steps a private counter once
 * per update. Both paths end in show.
 */
#include "fx/simple_anim.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "play/game_controller.h"

namespace skyhop {

void SimpleAnim::setup(const std::string& n) {
    animName = n;
    if (n == "fan") {
        frames = fanSprites;
        frameRatio = 2;
        totalFrames = 5;
    } else if (n == "embedded_machine_1") {
        frames = embedded1Spritres;
        frameRatio = 20;
        totalFrames = 2;
    } else if (n == "embedded_machine_2") {
        frames = embedded2Spritres;
        frameRatio = 2;
        totalFrames = 12;
    } else if (n == "embedded_machine_3") {
        frames = embedded3Spritres;
        frameRatio = 2;
        totalFrames = 16;
    }
}

void SimpleAnim::start() {
    spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
}

// An index beyond the loaded pictures leaves the current sprite, so a list shorter than
// totalFrames is tolerated.
void SimpleAnim::show(int index) {
    if (spriteRenderer == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= frames.size()) {
        return;
    }
    spriteRenderer->sprite = frames[static_cast<std::size_t>(index)];
}

void SimpleAnim::update() {
    if (frameRatio <= 0 || totalFrames <= 0) {
        return;
    }
    if (!forwardBackwardFrames) {
        const int t = GameController::instance ? GameController::instance->timer : 0;
        // With frameRatio 2 and totalFrames 5, timer 13 gives 6 % 5, picture 1.
        show((t / frameRatio) % totalFrames);
        return;
    }
    show(frame / frameRatio);
    if (forward) {
        ++frame;
        if (frame >= frameRatio * totalFrames) {
            forward = false;
            frame = frameRatio * totalFrames - 1;
        }
    } else {
        --frame;
        if (frame < 0) {
            forward = true;
            frame = 0;
        }
    }
}

} // namespace skyhop

/*
 * Gives the pieces of a belt one speed and one animation phase. Start copies the first piece's
 * multiplier, and each step derives the frame from the controller's shared timer, so the pieces
 * stay in step without talking to each other.
 */
#include "elements/conveyor_platform.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "level/tile.h"
#include "play/game_controller.h"

#include <cmath>

namespace skyhop {

void ConveyorPlatform::start() {
    Platform::start();
    std::shared_ptr<Tile> first = tile ? tile->firstTileInGroup : nullptr;
    engine::GameObject* firstObject = first ? first->go.get() : nullptr;
    if (auto* firstBelt = firstObject ? firstObject->getComponent<ConveyorPlatform>() : nullptr) {
        speedMultiplier = firstBelt->speedMultiplier;
    }
    // Scales the field in place, so a second call would scale it again: 0.6 at multiplier -2
    // becomes -1.2.
    movingSpeed = speedMultiplier * movingSpeed;
}

std::size_t ConveyorPlatform::frameAt(float speedMultiplier, int t, std::size_t frames) {
    if (frames == 0) {
        return 0;
    }
    double n = static_cast<double>(frames);
    // With 8 frames and t = 5, multiplier 1 gives 3.001, frame 3; multiplier -1 gives -3.001,
    // which wraps to 4.999, frame 4.
    double v = std::fmod(static_cast<double>(speedMultiplier) * t / STEPS_PER_FRAME, n);
    if (v < 0) {
        v += n;
    }
    auto index = static_cast<std::size_t>(v);
    // A remainder a hair below zero comes back as exactly n after the addition.
    return index < frames ? index : frames - 1;
}

void ConveyorPlatform::fixedUpdate() {
    if (!sr || sprites.empty()) {
        return;
    }
    int t = GameController::instance ? GameController::instance->timer : 0;
    sr->sprite = sprites[frameAt(speedMultiplier, t, sprites.size())];
}

} // namespace skyhop

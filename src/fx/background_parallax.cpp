/*
 * Recomputes the background's place from the camera and the current chunk on every fixed step,
 * then adds a remainder that shrinks to nothing. Without a camera or a chunk it stays where it is.
 */
#include "fx/background_parallax.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "level/level_controller.h"
#include "play/game_controller.h"
#include "ui/main_camera.h"

namespace skyhop {

void BackgroundParallax::start() {
    const engine::Vec3 p = gameObject().localPosition();
    xRef = p.x;
    yRef = p.y;
}

void BackgroundParallax::fixedUpdate() {
    const engine::Camera* camera = findMainCamera(world());
    GameController* controller = GameController::instance;
    LevelController* chunk = controller ? controller->level.get() : nullptr;
    if (camera == nullptr || chunk == nullptr) {
        return;
    }
    const engine::Vec3 c = camera->gameObject().position();
    const engine::Vec3 l = chunk->gameObject().position();
    // With the chunk at 0 and xRef 100, a camera at 600 gives 100 and one at 900 gives 300.
    const engine::Vec2 place{l.x + (c.x - (l.x + xRef + CAMERA_X_OFFSET)) / SLOWDOWN + xRef,
                             l.y + (c.y - (l.y + yRef + CAMERA_Y_OFFSET)) / SLOWDOWN + yRef};
    if (chunk_ && chunk_.get() != chunk) {
        // The next chunk: stay where we were and ease over to the new place.
        const engine::Vec3 was = gameObject().position();
        // Makes this step's result equal the old position, so the change itself is invisible; a
        // remainder of 100 is 93 one step later.
        catchUp = {was.x - place.x, was.y - place.y};
    } else {
        catchUp = {catchUp.x * CATCH_UP_KEEP, catchUp.y * CATCH_UP_KEEP};
    }
    chunk_ = chunk;
    gameObject().setPosition({place.x + catchUp.x, place.y + catchUp.y, DEPTH});
}

} // namespace skyhop

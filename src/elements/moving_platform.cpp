/*
 * Moves a platform along its path, lets the rider through from below, and runs its fall. The path
 * is followed only while both fall timers are 0. Once the path reaches a rail-break cell the step
 * hands the tile group to the chunk, and fall() starts the timers that the same step then runs.
 */
#include "elements/moving_platform.h"

#include "elements/element_services.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/character.h"

#include <algorithm>

namespace skyhop {

void MovingPlatform::start() {
    EntityOnPath::start();
    speed = PATH_SPEED;
}

void MovingPlatform::jumpOn(bool spread) {
    EntityOnPath::jumpOn(spread);
    startedMoving = true;
}

void MovingPlatform::fixedUpdate() {
    if (startedMoving && fallenTimer == 0 && fallPauseTimer == 0) {
        pathStep();
    }
    if (fallenTimer >= 1 && fallPauseTimer == 0) {
        // Steps 1 to 3 of the fall drop 1.5 each; step 4 stays still and starts the pause, which
        // holds fallenTimer at 5. The drop then begins at 0.4 * 5 = 2 per step and reaches the cap
        // of 7 at step 18.
        float d = JOLT_SPEED;
        if (fallenTimer == JOLT_END) {
            d = 0;
            fallPauseTimer = 1;
        } else if (fallenTimer > JOLT_END) {
            d = DROP_ACCELERATION * static_cast<float>(fallenTimer);
        }
        engine::Vec3 p = gameObject().localPosition();
        p.y -= std::min(d, DROP_MAX);
        gameObject().setLocalPosition(p);
        ++fallenTimer;
    }
    if (fallPauseTimer >= 1) {
        fallPauseTimer = fallPauseTimer == FALL_PAUSE ? 0 : fallPauseTimer + 1;
    }

    Character* character = ElementServices::character();
    if (!character) {
        return;
    }
    float tipY = ElementServices::tipPosition(*character).y;
    canGoThrough(tipY < gameObject().position().y - PASS_BELOW ||
                 ElementServices::verticalVelocity(*character) > 0);

    // Leaving here also skips the rail check below, so a piece without cog sprites or path points
    // does not trigger the group's fall.
    if (cogSprites.empty() || pathPoints.empty() || !startedMoving) {
        return;
    }
    ++cogAnimTimer;
    if (sr) {
        sr->sprite = cogSprites[static_cast<std::size_t>((cogAnimTimer / 2) % COG_FRAMES) %
                                cogSprites.size()];
    }

    LevelController* chunk = level.get();
    if (!chunk || !tile || fallenTimer != 0) {
        return;
    }
    std::shared_ptr<Tile> cell = chunk->gridAt(static_cast<int>(xPos), static_cast<int>(yPos));
    if (cell && (cell->type & Tile::TYPE::RAIL_BREAK)) {
        chunk->movingPlatformsToFall = tile->getTilesInGroup();
    }
}

void MovingPlatform::canGoThrough(bool can) {
    // Once falling, the collider stays as fall() left it, so fall() has to switch it off directly.
    if (fallenTimer > 0 || !col) {
        return;
    }
    col->setEnabled(!can);
}

void MovingPlatform::fall(bool /*spread*/) {
    if (fallenTimer != 0) {
        return;
    }
    fallenTimer = 1;
    if (col) {
        col->setEnabled(false);
    }
    ElementServices::screenShake(4, 4);
    ElementServices::playSound("rope_break", 0.6f);
}

float MovingPlatform::riderDriftX() const {
    switch (direction) {
    case RIGHT:
        return speed;
    case LEFT:
        return -speed;
    default:
        return 0;
    }
}

} // namespace skyhop

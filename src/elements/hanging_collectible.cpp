/*
 * Animates a pickup through two phases, spinning and being taken, with collectTimer as the switch
 * between them. A touch starts the timer and grants the reward at once, while the fixed step plays
 * the remaining frames and deactivates the object.
 */
#include "elements/hanging_collectible.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "play/game_controller.h"

#include <cmath>

namespace skyhop {
namespace {

// The factory places the object on its cell's corner; the picture hangs over the next cell.
constexpr engine::Vec2 HANG{16, -16};

} // namespace

void HangingCollectible::start() {
    sr = gameObject().getComponent<engine::SpriteRenderer>();
    engine::Vec3 p = gameObject().localPosition();
    if (xT == NO_CELL || yT == NO_CELL) {
        // The cell is taken before the hanging offset is applied, which would shift it by one.
        // Rounding absorbs small float errors: 47.99 / 16 still gives 3.
        xT = static_cast<int>(std::lround(p.x / LevelController::CELL));
        yT = static_cast<int>(std::lround(p.y / LevelController::CELL));
    }
    gameObject().setLocalPosition({p.x + HANG.x, p.y + HANG.y, p.z});
}

void HangingCollectible::fixedUpdate() {
    if (collectTimer < 1) {
        int t = GameController::instance ? GameController::instance->timer : 0;
        if (sr && !sprites.empty()) {
            std::size_t frame = static_cast<std::size_t>((t / 2) % spinFrames_);
            sr->sprite = sprites[frame % sprites.size()];
        }
        return;
    }
    // Steps 1 to 17 map to frames 0 to 8, two steps each except the last.
    std::size_t frame = static_cast<std::size_t>((collectTimer - 1) / 2);
    if (sr && frame < collectSprites.size()) {
        sr->sprite = collectSprites[frame];
    }
    if (collectTimer == COLLECT_END) {
        gameObject().setActive(false);
    }
    ++collectTimer;
}

void HangingCollectible::onTriggerEnter(const engine::TriggerContact& /*contact*/) {
    collect();
}

void HangingCollectible::collect() {
    if (collectTimer != 0) {
        return;
    }
    // Set before the reward, so a second collider touching it gives nothing more.
    collectTimer = 1;
    onCollected();
}

} // namespace skyhop

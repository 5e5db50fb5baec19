/*
 * Arms the rider's next jump as a pad jump when the lifter is hit, then plays the spring animation
 * while its collider sinks and returns. A single timer runs the whole cycle, and hits during it
 * are ignored.
 */
#include "elements/lifter.h"

#include "elements/element_services.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "play/character.h"

namespace skyhop {

void Lifter::hitOnTop() {
    trigger();
}

void Lifter::trigger() {
    if (triggerTimer != 0) {
        return;
    }
    triggerTimer = 1;
    if (Character* character = ElementServices::character()) {
        character->nextJumpIsPad = true;
    }
    ElementServices::playSound("spring", 0.8f);
}

void Lifter::fixedUpdate() {
    PlatformElement::fixedUpdate();
    if (triggerTimer < 1) {
        return;
    }
    if (triggerTimer >= ANIMATION_START) {
        std::size_t frame = static_cast<std::size_t>(triggerTimer - ANIMATION_START);
        if (sr && frame < sprites.size()) {
            sr->sprite = sprites[frame];
        }
        // The collider drops one unit per step, through SINK_END inclusive.
        if (triggerTimer <= SINK_END && col) {
            engine::Vec2 offset = col->offset();
            col->setOffset({offset.x, offset.y - 1});
        }
    }
    if (triggerTimer == TRIGGER_END) {
        triggerTimer = 0;
        if (col) {
            // Restored to a fixed offset instead of being raised step by step, so repeated cycles
            // cannot drift.
            col->setOffset({0, REST_OFFSET_Y});
        }
    } else {
        ++triggerTimer;
    }
}

} // namespace skyhop

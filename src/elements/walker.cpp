/*
 * Adds depth, animation and stomping to the common element behaviour. fixedUpdate() sets the
 * speed, runs the base step and then reacts to a changed direction before choosing a picture.
 * hitOnTop() starts stompTimer, which halts the walk until updateAnimation() has played the stomp
 * and restarts walkTimer.
 */
#include "elements/walker.h"

#include "elements/element_services.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "play/character.h"
#include "play/game_controller.h"
#include "services/achievements.h"

namespace skyhop {
namespace {

// Wraps frames past the end of the list; an empty list or a negative frame gives no sprite.
const engine::Sprite* frameOf(const std::vector<const engine::Sprite*>& sprites, int frame) {
    if (sprites.empty() || frame < 0) {
        return nullptr;
    }
    return sprites[static_cast<std::size_t>(frame) % sprites.size()];
}

} // namespace

void Walker::start() {
    PlatformElement::start();
    GameController* controller = GameController::instance;
    LevelController* chunk =
        controller && controller->level ? controller->level.get() : level.get();
    if (!chunk) {
        return;
    }
    engine::Vec3 p = gameObject().localPosition();
    // The chunk's counter cycles through DEPTHS values, so walkers started one after another get
    // different depth shifts. The base start has to run first, as it sets the parent this local
    // position relates to.
    p.z -= DEPTH_STEP * static_cast<float>(chunk->WalkerSortingDepth);
    gameObject().setLocalPosition(p);
    chunk->WalkerSortingDepth = (chunk->WalkerSortingDepth + 1) % DEPTHS;
}

void Walker::fixedUpdate() {
    // Set before the base step, which uses it to walk, so a stomped walker stands still.
    speed = stompTimer != 0 ? 0 : WALK_SPEED;
    PlatformElement::fixedUpdate();
    // Compared after the base step, because walk() may just have flipped movingLeft. Clearing
    // walkTimer lets the turn picture show.
    float facing = movingLeft ? 1.0f : -1.0f;
    engine::Vec2 s = gameObject().localScale();
    if (s.x != facing) {
        gameObject().setLocalScale({facing, s.y});
        walkTimer = 0;
        turnTimer = 1;
    }
    updateAnimation();
    if (type == WALKER_JUMP_ON && col) {
        Character* character = ElementServices::character();
        col->setEnabled(!(character && character->stomping));
    }
}

void Walker::updateAnimation() {
    if (!sr) {
        return;
    }
    if (falling) {
        sr->sprite = fallSprite;
        return;
    }
    // Walking is tested first, then turning, then the stomp. A state therefore shows only when the
    // timers ahead of it are 0.
    if (walkTimer >= 1) {
        sr->sprite = frameOf(walkSprites, (walkTimer / 2) % WALK_FRAMES);
        ++walkTimer;
    } else if (turnTimer > 0) {
        sr->sprite = frameOf(turnSprites, 0);
        if (turnTimer == TURN_STEPS) {
            walkTimer = 1;
            turnTimer = 0;
        } else {
            ++turnTimer;
        }
    } else if (stompTimer >= 1) {
        if (stompTimer <= STOMP_SHOWN) {
            sr->sprite = frameOf(stompSprites, stompTimer / 2);
            if (stompTimer <= STOMP_SINK) {
                if (col) {
                    col->setOffset({COLLIDER_X, 0});
                }
                if (Character* character = ElementServices::character()) {
                    // Lowers the character's tip along with the collider, by SINK_STEP for each
                    // step up to STOMP_SINK.
                    character->tipLockedPosition.y -= SINK_STEP;
                }
            }
            if (stompTimer == STOMP_RAISE && col) {
                col->setOffset({COLLIDER_X, COLLIDER_LIFT});
            }
        }
        if (stompTimer == STOMP_END) {
            stompTimer = 0;
            walkTimer = 1;
        } else {
            ++stompTimer;
        }
    }
}

float Walker::getYTop() const {
    if (!col) {
        return gameObject().position().y;
    }
    // At the normal offset of COLLIDER_LIFT this is position plus height; with the offset at 0
    // during a stomp the top is lower by COLLIDER_LIFT.
    return gameObject().position().y + col->size().y + col->offset().y - COLLIDER_LIFT;
}

void Walker::hitOnTop() {
    Character* character = ElementServices::character();
    if (type != WALKER_JUMP_ON || (character && character->stomping)) {
        return;
    }
    // Contacts in the first STOMP_GUARD steps are ignored; a later one starts the stomp anew.
    if (stompTimer >= 1 && stompTimer <= STOMP_GUARD) {
        return;
    }
    ElementServices::playSound("walker_stomp", 1);
    stompTimer = 1;
    // Both must be 0, or updateAnimation() would not reach its stomp branch.
    walkTimer = 0;
    turnTimer = 0;
    if (character) {
        character->stomping = true;
        engine::Vec3 p = gameObject().position();
        gameObject().setPosition({p.x, p.y, character->gameObject().position().z});
    }
    GameController* controller = GameController::instance;
    // hasBeenStomped makes a walker count once, however often it is hit. Once the total reaches
    // the threshold, each newly counted walker reports the achievement again.
    if (ElementServices::endlessPlay() && !hasBeenStomped && controller) {
        ++controller->totalWalkersStomped;
        if (controller->totalWalkersStomped >= STOMPS_FOR_ACHIEVEMENT) {
            Achievements::report(Achievements::SKYHOP_STOMP_100_ENEMIES);
        }
        hasBeenStomped = true;
    }
}

void Walker::resetPosition() {
    // Only starts a fall; the new resting place is found by the probe on landing.
    fall();
}

} // namespace skyhop

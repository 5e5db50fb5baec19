/*
 * Animates a figure standing on a platform and handles its being stomped. Each fixed step shows a
 * dead, idle or cheering frame, then checks whether the platform has been jumped on, which starts
 * the cheer. The dead flag set by the stomp outranks the other two states and keeps the stomp from
 * running twice.
 */
#include "elements/character_prop.h"

#include "elements/element_services.h"
#include "elements/platform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "level/tile.h"
#include "play/character.h"
#include "services/achievements.h"

namespace skyhop {
namespace {

// Each frame lasts two steps and the list wraps round: with 4 sprites, timer 9 gives 9 / 2 = 4,
// then 4 % 4 = 0.
const engine::Sprite* frameOf(const std::vector<const engine::Sprite*>& sprites, int timer) {
    if (sprites.empty()) {
        return nullptr;
    }
    return sprites[static_cast<std::size_t>(timer / 2) % sprites.size()];
}

} // namespace

void CharacterProp::fixedUpdate() {
    PlatformElement::fixedUpdate();
    if (sr) {
        if (dead) {
            sr->sprite = deathSprite;
        } else if (victoryTimer < 1) {
            sr->sprite = frameOf(idleSprites, idleTimer);
            ++idleTimer;
        } else {
            sr->sprite = frameOf(victorySprites, victoryTimer);
            ++victoryTimer;
        }
    }
    // The bounce is read from the first piece of the platform's group, not from the piece
    // underfoot. Any missing link leaves ground null and the figure idling.
    const Tile* first = startTile ? startTile->firstTileInGroup.get() : nullptr;
    engine::GameObject* firstObject = first ? first->go.get() : nullptr;
    auto* ground = firstObject ? firstObject->getComponent<Platform>() : nullptr;
    // The zero test lets the cheer start only once. The frame was already chosen above, so
    // cheering shows from the next step.
    if (ground && ground->hasBeenJumpedOn && !victorySprites.empty() && victoryTimer == 0) {
        victoryTimer = 1;
        Character* character = ElementServices::character();
        if (character && character->gameObject().position().x > gameObject().position().x) {
            engine::Vec2 s = gameObject().localScale();
            gameObject().setLocalScale({-1, s.y});
        }
    }
}

void CharacterProp::hitOnTop() {
    if (dead) {
        return;
    }
    dead = true;
    fall();
    ElementServices::playSound("stomp_friend", 1);
    engine::Vec3 p = gameObject().position();
    Character* character = ElementServices::character();
    if (character) {
        character->createPopAnim({p.x, p.y + POP_HEIGHT, p.z});
    }
    // The id is 1-based and the pool index 0-based, so id 1 throws piece 0; the pool may also give
    // back nothing.
    if (id > 0) {
        engine::GameObject* piece = ElementServices::addParticle(
            ElementServices::Pool::CHARACTER_PROP, id - 1, {p.x, p.y + PIECE_HEIGHT, p.z});
        auto* body = piece ? piece->getComponent<engine::RigidBody>() : nullptr;
        if (body) {
            body->setVelocity({world().random().F(-40, 40), world().random().F(100, 200)});
        }
    }
    if (character) {
        character->finish();
    }
    Achievements::report(isLeft ? Achievements::SKYHOP_STOMP_YOUR_FRIEND_LEFT
                                : Achievements::SKYHOP_STOMP_YOUR_FRIEND_RIGHT);
}

} // namespace skyhop

/*
 * Flies or hovers an enemy until it touches the rider, then plays its explosion. While it is
 * alive, each fixed step lets the path code move it and then overwrites the height, so only
 * horizontal travel remains. One timer drives both the animation and the bob; a second one, once
 * started, replaces flight with the explosion frames. The path has to be in place before start,
 * which decides between flying and hovering.
 */
#include "elements/flying_enemy.h"

#include "elements/element_services.h"
#include "engine/core/contact.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/character.h"

#include <cmath>

namespace skyhop {
namespace {

const engine::Sprite* frameOf(const std::vector<const engine::Sprite*>& sprites, int frame) {
    if (sprites.empty() || frame < 0) {
        return nullptr;
    }
    // Wraps around, so a list shorter than the animation repeats instead of being read past its
    // end.
    return sprites[static_cast<std::size_t>(frame) % sprites.size()];
}

// Whether the object is the rider or one of its parts.
bool isRider(const engine::GameObject* object, const Character& character) {
    // Climbs through the parents, so a collider on a child object of the rider counts as well.
    for (const engine::GameObject* o = object; o; o = o->parent()) {
        if (o == &character.gameObject()) {
            return true;
        }
    }
    return false;
}

} // namespace

void FlyingEnemy::start() {
    EntityOnPath::start();
    speed = FLIGHT_SPEED;
    startPosY = gameObject().position().y;
    if (pathPoints.empty()) {
        isIdle = true;
        if (tile && tile->gridX % 2 == 0) {
            // The bob repeats about every 100 steps (2π times 16), so a lead of 50 puts even
            // columns at the bottom while odd ones are at the top.
            timer = EVEN_COLUMN_PHASE;
        }
    }
    if (ElementServices::endlessPlay()) {
        registerOverPlatform();
    }
}

void FlyingEnemy::registerOverPlatform() {
    LevelController* chunk = level.get();
    if (!chunk) {
        return;
    }
    engine::Vec3 local = gameObject().localPosition();
    int column = static_cast<int>(local.x / LevelController::CELL);
    // The search begins two rows down. From row 15 it checks rows 13 to 4.
    int row = static_cast<int>(local.y / LevelController::CELL) - 2;
    for (int k = 0; k < PLATFORM_SEARCH; ++k) {
        std::shared_ptr<Tile> cell = chunk->gridAt(column, row - k);
        if (!cell) {
            continue;
        }
        const Tile* first = cell->firstTileInGroup.get();
        engine::GameObject* firstObject = first ? first->go.get() : nullptr;
        if (auto* platform = firstObject ? firstObject->getComponent<Platform>() : nullptr) {
            platform->flyingEnemyOnIt = this;
        }
        // The first filled cell ends the search, even when its group has no platform to register
        // with.
        return;
    }
}

void FlyingEnemy::fixedUpdate() {
    if (explodeTimer < 1) {
        pathStep();
        engine::Vec2 scale = gameObject().localScale();
        // The unflipped picture is used for leftward flight. UP and DOWN leave the facing as it
        // was.
        if (direction == LEFT) {
            gameObject().setLocalScale({1, scale.y});
        } else if (direction == RIGHT) {
            gameObject().setLocalScale({-1, scale.y});
        }
        float bob = 0;
        if (isIdle) {
            if (sr) {
                sr->sprite = frameOf(idleSprites, timer % FRAMES);
            }
            bob = BOB_HEIGHT * std::cos(static_cast<float>(timer) / BOB_PERIOD);
        } else if (sr) {
            sr->sprite = frameOf(flyingSprites, timer % FRAMES);
        }
        engine::Vec3 p = gameObject().position();
        // This discards the vertical part of the path step. A path point therefore counts as
        // reached only if it lies within 0.14 cells of the flight height.
        gameObject().setPosition({p.x, startPosY + bob, p.z});
        ++timer;
        return;
    }
    if (explodeTimer <= EXPLODE_LAST) {
        if (sr) {
            sr->sprite = frameOf(explodeSprites, explodeTimer / 2);
        }
        if (explodeTimer == EXPLODE_LAST && sr) {
            sr->visible = false;
        }
        ++explodeTimer;
    }
}

void FlyingEnemy::onContactBegin(const engine::Contact& contact) {
    Character* character = ElementServices::character();
    if (!character || !isRider(world().get(contact.other), *character)) {
        return;
    }
    // Set before die(), so that it already holds this hit when the death begins. Without contact
    // points the enemy's own position stands in.
    character->deathImpact =
        contact.pointCount > 0 ? contact.points[0] : gameObject().position().xy();
    character->die(Character::HIT_BY_ENEMY);
    explode();
}

void FlyingEnemy::explode() {
    if (explodeTimer != 0) {
        return;
    }
    explodeTimer = 1;
    // With the circle off, it causes no further contacts while the explosion plays.
    if (auto* circle = gameObject().getComponent<engine::CircleCollider>()) {
        circle->setEnabled(false);
    }
    engine::Vec3 p = gameObject().position();
    for (int kind = 0; kind < EXPLOSION_PIECES; ++kind) {
        engine::GameObject* piece =
            ElementServices::addParticle(ElementServices::Pool::FLYER_EXPLODE, kind, p);
        // A piece the pool cannot supply is left out; the others still fly.
        if (!piece) {
            continue;
        }
        if (auto* body = piece->getComponent<engine::RigidBody>()) {
            body->setVelocity({world().random().F(-80, 80), world().random().F(40, 130)});
        }
    }
    ElementServices::playSound("flying_explode", 1);
}

} // namespace skyhop

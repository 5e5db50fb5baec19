/*
 * Lets crates, springs and walkers ride platforms, fall and land again. start() places the element
 * and calls attachToPlatform(), which finds ground in the chunk's grid and makes the element a
 * child of the group's platform. From then on fixedUpdate() either falls and probes for ground, or
 * applies the conveyor, the walk and the checks that lead to fall(). The falling flag picks the
 * branch, while startTile gives the group whose edges are measured.
 */
#include "elements/platform_element.h"

#include "elements/conveyor_platform.h"
#include "elements/crumble_platform.h"
#include "elements/element_generator.h"
#include "elements/element_services.h"
#include "elements/platform.h"
#include "elements/walker.h"
#include "engine/core/contact.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/character.h"
#include "play/game_controller.h"

#include <algorithm>

namespace skyhop {
namespace {

constexpr float CELL = LevelController::CELL;
// Steps of the fixed loop per second: a connection's cells become a generator period.
constexpr float STEPS_PER_SECOND = 60;
// An element left of its chunk by more than this stands on no cell.
constexpr float GRID_LEFT_MARGIN = -15;

// The contact may be with a child of the character, so the search climbs the parents. A null
// object gives false.
bool isRider(const engine::GameObject* object, const Character& character) {
    for (const engine::GameObject* o = object; o; o = o->parent()) {
        if (o == &character.gameObject()) {
            return true;
        }
    }
    return false;
}

// The platform of the group a tile belongs to, when it has one.
Platform* groupPlatform(const std::shared_ptr<Tile>& tile) {
    const Tile* first = tile ? tile->firstTileInGroup.get() : nullptr;
    engine::GameObject* object = first ? first->go.get() : nullptr;
    return object ? object->getComponent<Platform>() : nullptr;
}

} // namespace

// Facing right sets the x scale to exactly -1, replacing its old value; facing left leaves the
// scale as it is.
void PlatformElement::setStartDirection(bool left) {
    movingLeft = left;
    if (!left) {
        engine::Vec2 s = gameObject().localScale();
        gameObject().setLocalScale({-1, s.y});
    }
}

// Reads the chunk, type, direction and local position, so these have to be set first. A frequency
// of 2.5 becomes 150 steps, and fractions of a step are cut off.
void PlatformElement::createGenerator(float frequency) {
    gameObject().setActive(false);
    engine::GameObject* object = world().create("element generator");
    auto* generator = object->addComponent<ElementGenerator>();
    engine::Vec3 local = gameObject().localPosition();
    generator->init(level.get(), type, static_cast<int>(local.x / CELL),
                    static_cast<int>(local.y / CELL), !movingLeft,
                    static_cast<int>(frequency * STEPS_PER_SECOND));
}

void PlatformElement::start() {
    sr = gameObject().getComponent<engine::SpriteRenderer>();
    col = gameObject().getComponent<engine::BoxCollider>();
    if (type == CRATE || type == LIFTER) {
        speed = 0;
    }
    engine::GameObject* probe = world().create("ground", &gameObject());
    probe->setLocalPosition({0, -PROBE_DROP, 0});
    groundObj = probe;
    width = col ? col->size().x : 0;
    engine::Vec3 p = gameObject().localPosition();
    // The shift needs width, so it comes after the collider has been read. Only an element facing
    // left is moved, by half its width.
    if (movingLeft) {
        p.x += width / 2;
    }
    p.y -= CELL;
    gameObject().setLocalPosition(p);
    attachToPlatform(false);
}

void PlatformElement::attachToPlatform(bool screenShake) {
    LevelController* chunk = level.get();
    if (!chunk) {
        return;
    }
    engine::Vec3 own = gameObject().position();
    engine::Vec3 origin = chunk->gameObject().position();
    float lx = own.x - origin.x;
    float ly = own.y - origin.y;
    // The cast cuts toward zero, so a position slightly left of the chunk still gives column 0;
    // the margin check below decides how far left is accepted.
    int c = static_cast<int>(lx / CELL);
    int r = static_cast<int>(ly / CELL);
    std::shared_ptr<Tile> ground;
    // Looks at the element's own row first, then the three below it: from row 5 it tries 5, 4, 3
    // and 2. Rows outside the grid are skipped rather than ending the search, since a lower one
    // may still be inside.
    for (int k = 0; k < GROUND_SEARCH; ++k) {
        int row = r - k;
        if (lx < GRID_LEFT_MARGIN || c >= chunk->WIDTH || row < 0 || row >= chunk->HEIGHT) {
            continue;
        }
        startTile = chunk->gridAt(c, row);
        // Elements, flying enemies and marks without a group are no ground.
        if (startTile && startTile->type != Tile::TYPE::PLATFORM_ELEMENT &&
            groupPlatform(startTile)) {
            ground = startTile;
            break;
        }
    }
    // With no ground found falling keeps its value, so an element in the air goes on falling and
    // can try again at its next probe hit.
    if (!ground) {
        return;
    }
    // A walker does not settle on the finish. It returns before falling is cleared, and dead makes
    // fixedUpdate() skip the probe, so it drops on past the platform.
    if (ground->type == Tile::TYPE::FINISH && isWalker()) {
        dead = true;
        return;
    }
    // Not null here, because the search accepted only a tile whose group has a platform.
    Platform* under = groupPlatform(ground);
    platform = under;
    falling = false;
    platformLength = CELL * static_cast<float>(ground->groupWidth);
    gameObject().setParent(&under->gameObject(), true);
    if (auto* walker = dynamic_cast<Walker*>(this)) {
        under->walkerOnIt = walker;
    }
    // Read again after the change of parent, since the local position is now relative to the
    // platform. Height 0 puts the feet at the origin of the group's first piece.
    engine::Vec3 p = gameObject().localPosition();
    p.y = 0;
    gameObject().setLocalPosition(p);
    if (screenShake) {
        ElementServices::screenShake(3, 3);
    }
}

void PlatformElement::fixedUpdate() {
    if (falling) {
        engine::Vec3 p = gameObject().localPosition();
        // Moves first and accelerates afterwards, so the first step drops 2, the next 2.1, and the
        // cap of 8 is reached after about 60 steps.
        p.y -= fallingSpeed;
        gameObject().setLocalPosition(p);
        fallingSpeed = std::min(fallingSpeed + FALL_ACCELERATION, MAX_FALL_SPEED);
        if (dead) {
            return;
        }
        engine::GameObject* probe = groundObj.get();
        auto* physics = world().service<engine::PhysicsWorld>();
        if (probe && physics &&
            !physics->overlapCircle(probe->position().xy(), PROBE_RADIUS, groundCollisionMask)
                 .empty()) {
            attachToPlatform(true);
        }
        return;
    }

    const Tile* first = startTile ? startTile->firstTileInGroup.get() : nullptr;
    engine::GameObject* firstObject = first ? first->go.get() : nullptr;
    auto* crumble = firstObject ? firstObject->getComponent<CrumblePlatform>() : nullptr;
    // fall() does not end the step. It clears platform, so no conveyor is found below, and
    // checkFalling() returns early because falling is set.
    if (crumble && crumble->disappearTimer > 0) {
        fall();
    }

    auto* conveyor = dynamic_cast<ConveyorPlatform*>(platform.get());
    if (conveyor) {
        engine::Vec3 p = gameObject().localPosition();
        p.x += conveyor->movingSpeed;
        gameObject().setLocalPosition(p);
    }
    // walk() uses the first tile and its object without checking them, so this condition has to
    // stay in front of it.
    if (isWalker() && firstObject) {
        walk(conveyor != nullptr);
    }
    checkFalling();
    if (!isWalker()) {
        landingCollider();
    }
}

// Turns one cell before either end. On a group five cells wide starting at f, a walker turns right
// below f + 1 cell and left above f + 4 cells. On a conveyor it does not turn, so it can be
// carried or walk off the end.
void PlatformElement::walk(bool onConveyor) {
    const Tile* first = startTile->firstTileInGroup.get();
    float f = first->go->position().x;
    engine::Vec3 p = gameObject().localPosition();
    if (movingLeft) {
        p.x -= speed;
        gameObject().setLocalPosition(p);
        if (f > gameObject().position().x - CELL && !onConveyor) {
            movingLeft = false;
        }
    } else {
        p.x += speed;
        gameObject().setLocalPosition(p);
        if (gameObject().position().x + CELL > f + platformLength && !onConveyor) {
            movingLeft = true;
        }
    }
}

void PlatformElement::checkFalling() {
    const Tile* first = startTile ? startTile->firstTileInGroup.get() : nullptr;
    engine::GameObject* firstObject = first ? first->go.get() : nullptr;
    if (!firstObject || falling) {
        return;
    }
    float f = firstObject->position().x;
    float x = gameObject().position().x;
    // The two sides have different limits. With f = 0, width 20 and length 100, the element drops
    // below x = -20 or above x = 110.
    if (x < f - width || x > f + platformLength + width / 2) {
        fall();
    }
}

// The rider passes through crates, springs and friends from below and while rising.
void PlatformElement::landingCollider() {
    Character* character = ElementServices::character();
    if (!col || !character) {
        return;
    }
    bool fromAbove = ElementServices::tipPosition(*character).y >= getYTop() - TOP_MARGIN &&
                     ElementServices::verticalVelocity(*character) <= 0;
    // While falling the collider stays enabled wherever the rider is.
    col->setEnabled(fromAbove || falling);
}

// The early return keeps a second call from resetting the speed of a fall under way. The new
// parent is the controller's current level, or the element's own chunk if there is none. startTile
// is kept until the next grid search overwrites it.
void PlatformElement::fall() {
    if (falling) {
        return;
    }
    GameController* controller = GameController::instance;
    LevelController* current = controller ? controller->level.get() : nullptr;
    if (!current) {
        current = level.get();
    }
    gameObject().setParent(current ? &current->gameObject() : nullptr, true);
    platform.reset();
    falling = true;
    fallingSpeed = START_FALL_SPEED;
}

void PlatformElement::hitOnTop() {}

float PlatformElement::getYTop() const {
    return gameObject().position().y + (col ? col->size().y : 0);
}

void PlatformElement::onContactBegin(const engine::Contact& contact) {
    Character* character = ElementServices::character();
    if (!character || !isRider(world().get(contact.other), *character)) {
        return;
    }
    // The top hit is handled before the deadly check, so a deadly walker kills on contact from
    // above as well as from the side.
    if (ElementServices::tipPosition(*character).y > getYTop() - TOP_MARGIN) {
        hitOnTop();
    }
    if (type == WALKER_DEADLY) {
        // Set before die(), so the impact point is in place when the death is handled. Without
        // contact points the element's own position stands in.
        character->deathImpact =
            contact.pointCount > 0 ? contact.points[0] : gameObject().position().xy();
        character->die(Character::HIT_BY_ENEMY);
    }
}

LandingElement::Kind PlatformElement::elementKind() const {
    switch (type) {
    case CRATE:
        return Kind::CRATE;
    case WALKER_DEADLY:
        return Kind::WALKER_DEADLY;
    case LIFTER:
        return Kind::LIFTER;
    case WALKER_JUMP_ON:
    default:
        return Kind::WALKER_JUMP_ON;
    }
}

Platform* PlatformElement::standingPlatform() const {
    return platform.get();
}

bool PlatformElement::hasCloudBehaviour() const {
    // Decided by exclusion: crates and springs give true, and so would a new TYPE value.
    return type != WALKER_JUMP_ON && type != WALKER_DEADLY;
}

} // namespace skyhop

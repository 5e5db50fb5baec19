/*
 * Walks the object trees under the given roots and turns what lies near a point into boxes for the
 * flight model. visit looks for one kind of component on an object, lets the matching helper fill
 * a box, and keeps that box if the helper accepts it and near finds it in range. The helpers read
 * timers, directions and speeds as they stand and write them as velocities, margins and the effect
 * of the next take-off. No state is kept between calls, so a result describes only the moment of
 * the scan.
 */
#include "play/autoplay_scan.h"

#include "elements/crumble_platform.h"
#include "elements/element_services.h"
#include "elements/falling_platform.h"
#include "elements/flying_enemy.h"
#include "elements/moving_platform.h"
#include "elements/platform.h"
#include "elements/platform_element.h"
#include "elements/steam_generator.h"
#include "elements/walker.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/character.h"

#include <algorithm>

namespace skyhop {
namespace {

using Box = AutoplayFlight::Box;
using Kind = AutoplayFlight::Kind;

constexpr float CELL = LevelController::CELL;
constexpr float WALKER_CLEARANCE = 6;
constexpr float ENEMY_CLEARANCE = 6;

// Adds the collider's offset and size to the position as they are, with no rotation or scale. A
// size of 32 by 8 at x 100 without offset spans 84 to 116. landTop starts as the collider's top;
// callers that land on another height overwrite it afterwards.
Box boxOf(const engine::GameObject& object, const engine::BoxCollider& col) {
    engine::Vec2 c = object.position().xy() + col.offset();
    engine::Vec2 half = col.size() * 0.5f;
    Box box;
    box.left = c.x - half.x;
    box.right = c.x + half.x;
    box.bottom = c.y - half.y;
    box.top = c.y + half.y;
    box.landTop = box.top;
    return box;
}

// How far a falling piece sinks after a bounce on a group of this index: two units a step, less
// a recoil of one unit a step in its last three steps.
float sinkOf(int group) {
    // The easy time needs both endless play and a group up to and including EASY_GROUPS. With 20
    // steps, for example, the result is 2 * 16 - 3 = 29 units.
    int steps = ElementServices::endlessPlay() && group <= FallingPlatform::EASY_GROUPS
                    ? FallingPlatform::EASY_COLLAPSING_TIME
                    : FallingPlatform::NORMAL_COLLAPSING_TIME;
    return 2.0f * static_cast<float>(steps - 4) - 3.0f;
}

// Gives -1 when the platform, its tile or the tile's group is absent, so callers can pass null.
int groupOf(const Platform* platform) {
    if (!platform || !platform->tile || !platform->tile->firstTileInGroup) {
        return -1;
    }
    return platform->tile->firstTileInGroup->indexTileGroup;
}

// The platform piece's own rules: landed on within 4 units of its top, carried when it moves,
// gone once it has crumbled or dropped, and about to go when the coming take-off breaks it.
bool platformBox(const engine::GameObject& object, const Platform& platform, int currentGroup,
                 Box& box) {
    if (!platform.col || !platform.col->enabled() || !platform.tile ||
        platform.tile->type == Tile::TYPE::UNDEFINED) {
        return false;
    }
    box = boxOf(object, *platform.col);
    // The landing height is the object's own y, which replaces the collider top set by boxOf.
    box.landTop = object.position().y;
    box.margin = Character::PLATFORM_MARGIN;
    box.group = groupOf(&platform);
    // The second test matters because -1 means no group on both sides: without it, a rider on no
    // group would match ungrouped pieces.
    bool current = box.group == currentGroup && currentGroup >= 0;
    if (const auto* crumble = dynamic_cast<const CrumblePlatform*>(&platform)) {
        if (crumble->disappearTimer > 0) {
            return false;
        }
        box.goneAfterLaunch = current && crumble->jumps >= CrumblePlatform::CRACKS;
    }
    if (const auto* falling = dynamic_cast<const FallingPlatform*>(&platform)) {
        if (falling->fallenTimer > 0) {
            return false;
        }
        // A maxFallingDist of -1 means no set distance, and isTooLow decides instead.
        bool drops = falling->maxFallingDist != -1 ? falling->distCovered >= falling->maxFallingDist
                                                   : falling->isTooLow();
        // A piece of the current group is either gone after the launch or sinks, not both. One
        // whose collapsingTimer is still running counts as sinking even if it has covered its
        // distance.
        box.goneAfterLaunch = current && drops && falling->collapsingTimer == 0;
        if (current && !box.goneAfterLaunch) {
            box.sinkAfterLaunch = sinkOf(currentGroup);
        }
    }
    if (const auto* moving = dynamic_cast<const MovingPlatform*>(&platform)) {
        if (moving->fallenTimer > 0) {
            return false;
        }
        // These replace the kind and margin given above, so this block has to come after the
        // general settings.
        box.kind = Kind::FROM_ABOVE;
        box.margin = MovingPlatform::PASS_BELOW;
        // Until the platform has started, the box keeps its initial velocity. UP lowers y and DOWN
        // raises it, although a box's top has the larger y; enemyBox uses the same signs.
        if (moving->startedMoving) {
            switch (moving->direction) {
            case EntityOnPath::LEFT:
                box.velocity = {-moving->speed, 0};
                break;
            case EntityOnPath::RIGHT:
                box.velocity = {moving->speed, 0};
                break;
            case EntityOnPath::UP:
                box.velocity = {0, -moving->speed};
                break;
            case EntityOnPath::DOWN:
                box.velocity = {0, moving->speed};
                break;
            }
        }
    }
    return true;
}

// A walker paces its group and turns about a cell before either end; a stomped one stands.
void walkerMotion(const engine::GameObject& object, const Walker& walker, Box& box) {
    // Returning here leaves the velocity and both turning points as the box was created.
    if (walker.stompTimer != 0 || walker.falling || !walker.startTile ||
        !walker.startTile->firstTileInGroup || !walker.startTile->firstTileInGroup->go) {
        return;
    }
    float first = walker.startTile->firstTileInGroup->go->position().x;
    // The turning points are known for the object, but the box is followed by its centre, so both
    // are shifted by the distance between them. With the first tile at 100, a length of 64, a CELL
    // of 16 and a centre 3 to the right, the turns lie at 119 and 151.
    float toCentre = (box.left + box.right) / 2 - object.position().x;
    box.velocity = {walker.movingLeft ? -walker.speed : walker.speed, 0};
    box.turnLeft = first + CELL + toCentre;
    box.turnRight = first + walker.platformLength - CELL + toCentre;
}

bool elementBox(const engine::GameObject& object, const PlatformElement& element, Box& box) {
    if (!element.col || element.dead) {
        return false;
    }
    box = boxOf(object, *element.col);
    box.landTop = element.getYTop();
    box.margin = Character::ELEMENT_MARGIN;
    box.group = groupOf(element.platform.get());
    const auto* walker = dynamic_cast<const Walker*>(&element);
    // Having no platform makes an element deadly whatever its type, so this test comes before the
    // walker one. The remaining non-walkers can be landed on from above.
    if (!element.platform || element.type == PlatformElement::WALKER_DEADLY) {
        box.kind = Kind::DEADLY;
    } else if (walker) {
        box.avoid = true;
    } else {
        box.kind = Kind::FROM_ABOVE;
        box.margin = PlatformElement::TOP_MARGIN;
    }
    if (walker) {
        // A walker's box flips with its facing and its turns pause it: keep clear of it.
        box.left -= WALKER_CLEARANCE;
        box.right += WALKER_CLEARANCE;
        if (walker->type == PlatformElement::WALKER_JUMP_ON && !element.col->enabled()) {
            return false;
        }
        // Called after the widening, which is equal on both sides and so leaves the centre that
        // walkerMotion measures unchanged.
        walkerMotion(object, *walker, box);
    } else if (element.falling) {
        // Only non-walkers get here. The fall is taken at full speed from its first step.
        box.velocity = {0, -PlatformElement::MAX_FALL_SPEED};
    }
    return true;
}

bool enemyBox(const engine::GameObject& object, const FlyingEnemy& enemy, Box& box) {
    const auto* circle = object.getComponent<engine::CircleCollider>();
    if (!circle || !circle->enabled() || enemy.explodeTimer != 0) {
        return false;
    }
    engine::Vec2 c = object.position().xy() + circle->offset();
    // Its bobbing and the turns at the ends of its path are not followed: keep clear of it.
    float r = circle->radius() + ENEMY_CLEARANCE;
    // The circle becomes the square around it: a radius of 10 plus the clearance gives a
    // half-width of 16.
    box.left = c.x - r;
    box.right = c.x + r;
    box.bottom = c.y - r;
    box.top = c.y + r;
    box.landTop = box.top;
    box.kind = Kind::DEADLY;
    switch (enemy.direction) {
    case EntityOnPath::LEFT:
        box.velocity = {-enemy.speed, 0};
        break;
    case EntityOnPath::RIGHT:
        box.velocity = {enemy.speed, 0};
        break;
    case EntityOnPath::UP:
        box.velocity = {0, -enemy.speed};
        break;
    case EntityOnPath::DOWN:
        box.velocity = {0, enemy.speed};
        break;
    }
    return true;
}

// Overlap is enough; the box need not lie wholly inside. Around x 1000 it must end beyond 800 and
// begin before 1480. Velocity plays no part.
bool near(const Box& box, engine::Vec2 around) {
    return box.right > around.x - AutoplayScan::BEHIND &&
           box.left < around.x + AutoplayScan::AHEAD &&
           box.top > around.y - AutoplayScan::VERTICAL &&
           box.bottom < around.y + AutoplayScan::VERTICAL;
}

} // namespace

std::vector<AutoplayFlight::Box> AutoplayScan::scan(engine::World& world,
                                                    const std::vector<engine::GameObject*>& roots,
                                                    engine::Vec2 around, int currentGroup) {
    std::vector<Box> boxes;
    for (const engine::GameObject* root : roots) {
        if (root) {
            visit(world, *root, around, currentGroup, boxes);
        }
    }
    return boxes;
}

void AutoplayScan::visit(engine::World& world, const engine::GameObject& object,
                         engine::Vec2 around, int currentGroup, std::vector<Box>& boxes) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeInHierarchy()) {
        return;
    }
    Box box;
    bool found = false;
    // The first component found decides, so an object carrying two of these kinds yields one box,
    // by this order.
    if (const auto* enemy = object.getComponent<FlyingEnemy>()) {
        found = enemyBox(object, *enemy, box);
    } else if (const auto* platform = object.getComponent<Platform>()) {
        found = platformBox(object, *platform, currentGroup, box);
    } else if (const auto* element = object.getComponent<PlatformElement>()) {
        found = elementBox(object, *element, box);
    } else if (const auto* steam = object.getComponent<SteamGenerator>()) {
        if (steam->col) {
            box = boxOf(object, *steam->col);
            box.kind = Kind::DEADLY;
            found = true;
        }
    }
    if (found && near(box, around)) {
        boxes.push_back(box);
    }
    // Children are visited even when the parent gave no box or was out of range, since they are
    // judged by their own positions.
    for (engine::ObjectId id : object.children()) {
        if (const engine::GameObject* child = world.get(id)) {
            visit(world, *child, around, currentGroup, boxes);
        }
    }
}

} // namespace skyhop

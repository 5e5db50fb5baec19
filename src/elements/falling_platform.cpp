/*
 * Runs the sinking, dropping and rebuilding of a rope-hung piece, and creates its ropes. A bounce
 * only starts a timer; the fixed step then moves the piece, with the drop taking precedence over
 * the sink. The distance sunk so far is kept between bounces and decides whether the next one
 * breaks the ropes. Long ropes are also recorded in a list shared by all pieces, so that they can
 * be faded together.
 */
#include "elements/falling_platform.h"

#include "elements/element_services.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/ui_sorting_layer.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/character.h"
#include "play/game_controller.h"

#include <algorithm>

namespace skyhop {
namespace {

// Rope sprites sit just behind their piece.
constexpr float ROPE_DEPTH = 0.2f;
constexpr float ROPE_HEIGHT = 64;
constexpr float MIDDLE_ROPE_HEIGHT = 32;
constexpr int RAILING_ORDER = 2;

void moveDown(engine::GameObject& object, float dy) {
    engine::Vec3 p = object.localPosition();
    p.y -= dy;
    object.setLocalPosition(p);
}

} // namespace

std::vector<engine::ObjectRef> FallingPlatform::railings;

void FallingPlatform::start() {
    Platform::start();
    yStart = gameObject().localPosition().y;
    const Tile* first = tile ? tile->firstTileInGroup.get() : nullptr;
    engine::GameObject* firstObject = first ? first->go.get() : nullptr;
    // The first piece in the group holds the limit; a piece that cannot reach it keeps its own
    // value.
    if (auto* head = firstObject ? firstObject->getComponent<FallingPlatform>() : nullptr) {
        maxFallingDist = head->maxFallingDist;
    }
    COLLAPSING_TIME = EASY_COLLAPSING_TIME;
}

void FallingPlatform::jumpOn(bool spread) {
    Platform::jumpOn(spread);
    Character* character = ElementServices::character();
    int group = character ? character->indexTileGroup : 0;
    COLLAPSING_TIME = ElementServices::endlessPlay() && group <= EASY_GROUPS
                          ? EASY_COLLAPSING_TIME
                          : NORMAL_COLLAPSING_TIME;
    // A bounce during a sink does not restart it. After a drop the timer stays at 1, so further
    // bounces are ignored until rebuild() clears it.
    if (collapsingTimer != 0) {
        return;
    }
    collapsingTimer = 1;
    // Only earlier sinks count here, since this one has not moved yet. With a limit of 40 and
    // normal sinks of 21 units, the first two bounces reach 42 and the third one drops the piece.
    bool drop = maxFallingDist != -1 ? distCovered >= maxFallingDist : isTooLow();
    if (drop) {
        fall();
    } else {
        ElementServices::playSound("chain", 0.7f);
    }
}

void FallingPlatform::fixedUpdate() {
    if (fallenTimer >= 1 && fallenTimer <= DROP_STEPS) {
        // The speed grows by 0.4 per step and is capped at 7 from step 18 on, so the 61 steps
        // cover about 369 units.
        moveDown(gameObject(),
                 std::min(DROP_ACCELERATION * static_cast<float>(fallenTimer), DROP_MAX));
        ++fallenTimer;
        return;
    }
    if (fallenTimer > DROP_STEPS) {
        return;
    }
    if (collapsingTimer > 0) {
        int t = collapsingTimer;
        // The piece goes down by 2 per step and springs back by 1 in the last three. At length 16
        // that is 12 steps down and 3 up, a net 21 units; at length 9 it is 5 down and 3 up, a net
        // 7.
        float dy = t > COLLAPSING_TIME - 4 ? 1.0f : -2.0f;
        engine::Vec3 p = gameObject().localPosition();
        p.y += dy;
        gameObject().setLocalPosition(p);
        distCovered -= dy;
        collapsingTimer = t + 1 == COLLAPSING_TIME ? 0 : t + 1;
    }
}

void FallingPlatform::fall() {
    if (fallenTimer != 0) {
        return;
    }
    fallenTimer = 1;
    ElementServices::screenShake(4, 4);
    ElementServices::playSound("rope_break", 1);
}

void FallingPlatform::rebuild() {
    engine::Vec3 p = gameObject().localPosition();
    p.y = yStart;
    gameObject().setLocalPosition(p);
    distCovered = 0;
    collapsingTimer = 0;
    fallenTimer = 0;
}

engine::GameObject* FallingPlatform::addRope(const char* name, engine::Vec2 offset) {
    GameController* controller = GameController::instance;
    std::optional<std::string> prefab =
        controller ? controller->getTilePrefab(name) : std::optional<std::string>{};
    if (!prefab) {
        return nullptr;
    }
    engine::GameObject* rope = world().instantiate(*prefab);
    if (!rope) {
        return nullptr;
    }
    engine::Vec3 p = gameObject().position();
    // Placed in world coordinates before it becomes a child; from then on the rope follows the
    // piece through sinks and drops.
    rope->setPosition({p.x + offset.x, p.y + offset.y, p.z + ROPE_DEPTH});
    rope->setParent(&gameObject(), true);
    return rope;
}

void FallingPlatform::addRailing(int width) {
    const float right = LevelController::CELL * static_cast<float>(width) - 32;
    addRope("falling_railing_left", {0, ROPE_HEIGHT});
    if (engine::GameObject* rope = addRope("falling_railing_left2", {0, ROPE_HEIGHT})) {
        rope->setLocalScale({rope->localScale().x, ROPE_STRETCH});
        // Only the two stretched ropes are recorded, so the short and middle ones are not affected
        // by fadeRailings().
        railings.emplace_back(rope);
    }
    addRope("falling_railing_right", {right, ROPE_HEIGHT});
    if (engine::GameObject* rope = addRope("falling_railing_right2", {right, ROPE_HEIGHT})) {
        rope->setLocalScale({rope->localScale().x, ROPE_STRETCH});
        railings.emplace_back(rope);
    }
    // Middle ropes fill the gap between the ends at 32-unit spacing. For a width of 8 the right
    // end is at 96, and the two middles are at 32 and 64.
    int middles = width / 2 - 2;
    for (int k = 1; k <= middles; ++k) {
        addRope("falling_railing_middle", {32 * static_cast<float>(k), MIDDLE_ROPE_HEIGHT});
    }
}

void FallingPlatform::fadeRailings(float opacity) {
    for (const engine::ObjectRef& ref : railings) {
        engine::GameObject* rope = ref.get();
        // A recorded rope may be gone by now, so an empty reference is skipped.
        auto* renderer = rope ? rope->getComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer) {
            continue;
        }
        renderer->sortingLayer = UI_SORTING_LAYER;
        renderer->orderInLayer = RAILING_ORDER;
        renderer->color = engine::Color{1, 1, 1, opacity};
    }
}

void FallingPlatform::rebuildRun(const LevelController& chunk, int x, int y) {
    for (int column = x; chunk.insideGrid(column, y); ++column) {
        std::shared_ptr<Tile> cell = chunk.gridAt(column, y);
        // Dropping leaves the tile's type unchanged, so fallen pieces are still found here. The
        // walk goes only to the right, so x has to be the leftmost cell to cover the whole run.
        if (!cell || cell->type != Tile::TYPE::FALLING) {
            return;
        }
        engine::GameObject* object = cell->go.get();
        if (auto* piece = object ? object->getComponent<FallingPlatform>() : nullptr) {
            piece->rebuild();
        }
    }
}

} // namespace skyhop

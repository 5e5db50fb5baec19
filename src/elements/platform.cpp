/*
 * Links an object to its tile and chunk, reacts to bounces and compares its height with the next
 * group. init() supplies the tile that jumpOn() depends on, and the controller's character
 * supplies the current group index.
 */
#include "elements/platform.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "play/player_character.h"

namespace skyhop {

void Platform::init(LevelController* l, std::shared_ptr<Tile> t) {
    level = l;
    tile = std::move(t);
}

void Platform::start() {
    col = gameObject().getComponent<engine::BoxCollider>();
    sr = gameObject().getComponent<engine::SpriteRenderer>();
}

void Platform::jumpOn(bool spread) {
    // Without a tile the bounce is dropped whole, and hasBeenJumpedOn stays false.
    if (!tile) {
        return;
    }
    hasBeenJumpedOn = true;
    if (spread) {
        tile->spreadEffect();
    }
    GameController* controller = GameController::instance;
    PlayerCharacter* character = controller ? controller->character.get() : nullptr;
    if (tile->type == Tile::TYPE::FINISH) {
        if (character) {
            character->finish();
        }
    } else if (tile->type == Tile::TYPE::END_GAME) {
        // Set before finish(), so the flag is already up when the finish runs.
        if (controller) {
            controller->hasReachedGameEndingPlatform = true;
        }
        if (character) {
            character->finish();
        }
    }
}

void Platform::addShadowContainer() {
    engine::GameObject* container = world().create("shadow", &gameObject());
    container->setLocalPosition({0, -LevelController::CELL, 0});
    shadowContainer = container;
    if (tile && tile->type == Tile::TYPE::CRUMBLE) {
        // Held by the chunk rather than left at the top of the scene: it still keeps still while
        // the piece shakes, and it is switched off with the chunk once the run has passed it.
        LevelController* chunk = level.get();
        container->setParent(chunk ? &chunk->gameObject() : nullptr, true);
    }
}

float Platform::getNextPlatformHeight() const {
    float own = gameObject().position().y;
    GameController* controller = GameController::instance;
    if (!controller || !controller->character) {
        return own;
    }
    // Index -1 gives group 0: the cast wraps to the largest value and adding 1 brings it back to
    // 0. Lower indices and the end of the list fall back to this piece's own height.
    std::size_t next = static_cast<std::size_t>(controller->character->indexTileGroup) + 1;
    if (controller->character->indexTileGroup < -1 || next >= controller->tileGroups.size()) {
        return own;
    }
    const std::shared_ptr<Tile>& group = controller->tileGroups[next];
    engine::GameObject* object = group ? group->go.get() : nullptr;
    return object ? object->position().y : own;
}

bool Platform::isTooLow() const {
    // The limit itself does not count: from y 100, a next group at 205 is fine and one at 206 is
    // too low. The fallback height gives a difference of 0, hence false.
    return getNextPlatformHeight() - gameObject().position().y > TOO_LOW_DISTANCE;
}

} // namespace skyhop

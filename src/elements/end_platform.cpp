/*
 * Prepares the goal once, at start: it finds the chunk, hands it the friend props, chooses which
 * of them show, then retypes the goal tiles. The chunk comes from the play controller, or else
 * from the parent object; without either, nothing happens. The props are moved first because the
 * hiding step reuses the position recorded during that move.
 */
#include "elements/end_platform.h"

#include "elements/character_prop.h"
#include "engine/core/world.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "services/character_names.h"
#include "services/global_settings.h"

#include <string>

namespace skyhop {

void EndPlatform::start() {
    GameController* controller = GameController::instance;
    LevelController* chunk = controller ? controller->level.get() : nullptr;
    if (!chunk) {
        chunk = gameObject().parent() ? gameObject().parent()->getComponent<LevelController>()
                                      : nullptr;
    }
    if (!chunk) {
        return;
    }
    placeFriends(*chunk);
    hideForSelectedCharacter();

    // The grid counts in cells, so the local position is divided by the cell size and truncated.
    // With 16-unit cells, (100, 200) gives cell (6, 12), and the finish row is 12 - 8 = 4.
    engine::Vec3 local = gameObject().localPosition();
    int cx = static_cast<int>(local.x) / static_cast<int>(LevelController::CELL);
    int cy = static_cast<int>(local.y) / static_cast<int>(LevelController::CELL);
    if (isGameEnd) {
        markRun(*chunk, cx + 1, cy - GAME_END_ROWS_BELOW, 1, Tile::TYPE::END_GAME);
    } else {
        markRun(*chunk, cx, cy - FINISH_ROWS_BELOW, 1, Tile::TYPE::FINISH);
        // The leftward run starts one cell over: the cell at cx may already be FINISH by now,
        // which would stop the run at once.
        markRun(*chunk, cx - 1, cy - FINISH_ROWS_BELOW, -1, Tile::TYPE::FINISH);
    }
}

void EndPlatform::placeFriends(LevelController& chunk) {
    for (const engine::Ref<CharacterProp>* ref : {&character1, &character2, &character3}) {
        CharacterProp* prop = ref->get();
        if (!prop) {
            continue;
        }
        prop->gameObject().setParent(&chunk.gameObject(), true);
        prop->type = PlatformElement::CRATE;
        prop->level = &chunk;
    }
    // Read after the reparenting, so that it is relative to the chunk, like the local position of
    // character3 that it may replace.
    if (CharacterProp* first = character1.get()) {
        posLeft = first->gameObject().localPosition();
    }
}

void EndPlatform::hideForSelectedCharacter() {
    const GlobalSettings* settings = GlobalSettings::instance;
    int selected = settings ? settings->characterSelected : 0;
    if (selected < 0 || selected >= TOTAL_CHARACTERS) {
        return;
    }
    const std::string name = CHARACTER_NAMES[static_cast<std::size_t>(selected)];
    auto show = [](const engine::Ref<CharacterProp>& ref, bool shown) {
        if (CharacterProp* prop = ref.get()) {
            prop->gameObject().setActive(shown);
        }
    };
    if (name == "lox") {
        show(character1, true);
        show(character2, true);
        show(character3, false);
    } else if (name == "bramble") {
        show(character1, true);
        show(character2, false);
        show(character3, true);
    } else if (name == "noodle") {
        show(character1, false);
        show(character2, true);
        show(character3, true);
        // With character1 hidden its place is vacant, so character3 takes it over.
        if (CharacterProp* third = character3.get()) {
            third->gameObject().setLocalPosition(posLeft);
            third->isLeft = true;
        }
    }
}

void EndPlatform::markRun(LevelController& chunk, int x, int y, int step, int type) {
    for (int column = x; column >= 0 && column < chunk.WIDTH; column += step) {
        std::shared_ptr<Tile> cell = chunk.gridAt(column, y);
        if (!cell || cell->type != Tile::TYPE::NORMAL) {
            return;
        }
        cell->type = type;
    }
}

} // namespace skyhop

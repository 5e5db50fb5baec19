/*
 * Builds one chunk of endless play from a plan drawn by EndlessTables, and hangs number plates
 * under platform groups. The running totals live in statics, so each chunk continues where the
 * previous one stopped: they go into the plan as counters, and two of them come back updated. The
 * planned cells then become objects in the chunk, their platform pieces stretch the chunk's
 * recorded extent, and the last step moves the point where the next chunk is placed.
 */
#include "level/procedural_level_generator.h"

#include "elements/platform.h"
#include "engine/core/world.h"
#include "level/endless_tables.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "ui/text_component.h"

#include <string>

namespace skyhop {

int ProceduralLevelGenerator::platformNumber = 0;
int ProceduralLevelGenerator::platformYOffsetFromStart = 0;
int ProceduralLevelGenerator::lifeCollectibleCounter = 0;

namespace {
constexpr engine::Color PLATE_TINT{0.65f, 0.73f, 0.87f, 1};
constexpr float PLATE_DEPTH = -0.2f;
} // namespace

// Reads groupWidth and firstTileInGroup from the tile, so grouping must have filled them in before
// this is called. A missing controller, tile object or template gives nullptr, and only the
// missing template is reported.
engine::GameObject* ProceduralLevelGenerator::createNumberPlate(LevelController& level, int x,
                                                                int y, int number) {
    if (number == 0) {
        return nullptr;
    }
    GameController* controller = GameController::instance;
    std::shared_ptr<Tile> tile = level.gridAt(x, y);
    engine::GameObject* owner = tile ? tile->go.get() : nullptr;
    if (!controller || !owner) {
        return nullptr;
    }
    const std::string& prefab = controller->platformNumber_pref;
    if (prefab.empty() || !level.world().hasTemplate(prefab)) {
        level.reportProblem("no template \"" + prefab + "\"");
        return nullptr;
    }
    engine::GameObject* plate = level.world().instantiate(prefab, owner);
    if (!plate) {
        return nullptr;
    }
    // Half the group's width centres the plate: a group 3 cells wide puts it 1.5 cells from the
    // owner's origin.
    plate->setLocalPosition(
        {LevelController::CELL * 0.5f * static_cast<float>(tile->groupWidth), -16, PLATE_DEPTH});
    if (auto* text = plate->getComponentInChildren<TextComponent>()) {
        text->setStringValue(std::to_string(number));
        text->setTint(PLATE_TINT);
    }
    std::shared_ptr<Tile> first = tile->firstTileInGroup;
    engine::GameObject* firstObject = first ? first->go.get() : nullptr;
    if (auto* platform = firstObject ? firstObject->getComponent<Platform>() : nullptr) {
        platform->numberPlate = plate;
    }
    return plate;
}

void ProceduralLevelGenerator::generate(LevelController& level) {
    GameController* controller = GameController::instance;
    const bool firstChunk = controller == nullptr || controller->levels.empty();
    // platformNumber is only handed in; its counter is not copied back after planning, unlike the
    // other two.
    EndlessTables::Counters counters{platformNumber, platformYOffsetFromStart,
                                     lifeCollectibleCounter};
    const EndlessTables::Plan plan =
        EndlessTables::plan(level.world().random(), counters, firstChunk);
    platformYOffsetFromStart = counters.platformYOffsetFromStart;
    lifeCollectibleCounter = counters.lifeCollectibleCounter;
    for (const EndlessTables::Cell& cell : plan.cells) {
        level.createObject(cell.name, cell.x, cell.y, 0, false);
        // Other objects are created too but must not widen the extent, which describes platform
        // pieces alone.
        const bool piece = cell.name.find("_tile_") != std::string::npos;
        if (!piece) {
            continue;
        }
        // The strict comparison keeps the earlier piece when two share the outermost column, so
        // the plan's order decides which height is stored.
        if (cell.x < level.relativeXStart) {
            level.relativeXStart = cell.x;
            level.relativeYStart = cell.y;
        }
        if (cell.x > level.relativeXEnd) {
            level.relativeXEnd = cell.x;
            level.relativeYEnd = cell.y;
        }
        if (cell.y < level.relativeLowest) {
            level.relativeLowest = cell.y;
        }
    }
    // back() needs a non-empty list. A last step with b = 5 and a = -1 adds five cells to x and
    // takes one from y.
    if (controller != nullptr && !plan.steps.empty()) {
        controller->lastLevelPosX +=
            LevelController::CELL * static_cast<float>(plan.steps.back().b);
        controller->lastLevelPosY +=
            LevelController::CELL * static_cast<float>(plan.steps.back().a);
    }
}

} // namespace skyhop

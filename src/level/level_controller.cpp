/*
 * Creates a chunk, gives access to its grid and does its work in each fixed step. Both ways of
 * creating one lead to build, which fills the chunk from text or from the generator, moves it so
 * that its start cell lands on the requested point, and groups the platforms unless it is a
 * background chunk. Every tile record is also held in records_, whether or not it lies in the
 * grid, and the destructor cuts the group links there. Background cells wait in buildList and are
 * worked off in batches, in the order they were stored.
 */
#include "level/level_controller.h"

#include "elements/moving_platform.h"
#include "engine/core/world.h"
#include "level/procedural_level_generator.h"
#include "level/tile.h"
#include "play/game_controller.h"

namespace skyhop {

// build only reads this flag, so it applies to every chunk created until the caller changes it.
bool LevelController::isBackgroundChunk = false;

engine::GameObject* LevelController::create(engine::World& world, bool fromXml, float xP, float yP,
                                            const std::string& name) {
    std::optional<std::string> text;
    if (fromXml) {
        text = loadChunkText(world, name);
    }
    return build(world, fromXml, text ? std::optional<std::string_view>(*text) : std::nullopt, xP,
                 yP, fromXml ? chunkSource(world, name) : name);
}

engine::GameObject* LevelController::createFromText(engine::World& world, std::string_view text,
                                                    float xP, float yP, const std::string& name) {
    return build(world, true, text, xP, yP, name);
}

engine::GameObject* LevelController::build(engine::World& world, bool fromXml,
                                           std::optional<std::string_view> text, float xP, float yP,
                                           const std::string& name) {
    engine::GameObject* object = world.create("level");
    auto* chunk = object->addComponent<LevelController>();
    // Set before any content is read, because reportProblem labels its entries with it.
    chunk->chunkName = name;
    if (!fromXml) {
        chunk->WIDTH = GENERATED_WIDTH;
        chunk->HEIGHT = GENERATED_HEIGHT;
        chunk->grid.assign(static_cast<std::size_t>(GENERATED_WIDTH * GENERATED_HEIGHT), nullptr);
        ProceduralLevelGenerator::generate(*chunk);
    } else if (text) {
        chunk->readLevelXml(*text);
    }
    // The start cell is known only once the content is there, so the chunk is moved last. With
    // start cell (3, 9) and target (100, 0) it goes to (52, -144), and the cell's local (48, 144)
    // then falls on the target.
    object->setPosition({xP - CELL * static_cast<float>(chunk->relativeXStart),
                         yP - CELL * static_cast<float>(chunk->relativeYStart), 0});
    if (!isBackgroundChunk) {
        chunk->makeGroups();
    }
    return object;
}

LevelController::~LevelController() {
    // A group's first tile refers to itself; cut those links so the records can go.
    for (const std::shared_ptr<Tile>& tile : records_) {
        tile->firstTileInGroup.reset();
    }
}

bool LevelController::insideGrid(int x, int y) const {
    return hasGrid() && x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT;
}

std::shared_ptr<Tile> LevelController::gridAt(int x, int y) const {
    if (!insideGrid(x, y)) {
        return nullptr;
    }
    // Cells of one column are adjacent: with HEIGHT 18, cell (2, 5) is entry 2 · 18 + 5 = 41.
    return grid[static_cast<std::size_t>(x) * static_cast<std::size_t>(HEIGHT) +
                static_cast<std::size_t>(y)];
}

void LevelController::placeTile(int x, int y, std::shared_ptr<Tile> tile) {
    if (insideGrid(x, y)) {
        grid[static_cast<std::size_t>(x) * static_cast<std::size_t>(HEIGHT) +
             static_cast<std::size_t>(y)] = tile;
    }
    // Kept even when the cell is outside the grid or is overwritten later, so the destructor
    // reaches every record.
    records_.push_back(std::move(tile));
}

void LevelController::reportProblem(const std::string& problem) {
    problems_.add(chunkName.empty() ? std::string("generated") : chunkName, problem);
}

void LevelController::storeObject(const std::string& tileType, int x, int y, int rotation,
                                  bool flipped) {
    buildList.push_back(BuildObject{tileType, x, y, rotation, flipped});
}

void LevelController::proceedBuild() {
    GameController* controller = GameController::instance;
    // While the first background chunk is read it is not in the list yet: it is built at once.
    int steps = (!controller || controller->backgrounds.empty()) ? 10000 : BACKGROUND_STEPS;
    for (int i = currentBuildIndex; i < currentBuildIndex + steps; ++i) {
        // The flag falls only when an index past the end is met. Ten entries in steps of 5 are
        // built by two calls, and the third one ends the work.
        if (i >= static_cast<int>(buildList.size())) {
            incrementalBuilding = false;
            break;
        }
        // Copied: building a tile may store further entries.
        BuildObject entry = buildList[static_cast<std::size_t>(i)];
        createAutoTile(entry.tileType, entry.x, entry.y, entry.rotation, entry.flipped);
    }
    currentBuildIndex += steps;
}

void LevelController::fixedUpdate() {
    if (incrementalBuilding) {
        proceedBuild();
    }
    std::vector<std::shared_ptr<Tile>> falling;
    // Swapping empties the member first, so a tile added while these fall waits for the next step
    // and cannot disturb the loop.
    falling.swap(movingPlatformsToFall);
    for (const std::shared_ptr<Tile>& tile : falling) {
        engine::GameObject* object = tile ? tile->go.get() : nullptr;
        if (auto* mover = object ? object->getComponent<MovingPlatform>() : nullptr) {
            mover->fall(false);
        }
    }
}

} // namespace skyhop

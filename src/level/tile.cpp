/*
 * Keeps cell records in step with the chunk's grid and walks sideways from a tile over its like
 * neighbours. Listing a group and spreading a bounce share that walk, which reads the grid afresh
 * on each call.
 */
#include "level/tile.h"

#include "elements/platform.h"
#include "level/level_controller.h"

namespace skyhop {

std::shared_ptr<Tile> Tile::create(LevelController* l, int xT, int yT, int t) {
    auto tile = std::make_shared<Tile>();
    tile->init(l, xT, yT, t);
    return tile;
}

// The record must already be owned by a shared_ptr, as create arranges, because shared_from_this
// throws otherwise. The old record is read before placeTile replaces it; writing 1 over a cell of
// type 1024 gives 1025.
void Tile::init(LevelController* l, int xT, int yT, int t) {
    level = l;
    type = t;
    if (std::shared_ptr<Tile> old = getTile(l, xT, yT)) {
        type = t | old->type;
    }
    gridX = xT;
    gridY = yT;
    if (l) {
        l->placeTile(xT, yT, shared_from_this());
    }
}

std::shared_ptr<Tile> Tile::getTile(const LevelController* level, int xT, int yT) {
    if (!level) {
        return nullptr;
    }
    return level->gridAt(xT, yT);
}

// Each direction ends at the first empty or differing cell, and the grid's border counts as empty,
// which is what stops the open loop. Without a chunk nothing is visited.
template <class Visit> void Tile::visitLikeNeighbours(Visit&& visit) {
    LevelController* l = getLevel();
    for (int step : {1, -1}) {
        for (int a = step;; a += step) {
            std::shared_ptr<Tile> t = getTile(l, gridX + a, gridY);
            if (!t || t->type != type) {
                break;
            }
            visit(t);
        }
    }
}

// From x = 5 in a run from 3 to 7 the order is 5, 6, 7, 4, 3.
std::vector<std::shared_ptr<Tile>> Tile::getTilesInGroup() {
    std::vector<std::shared_ptr<Tile>> tiles{shared_from_this()};
    visitLikeNeighbours([&tiles](const std::shared_ptr<Tile>& t) { tiles.push_back(t); });
    return tiles;
}

void Tile::spreadEffect() {
    visitLikeNeighbours([](const std::shared_ptr<Tile>& t) {
        if (engine::GameObject* object = t->go.get()) {
            if (Platform* platform = object->getComponent<Platform>()) {
                platform->jumpOn(false);
            }
        }
    });
}

LevelController* Tile::getLevel() const {
    return level.get();
}

} // namespace skyhop

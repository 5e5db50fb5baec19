#pragma once

#include "engine/core/object_ref.h"

#include <memory>
#include <vector>

namespace skyhop {

class LevelController;

// The record of one occupied cell of a chunk's grid: what kinds of thing are in it, the scene
// object that gives it form, and the platform group it belongs to.
//
// Records are shared: the grid holds the current record of each cell, and a platform keeps the
// record it was made with even after a later one replaced it in the grid.
class Tile : public std::enable_shared_from_this<Tile> {
public:
    // The kinds a cell can hold, as bits; a cell's `type` is the OR of every kind written into it.
    struct TYPE {
        static constexpr int UNDEFINED = 0;
        static constexpr int NORMAL = 1;
        static constexpr int FLOOR = 2;
        static constexpr int CRUMBLE = 4;
        static constexpr int FALLING = 8;
        static constexpr int MOVING = 16;
        static constexpr int FINISH = 32;
        static constexpr int RAIL_BREAK = 64;
        static constexpr int PIPE = 128;
        static constexpr int JUMP_PAD = 256;
        static constexpr int CONVEYOR = 512;
        static constexpr int PLATFORM_ELEMENT = 1024;
        static constexpr int END_GAME = 2048;
    };

    int gridX = 0;
    int gridY = 0;
    int type = TYPE::UNDEFINED;
    // The object placed for this cell; empty for cells that only extend a wider piece.
    engine::ObjectRef go;
    // The leftmost tile of this tile's platform group (itself for that tile); set by grouping.
    std::shared_ptr<Tile> firstTileInGroup;
    // Position of the group in the play controller's tileGroups; set on a group's first tile.
    int indexTileGroup = 0;
    int groupWidth = 0;
    // The camera centres on the character while it is on this group (read from the first tile).
    bool cameraCentered = false;

    // A new record filled by init.
    static std::shared_ptr<Tile> create(LevelController* l, int xT, int yT, int t);

    // Fills this record and makes it the content of cell (xT, yT) of chunk l, keeping the flags of
    // the record it replaces. A cell outside the grid (or a chunk without one) keeps nothing:
    // the record is filled but the grid does not hold it.
    void init(LevelController* l, int xT, int yT, int t);

    // The content of a cell, or none for an empty cell or one outside the grid.
    static std::shared_ptr<Tile> getTile(const LevelController* level, int xT, int yT);

    // This tile, then its run of neighbours of exactly the same type to the right (nearest
    // first), then the run to the left (nearest first).
    std::vector<std::shared_ptr<Tile>> getTilesInGroup();

    // Passes a bounce on to the like neighbours (right run first, then left): each one's platform
    // gets jumpOn(false), so the bounce goes no further.
    void spreadEffect();

    // The chunk that owns the cell; nullptr once it is gone.
    LevelController* getLevel() const;

private:
    template <class Visit> void visitLikeNeighbours(Visit&& visit);

    engine::Ref<LevelController> level;
};

} // namespace skyhop

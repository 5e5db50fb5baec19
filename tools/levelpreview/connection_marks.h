#pragma once

#include "chunk_model.h"

#include <vector>

namespace levelpreview {

// A conveyor belt as the game runs it: the touching pieces of one row share the speed of their
// first piece, which is 1 (to the right) unless a connection on that piece sets another.
struct BeltRun {
    int x0 = 0; // first cell of the first piece
    int x1 = 0; // last cell of the last piece
    int row = 0;
    int speed = 1;
};

// A falling piece given its own fall by a connection: it drops that many rows (up when negative).
struct FallingDrop {
    int x = 0; // first cell of the piece
    int row = 0;
    int rows = 0;
};

std::vector<BeltRun> beltRuns(const levelcheck::ChunkModel& model);
std::vector<FallingDrop> fallingDrops(const levelcheck::ChunkModel& model);

} // namespace levelpreview

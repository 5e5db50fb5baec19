/*
 * Finds belts and falling pieces by the start of their cell names and pairs them with the
 * connections lying on them.
 */
#include "connection_marks.h"

#include <optional>
#include <set>
#include <string>

namespace levelpreview {
namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The pieces of one material by their first cell.
std::set<std::pair<int, int>> piecesOf(const levelcheck::ChunkModel& model, const char* material) {
    // The set drops duplicates and lets beltRuns look up neighbours by position.
    std::set<std::pair<int, int>> pieces;
    for (const levelcheck::ChunkCell& cell : model.cells()) {
        if (startsWith(cell.name, material)) {
            pieces.insert({cell.x, cell.y});
        }
    }
    return pieces;
}

// The amount of the connection on a piece: the game finds a piece from either of its two cells.
std::optional<int> connectionOn(const levelcheck::ChunkModel& model, int x, int row) {
    // When several connections lie on the piece, the last one in the model's order wins.
    std::optional<int> amount;
    for (const levelcheck::ChunkConnection& c : model.connections()) {
        if (c.y == row && (c.x == x || c.x == x + 1)) {
            amount = c.amount;
        }
    }
    return amount;
}

} // namespace

std::vector<BeltRun> beltRuns(const levelcheck::ChunkModel& model) {
    std::set<std::pair<int, int>> pieces = piecesOf(model, "conveyor_belt");
    std::vector<BeltRun> runs;
    for (auto [first, row] : pieces) {
        // A piece two cells to the left means this one belongs to that piece's run: with pieces at
        // 4, 6 and 8, only 4 starts a run, spanning 4 to 9.
        if (pieces.count({first - 2, row})) {
            continue;
        }
        int last = first;
        while (pieces.count({last + 2, row})) {
            last += 2;
        }
        runs.push_back({first, last + 1, row, connectionOn(model, first, row).value_or(1)});
    }
    return runs;
}

std::vector<FallingDrop> fallingDrops(const levelcheck::ChunkModel& model) {
    std::vector<FallingDrop> drops;
    for (auto [x, row] : piecesOf(model, "falling_tile")) {
        // A piece without a connection gets no entry, while an amount of 0 still does.
        if (std::optional<int> rows = connectionOn(model, x, row)) {
            drops.push_back({x, row, *rows});
        }
    }
    return drops;
}

} // namespace levelpreview

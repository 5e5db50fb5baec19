#pragma once

#include <string>
#include <vector>

namespace levelcheck {

// One filled cell of a chunk file, in grid coordinates (x from the left, y from the bottom row).
struct ChunkCell {
    std::string name;
    int x = 0;
    int y = 0;
    int rotation = 0;
    bool flipped = false;
    // The layer element it came from ("b", "t", "a" or "f").
    std::string layer;
};

// A "path" element: the cell of its mover and the points in grid cells.
struct ChunkPath {
    int x = 0;
    int y = 0;
    std::vector<std::pair<float, float>> points;
};

// A "conn" element in grid rows: the source cell and the vertical amount in cells.
struct ChunkConnection {
    int x = 0;
    int y = 0;
    int amount = 0;
};

// A chunk file read with the rules of the game's reader, without building anything: the size,
// every non-empty cell of every layer, the paths and connections, and what is wrong with the data.
class ChunkModel {
public:
    // Reads the file; problems (malformed XML, missing attributes, bad counts, overlong layers)
    // are gathered in problems().
    static ChunkModel read(const std::string& path);
    static ChunkModel parse(const std::string& text);

    int width() const { return width_; }   // grid columns: "w" + 1
    int height() const { return height_; } // grid rows: "h"
    const std::vector<ChunkCell>& cells() const { return cells_; }
    const std::vector<ChunkPath>& paths() const { return paths_; }
    const std::vector<ChunkConnection>& connections() const { return connections_; }
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void readLayer(const std::string& layer, const char* text);

    int width_ = 0;
    int height_ = 0;
    std::vector<ChunkCell> cells_;
    std::vector<ChunkPath> paths_;
    std::vector<ChunkConnection> connections_;
    std::vector<std::string> problems_;
};

} // namespace levelcheck

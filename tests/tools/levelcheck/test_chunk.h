#pragma once

#include <map>
#include <string>
#include <utility>

namespace levelcheck {

// Writes small chunk files for tests: cells by (x, row from the bottom), in two layers.
class TestChunk {
public:
    TestChunk(int w, int h) : w_(w), h_(h) {}
    // A run of two-cell pieces of one material ("metal_tile", "rock_tile", ...) from column x.
    TestChunk& platform(const std::string& material, int x, int row, int pieces) {
        for (int i = 0; i < pieces; ++i) {
            std::string part = i == 0 ? "_left" : i + 1 == pieces ? "_right" : "_middle";
            if (material == "rock_tile" && part == "_middle") {
                part = "_middle1";
            }
            tiles_[{x + 2 * i, row}] = material + part;
        }
        return *this;
    }
    TestChunk& element(const std::string& name, int x, int row) {
        elements_[{x, row}] = name;
        return *this;
    }
    std::string text() const {
        return "<level w=\"" + std::to_string(w_) + "\" h=\"" + std::to_string(h_) + "\"><t>" +
               layer(tiles_) + "</t><a>" + layer(elements_) + "</a></level>";
    }

private:
    using Cells = std::map<std::pair<int, int>, std::string>;
    std::string layer(const Cells& cells) const {
        std::string out;
        for (int row = h_ - 1; row >= 0; --row) {
            for (int x = 0; x < w_; ++x) {
                auto it = cells.find({x, row});
                out += (out.empty() ? "" : ",") + (it == cells.end() ? "-" : it->second);
            }
        }
        return out;
    }
    int w_;
    int h_;
    Cells tiles_;
    Cells elements_;
};

} // namespace levelcheck

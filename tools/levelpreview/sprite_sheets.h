#pragma once

#include "preview_image.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace levelpreview {

// The art generator's sprites: the index (name, sheet, region, pivot) and the sheets it names.
class SpriteSheets {
public:
    // Reads DIR/index.tsv and the sheets; false, with a line on stderr, when that fails.
    bool load(const std::string& dir);
    bool has(const std::string& name) const { return regions_.count(name) != 0; }
    // Draws the sprite with its pivot at picture pixel (x, y), mirrored when flipped.
    void draw(PreviewImage& image, const std::string& name, float x, float y, bool flipped) const;

private:
    struct Region {
        std::size_t sheet = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        float pivotX = 0;
        float pivotY = 0;
    };
    struct Sheet {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::map<std::string, Region> regions_;
    std::vector<Sheet> sheets_;
};

} // namespace levelpreview

#pragma once

#include "rgba.h"

#include <vector>

namespace art {

// An RGBA picture, row 0 at the top. Reads outside the picture give transparent pixels and writes
// outside it are dropped, so drawing code never has to clip.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = TRANSPARENT);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over onto the pixel.
    void blend(int x, int y, Rgba c);
    bool opaque(int x, int y) const { return get(x, y).a >= 128; }

    const std::vector<Rgba>& pixels() const { return pixels_; }

    // Copies src onto this picture with its top-left corner at (x, y), blending.
    void draw(const Image& src, int x, int y);
    // Copies src with every pixel replaced, blending (used to paste recoloured or faded copies).
    void drawFaded(const Image& src, int x, int y, float opacity);

    Image cropped(int x, int y, int w, int h) const;
    Image flippedX() const;
    Image scaled(int factor) const;
    // Nearest-neighbour rotation about (cx, cy) of the source, by angle radians counter-clockwise,
    // into a picture of the same size.
    Image rotated(float angle, float cx, float cy) const;
    // Nearest-neighbour resize about the bottom-centre, for squash and stretch frames.
    Image squashed(float sx, float sy) const;
    // Desaturated and darkened copy: the locked look of figures and buttons.
    Image greyed() const;
    Image faded(float opacity) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

} // namespace art

#pragma once

#include "image.h"
#include "mask.h"
#include "palette.h"
#include "pixel_font.h"
#include "rgba.h"

#include <string>
#include <vector>

namespace art {

// The drawing primitives every group of sprites is made of. Shapes are given as masks and painted
// with a material ramp; outlines are added around everything at the end.
class Painter {
public:
    explicit Painter(Image& target) : img_(target) {}

    Image& image() { return img_; }
    int width() const { return img_.width(); }
    int height() const { return img_.height(); }
    Mask mask() const { return Mask(img_.width(), img_.height()); }

    void pixel(int x, int y, Rgba c);
    void fill(const Mask& m, Rgba c);
    // Two-tone shading lit from the upper left: the base tone, a dark band `depth` pixels wide
    // along the lower and right edges, and a one-pixel light rim along the top.
    void shade(const Mask& m, const pal::Ramp& ramp, int depth = 2);
    // Like shade, with the dark tone on the lower half of the shape instead of a band: for round
    // bodies seen from the front.
    void shadeRound(const Mask& m, const pal::Ramp& ramp);
    // A shape with its own outline inside its bounds: the border in `line`, the rest shaded.
    // Used where sprites tile edge to edge and an outline outside would not fit.
    void shadeOutlined(const Mask& m, const pal::Ramp& ramp, int depth = 1,
                       Rgba line = pal::OUTLINE);
    void rect(int x, int y, int w, int h, Rgba c);
    void frame(int x, int y, int w, int h, Rgba c);
    void hline(int x0, int x1, int y, Rgba c);
    void vline(int x, int y0, int y1, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    // Ordered (4 x 4 Bayer) dither: level 0 paints nothing, 16 paints every pixel of the mask.
    void dither(const Mask& m, Rgba c, int level);
    // Vertical gradient through the stops, dithered between neighbouring stops.
    void gradient(int x, int y, int w, int h, const std::vector<Rgba>& stops);
    // Dark outline in every transparent pixel next to an opaque one (4-neighbourhood).
    void outline(Rgba c = pal::OUTLINE);
    // Draws the border pixels of a mask in a colour: an outline inside a sprite.
    void edge(const Mask& m, Rgba c);
    void text(const PixelFont& font, const std::string& utf8, int x, int y, Rgba c, int scale = 1);
    // Text centred horizontally on cx.
    void textCentred(const PixelFont& font, const std::string& utf8, int cx, int y, Rgba c,
                     int scale = 1);

    // Bayer threshold test used by every dither of the game.
    static bool bayer(int x, int y, int level);

private:
    Image& img_;
};

} // namespace art

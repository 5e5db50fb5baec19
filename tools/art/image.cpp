/*
 * Stores a picture as one row-by-row array of colours and provides the pixel access, compositing
 * and transformations that the drawing code builds on. Reads outside the picture give transparent
 * and writes there are dropped, so the other operations need no clipping of their own.
 * Transformations leave their source alone and return a new picture. Rotating and squashing walk
 * over the target pixels and look up where each came from, which leaves no holes.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace art {

// Negative sizes become 0 and give an empty picture. The array is sized from the clamped members,
// so the class must declare them before pixels_. Widening before the multiplication avoids int
// overflow.
Image::Image(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgba Image::get(int x, int y) const {
    if (!inside(x, y)) {
        return TRANSPARENT;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Image::set(int x, int y, Rgba c) {
    if (inside(x, y)) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = c;
    }
}

void Image::blend(int x, int y, Rgba c) {
    if (inside(x, y)) {
        auto& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)];
        p = over(p, c);
    }
}

// Fully transparent source pixels are skipped, and parts beyond the edges are clipped by blend.
// Drawing a picture onto itself would read pixels that this loop has already changed.
void Image::draw(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const Rgba c = src.get(sx, sy);
            if (c.a != 0) {
                blend(x + sx, y + sy, c);
            }
        }
    }
}

void Image::drawFaded(const Image& src, int x, int y, float opacity) {
    draw(src.faded(opacity), x, y);
}

// The area may reach past the picture: the result keeps the requested size, with transparent
// pixels there. Pixels are copied with their alpha, not blended.
Image Image::cropped(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            out.set(xx, yy, get(x + xx, y + yy));
        }
    }
    return out;
}

Image Image::flippedX() const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(width_ - 1 - x, y, get(x, y));
        }
    }
    return out;
}

// Integer division repeats each source pixel: with factor 3, columns 0 to 2 read column 0. A
// factor of 0 or less yields an empty picture, and the loops never reach the division.
Image Image::scaled(int factor) const {
    Image out(width_ * factor, height_ * factor);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.set(x, y, get(x / factor, y / factor));
        }
    }
    return out;
}

namespace {

// EPX / Scale2x: doubles a picture while keeping diagonal edges diagonal, which is what makes a
// nearest-neighbour rotation of the enlarged picture look hand-drawn once it is reduced again.
Image scale2x(const Image& src) {
    Image out(src.width() * 2, src.height() * 2);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const Rgba p = src.get(x, y);
            const Rgba a = src.get(x, y - 1);
            const Rgba b = src.get(x + 1, y);
            const Rgba c = src.get(x - 1, y);
            const Rgba d = src.get(x, y + 1);
            // Here a is above, b right, c left and d below. A quarter takes the colour of its two
            // adjacent neighbours when they match and the other two continue neither of them;
            // otherwise it keeps p. Flat areas and straight edges thus stay as they are, and no
            // new colours appear.
            out.set(2 * x, 2 * y, (c == a && c != d && a != b) ? a : p);
            out.set(2 * x + 1, 2 * y, (a == b && a != c && b != d) ? b : p);
            out.set(2 * x, 2 * y + 1, (d == c && d != b && c != a) ? c : p);
            out.set(2 * x + 1, 2 * y + 1, (b == d && b != a && d != c) ? d : p);
        }
    }
    return out;
}

} // namespace

Image Image::rotated(float angle, float cx, float cy) const {
    constexpr int FACTOR = 4;
    // Two doublings make the 4 of FACTOR, so the two must change together.
    const Image big = scale2x(scale2x(*this));
    Image out(width_, height_);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Picture rows grow downwards, so a counter-clockwise turn on screen is a clockwise
            // one in row/column space; sample the enlarged source through the inverse turn.
            const float dx = x + 0.5F - cx;
            const float dy = y + 0.5F - cy;
            // Offsets are taken from pixel centres. At angle 0, column 10 gives 10.5 * 4 = 42,
            // inside the enlarged columns 40 to 43 that came from it. The size is kept, so
            // whatever turns past an edge is lost.
            const float sx = (c * dx - s * dy + cx) * FACTOR;
            const float sy = (s * dx + c * dy + cy) * FACTOR;
            // Rounding down matters left of and above the picture: -0.5 must become -1, which is
            // outside, whereas a plain cast would give 0 and smear the edge.
            out.set(x, y,
                    big.get(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
        }
    }
    return out;
}

Image Image::squashed(float sx, float sy) const {
    Image out(width_, height_);
    const float cx = width_ / 2.0F;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float srcX = (x + 0.5F - cx) / sx + cx;
            // Measuring from the bottom keeps the feet in place. At height 40 and sy 0.5, row 39
            // reads row 39, row 20 reads row 1 and row 19 reads -1, so the figure fills the lower
            // half. Neither factor may be 0.
            const float srcY = height_ - (height_ - (y + 0.5F)) / sy;
            out.set(x, y,
                    get(static_cast<int>(std::floor(srcX)), static_cast<int>(std::floor(srcY))));
        }
    }
    return out;
}

Image Image::greyed() const {
    Image out(width_, height_);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba p = pixels_[i];
        // Keep a trace of the dusk purple so locked figures still belong to the palette.
        const int l = luminance(p);
        // The contrast shrinks and blue stays ahead: luminance 0 gives 28, 28, 40 and 200 gives
        // 138, 138, 160. Alpha is kept, so the outline does not change.
        const auto grey = static_cast<std::uint8_t>(28 + l * 55 / 100);
        const auto blue = static_cast<std::uint8_t>(std::min(255, 40 + l * 60 / 100));
        out.pixels_[i] = Rgba(grey, grey, blue, p.a);
    }
    return out;
}

Image Image::faded(float opacity) const {
    Image out = *this;
    for (auto& p : out.pixels_) {
        // Scales the existing alpha, so soft edges stay soft: 255 at 0.5 becomes 128. Opacities
        // beyond 0 to 1 are held within a byte, and the long literals match what std::lround
        // returns.
        p.a = static_cast<std::uint8_t>(std::clamp(std::lround(p.a * opacity), 0L, 255L));
    }
    return out;
}

} // namespace art

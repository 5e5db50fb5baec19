/*
 * Paints masks, lines and text into one image that the painter borrows by reference, so the image
 * must outlive it. Shapes, lines and dithers end in pixel(), while outline writes to the image
 * directly and text hands it to the font. The shading methods choose a tone by asking the mask
 * about neighbouring pixels, never the image, so the result does not depend on what was painted
 * before. Later calls paint over earlier ones, and outline reads the finished alpha, which is why
 * it belongs after the shapes it surrounds.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

namespace {
// Each threshold from 0 to 15 occurs once, so level n paints n of every 16 pixels, and raising the
// level only adds pixels to the pattern.
constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
} // namespace

bool Painter::bayer(int x, int y, int level) {
    // The remainder of a negative number is negative in C++; adding 4 and reducing again turns -1
    // into 3, a valid index.
    return BAYER[(y % 4 + 4) % 4][(x % 4 + 4) % 4] < level;
}

void Painter::pixel(int x, int y, Rgba c) {
    // Opaque colours replace what is there; only the others need blending.
    if (c.a == 255) {
        img_.set(x, y, c);
    } else {
        img_.blend(x, y, c);
    }
}

void Painter::fill(const Mask& m, Rgba c) {
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (m.test(x, y)) {
                pixel(x, y, c);
            }
        }
    }
}

void Painter::shade(const Mask& m, const pal::Ramp& ramp, int depth) {
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (!m.test(x, y)) {
                continue;
            }
            Rgba c = ramp.base;
            bool dark = false;
            for (int d = 1; d <= depth && !dark; ++d) {
                // A pixel is dark when the shape ends within `depth` steps below or to the right.
                // The diagonal is left out on the last step, which trims the band at inner
                // corners; with depth 1 it is not looked at.
                dark =
                    !m.test(x, y + d) || !m.test(x + d, y) || (d < depth && !m.test(x + d, y + d));
            }
            // The order sets the priority: the top rim beats the dark band, and the band beats the
            // left rim. A strip one pixel high therefore comes out entirely light.
            if (!m.test(x, y - 1)) {
                c = ramp.light;
            } else if (dark) {
                c = ramp.dark;
            } else if (!m.test(x - 1, y)) {
                c = ramp.light;
            }
            pixel(x, y, c);
        }
    }
}

void Painter::shadeRound(const Mask& m, const pal::Ramp& ramp) {
    // The limits start crossed, so an empty mask leaves bottom at -1 and returns before anything
    // is painted.
    int top = m.height();
    int bottom = -1;
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (m.test(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (bottom < 0) {
        return;
    }
    // The dark part starts three fifths of the way down: rows 0 to 9 give split = 6, so rows 6 to
    // 9 are dark. Multiplying before dividing keeps the integer result from collapsing to 0.
    const int split = top + (bottom - top + 1) * 3 / 5;
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (!m.test(x, y)) {
                continue;
            }
            Rgba c = y >= split || !m.test(x + 2, y) ? ramp.dark : ramp.base;
            // Light overrides the dark chosen above along the whole top, but on the left side only
            // above the split.
            if (!m.test(x, y - 1) || (!m.test(x - 1, y) && y < split)) {
                c = ramp.light;
            }
            pixel(x, y, c);
        }
    }
}

void Painter::shadeOutlined(const Mask& m, const pal::Ramp& ramp, int depth, Rgba line) {
    // The rim is taken off before shading, so shade sees the smaller shape and its light edge
    // lands just inside the outline. Parts up to two pixels thick are all rim and show no ramp
    // colour.
    const Mask rim = m.border();
    Mask inner = m;
    inner.subtract(rim);
    shade(inner, ramp, depth);
    fill(rim, line);
}

void Painter::rect(int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            pixel(xx, yy, c);
        }
    }
}

void Painter::frame(int x, int y, int w, int h, Rgba c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Painter::hline(int x0, int x1, int y, Rgba c) {
    // The ends may come in either order and both are painted, unlike rect, whose far edge is
    // excluded.
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        pixel(x, y, c);
    }
}

void Painter::vline(int x, int y0, int y1, Rgba c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        pixel(x, y, c);
    }
}

void Painter::line(int x0, int y0, int x1, int y1, Rgba c) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(x0, y0, c);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Bresenham's algorithm: both tests use the error from before this step, so one pass can
        // move in x and y together. From (0, 0) to (3, 1) it paints (0, 0), (1, 0), (2, 1) and (3,
        // 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Painter::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    fill(mask().ellipse(cx, cy, rx, ry), c);
}

void Painter::dither(const Mask& m, Rgba c, int level) {
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            // The pattern is tied to canvas coordinates, not to the mask, so adjoining areas
            // dithered separately line up.
            if (m.test(x, y) && bayer(x, y, level)) {
                pixel(x, y, c);
            }
        }
    }
}

void Painter::gradient(int x, int y, int w, int h, const std::vector<Rgba>& stops) {
    if (stops.empty() || h <= 0) {
        return;
    }
    if (stops.size() == 1) {
        rect(x, y, w, h, stops[0]);
        return;
    }
    const int bands = static_cast<int>(stops.size()) - 1;
    for (int yy = 0; yy < h; ++yy) {
        // Measured at the row's centre, in bands. With two stops and h = 16, row 12 gives t =
        // 0.78, hence level 9: nine of 16 pixels take the second stop. Rows 0 to 7 stay plain.
        const float t = (yy + 0.5F) / h * bands;
        // The limit keeps band + 1 a valid stop even if rounding brings t up to `bands`.
        const int band = std::min(static_cast<int>(t), bands - 1);
        const float f = t - band;
        // The lower half of each band dithers into the next stop: flat colour with a dithered
        // seam, the way hand-drawn skies are banded.
        const int level = static_cast<int>(std::clamp((f - 0.5F) * 2.0F * 16.0F, 0.0F, 16.0F));
        for (int xx = 0; xx < w; ++xx) {
            const bool next = bayer(x + xx, y + yy, level);
            pixel(x + xx, y + yy, stops[static_cast<std::size_t>(next ? band + 1 : band)]);
        }
    }
}

void Painter::outline(Rgba c) {
    // Neighbours are read from a copy; reading the image being written would let fresh outline
    // pixels count as solid and spread the outline.
    const Image src = img_;
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (src.get(x, y).a != 0) {
                continue;
            }
            // Neighbours below alpha 200 attract no outline, so soft glows and shadows stay
            // without a hard edge.
            if (src.get(x - 1, y).a >= 200 || src.get(x + 1, y).a >= 200 ||
                src.get(x, y - 1).a >= 200 || src.get(x, y + 1).a >= 200) {
                img_.set(x, y, c);
            }
        }
    }
}

void Painter::edge(const Mask& m, Rgba c) {
    fill(m.border(), c);
}

void Painter::text(const PixelFont& font, const std::string& utf8, int x, int y, Rgba c,
                   int scale) {
    font.draw(img_, x, y, toU32(utf8), c, scale);
}

void Painter::textCentred(const PixelFont& font, const std::string& utf8, int cx, int y, Rgba c,
                          int scale) {
    const std::u32string s = toU32(utf8);
    // The halved width is truncated: a text 7 wide centred on 10 starts at 7.
    font.draw(img_, cx - font.measure(s, scale) / 2, y, s, c, scale);
}

} // namespace art

/*
 * Rasterises simple shapes into a grid with one byte per pixel and combines such grids as sets.
 * Apart from rect, which takes whole pixels, a shape walks its bounding box and tests each pixel's
 * centre, (x + 0.5, y + 0.5), against the geometry; passing on = false carves the shape out
 * instead of adding it. Outside the grid, set does nothing and test reads false, so shapes may
 * hang over the edges and neighbour lookups need no bounds checks. Shapes and set operations
 * change the mask in place and return it for chaining, while shifted, flippedX and border build a
 * new mask of the same size.
 */
#include "mask.h"

#include <algorithm>
#include <cmath>

namespace art {

// Negative sizes become 0 before the product is taken. The buffer is sized from the members, so
// width_ and height_ must stay declared ahead of bits_, because members are initialised in
// declaration order.
Mask::Mask(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bits_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

bool Mask::test(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return false;
    }
    return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)] != 0;
}

void Mask::set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = on ? 1 : 0;
}

Mask& Mask::ellipse(float cx, float cy, float rx, float ry, bool on) {
    // A flat or negative radius leaves the mask as it was, which also keeps the divisions below
    // away from zero.
    if (rx <= 0 || ry <= 0) {
        return *this;
    }
    // The box is one pixel wider than the ellipse needs, so rounding cannot clip it; the centre
    // test alone decides. Limiting it to the grid just saves work.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(cx + rx)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)) - 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(cy + ry)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // A whole-number centre lies on the corner between four pixels: cx = 8 with rx = 8
            // spans columns 0 to 15 at its widest, with both end centres 7.5 away.
            const float dx = (x + 0.5F - cx) / rx;
            const float dy = (y + 0.5F - cy) / ry;
            if (dx * dx + dy * dy <= 1.0F) {
                set(x, y, on);
            }
        }
    }
    return *this;
}

Mask& Mask::rect(int x, int y, int w, int h, bool on) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            set(xx, yy, on);
        }
    }
    return *this;
}

Mask& Mask::roundRect(int x, int y, int w, int h, int radius, bool on) {
    // The radius is cut to half the shorter side, because std::clamp below needs its lower bound
    // not to exceed its upper one. A negative radius becomes 0 and gives a plain rectangle.
    const float r = static_cast<float>(std::max(0, std::min({radius, w / 2, h / 2})));
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            const float px = xx + 0.5F;
            const float py = yy + 0.5F;
            // (cx, cy) is the nearest point of the rectangle inset by r, so only pixels near a
            // corner can be further than r away. With r = 2 the corner pixel is at 1.5² + 1.5² =
            // 4.5 > 4 and is dropped, while its neighbour at 0.5² + 1.5² = 2.5 stays.
            const float cx = std::clamp(px, x + r, x + w - r);
            const float cy = std::clamp(py, y + r, y + h - r);
            if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r) {
                set(xx, yy, on);
            }
        }
    }
    return *this;
}

Mask& Mask::polygon(const std::vector<std::pair<float, float>>& points, bool on) {
    const std::size_t n = points.size();
    if (n < 3) {
        return *this;
    }
    float minX = points[0].first;
    float maxX = minX;
    float minY = points[0].second;
    float maxY = minY;
    for (const auto& [px, py] : points) {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    const int bx0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int bx1 = std::min(width_, static_cast<int>(std::ceil(maxX)) + 1);
    const int by0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int by1 = std::min(height_, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = by0; y < by1; ++y) {
        const float py = y + 0.5F;
        for (int x = bx0; x < bx1; ++x) {
            const float px = x + 0.5F;
            bool in = false;
            // Even-odd rule: each edge crossed to the right of the pixel flips `in`. j trails i
            // and starts at the last point, so the outline closes itself and callers need not
            // repeat the first point.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                // The first test keeps only edges whose ends lie on different sides of the row
                // centre. That skips horizontal edges, so yj - yi is never zero here, and counts a
                // corner lying exactly on the row consistently.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
                    in = !in;
                }
            }
            if (in) {
                set(x, y, on);
            }
        }
    }
    return *this;
}

Mask& Mask::line(float x0, float y0, float x1, float y1, float thickness, bool on) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    const float r = thickness / 2.0F;
    const int bx0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - r)) - 1);
    const int bx1 = std::min(width_, static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1);
    const int by0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1);
    const int by1 = std::min(height_, static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1);
    for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
            const float px = x + 0.5F;
            const float py = y + 0.5F;
            // t is the position along the segment nearest to the pixel. Clamping it to 0..1 gives
            // round ends: thickness 2 from (2, 5) to (6, 5) fills rows 4 and 5, columns 1 to 6. A
            // segment of zero length becomes a disc.
            float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0F;
            t = std::clamp(t, 0.0F, 1.0F);
            const float qx = x0 + t * dx - px;
            const float qy = y0 + t * dy - py;
            if (qx * qx + qy * qy <= r * r) {
                set(x, y, on);
            }
        }
    }
    return *this;
}

// The masks may differ in size: pixels of the other one beyond this grid are ignored.
Mask& Mask::unite(const Mask& other) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (other.test(x, y)) {
                set(x, y);
            }
        }
    }
    return *this;
}

Mask& Mask::subtract(const Mask& other) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (other.test(x, y)) {
                set(x, y, false);
            }
        }
    }
    return *this;
}

// Where the other mask is smaller, everything beyond it is cleared, since test reads false there.
Mask& Mask::intersect(const Mask& other) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!other.test(x, y)) {
                set(x, y, false);
            }
        }
    }
    return *this;
}

// Pixels pushed over an edge are lost, so shifting back does not bring them back.
Mask Mask::shifted(int dx, int dy) const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (test(x, y)) {
                out.set(x + dx, y + dy);
            }
        }
    }
    return out;
}

Mask Mask::flippedX() const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (test(x, y)) {
                // Mirrors about the middle of the grid, not of the shape: in a width of 16, column
                // 0 lands in column 15.
                out.set(width_ - 1 - x, y);
            }
        }
    }
    return out;
}

Mask Mask::border() const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The area beyond the grid counts as outside, so a shape that fills the canvas gets a
            // border along the canvas edges too. An empty pixel that touches only diagonally does
            // not make a border.
            if (test(x, y) &&
                (!test(x - 1, y) || !test(x + 1, y) || !test(x, y - 1) || !test(x, y + 1))) {
                out.set(x, y);
            }
        }
    }
    return out;
}

} // namespace art

#pragma once

#include <utility>
#include <vector>

namespace art {

// A set of pixels, built from simple shapes. Shapes are painted (shaded and outlined) as a whole,
// which is what gives every sprite the same lighting.
class Mask {
public:
    Mask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool test(int x, int y) const;
    void set(int x, int y, bool on = true);

    // Centre and radii may be fractional: (7.5, 7.5) with radius 8 is a 16-pixel disc.
    Mask& ellipse(float cx, float cy, float rx, float ry, bool on = true);
    Mask& circle(float cx, float cy, float r, bool on = true) { return ellipse(cx, cy, r, r, on); }
    Mask& rect(int x, int y, int w, int h, bool on = true);
    Mask& roundRect(int x, int y, int w, int h, int radius, bool on = true);
    Mask& polygon(const std::vector<std::pair<float, float>>& points, bool on = true);
    Mask& line(float x0, float y0, float x1, float y1, float thickness, bool on = true);

    Mask& unite(const Mask& other);
    Mask& subtract(const Mask& other);
    Mask& intersect(const Mask& other);
    Mask shifted(int dx, int dy) const;
    Mask flippedX() const;
    // The pixels of this mask that touch its outside (4-neighbourhood).
    Mask border() const;

private:
    int width_;
    int height_;
    std::vector<unsigned char> bits_;
};

} // namespace art

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelpreview {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// An RGB picture that can be drawn on with boxes and written as a PNG.
class PreviewImage {
public:
    PreviewImage(int width, int height, Rgb fill);
    int width() const { return width_; }
    int height() const { return height_; }
    // Fills the box [x0, x1) x [y0, y1) of pixels (y down), clipped to the picture.
    void fillBox(int x0, int y0, int x1, int y1, Rgb colour);
    // Blends the box with colour at the given opacity (0..1).
    void tintBox(int x0, int y0, int x1, int y1, Rgb colour, float opacity);
    void frameBox(int x0, int y0, int x1, int y1, Rgb colour, int thickness);
    // False, with a line on stderr, when the file cannot be written.
    bool writePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

} // namespace levelpreview

/*
 * Keeps a picture in memory as RGB pixels, row after row from the top, and encodes it with libpng.
 * Drawing funnels down to tintBox: frameBox lays four fillBox strips and fillBox is a tint at full
 * opacity, so clipping and blending live in one place. Later boxes blend over earlier ones, so the
 * order of drawing calls matters.
 */
#include "preview_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace levelpreview {

PreviewImage::PreviewImage(int width, int height, Rgb fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void PreviewImage::tintBox(int x0, int y0, int x1, int y1, Rgb colour, float opacity) {
    // After clipping, a box wholly outside has its start at or past its end, so the loops do
    // nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    // Drops the fraction: 100 tinted with 200 at 0.25 gives 75 + 50 = 125.
    auto mix = [opacity](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(static_cast<float>(a) * (1 - opacity) +
                                         static_cast<float>(b) * opacity);
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgb& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
            p = {mix(p.r, colour.r), mix(p.g, colour.g), mix(p.b, colour.b)};
        }
    }
}

void PreviewImage::fillBox(int x0, int y0, int x1, int y1, Rgb colour) {
    tintBox(x0, y0, x1, y1, colour, 1);
}

// The strips lie inside the box and overlap at the corners, which is harmless only because they
// are opaque.
void PreviewImage::frameBox(int x0, int y0, int x1, int y1, Rgb colour, int thickness) {
    fillBox(x0, y0, x1, y0 + thickness, colour);
    fillBox(x0, y1 - thickness, x1, y1, colour);
    fillBox(x0, y0, x0 + thickness, y1, colour);
    fillBox(x1 - thickness, y0, x1, y1, colour);
}

bool PreviewImage::writePng(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write \"%s\"\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in any later call jumps back here with a nonzero value, so this branch also
    // cleans up after failed writes.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "cannot encode \"%s\"\n", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        // libpng reads rows without writing them; the cast only drops const.
        auto* row = reinterpret_cast<png_bytep>(
            const_cast<Rgb*>(&pixels_[static_cast<std::size_t>(y * width_)]));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

} // namespace levelpreview

/*
 * Holds pictures as tightly packed four-byte pixels and moves them between files, single colours
 * and altered copies. Both load() overloads end in the one that reports through a string, which
 * brings whatever SDL_image decoded into this one layout. The other methods index rgba directly,
 * so they rely on it holding width * height * 4 bytes.
 */
#include "engine/render/image.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

std::uint8_t toByte(float v) {
    // Clamped before rounding, so a colour outside 0 to 1 saturates instead of wrapping round in
    // the byte: 1.2 becomes 255, and 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Widened to size_t before multiplying, so the offset of a large picture does not overflow
    // int.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Image Image::scaledTo(int w, int h) const {
    Image out(w, h);
    if (width <= 0 || height <= 0) {
        // An empty source leaves the result at the requested size, fully transparent.
        return out;
    }
    for (int y = 0; y < h; ++y) {
        int sy = static_cast<int>(static_cast<long long>(y) * height / h);
        for (int x = 0; x < w; ++x) {
            // Integer division picks the source column: going from 2 to 4 pixels wide, x = 0, 1,
            // 2, 3 reads columns 0, 0, 1, 1. The long long keeps the product from overflowing.
            int sx = static_cast<int>(static_cast<long long>(x) * width / w);
            std::memcpy(&out.rgba[(static_cast<std::size_t>(y) * w + x) * 4],
                        &rgba[(static_cast<std::size_t>(sy) * width + sx) * 4], 4);
        }
    }
    return out;
}

Image Image::greyed() const {
    Image out = *this;
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        float luminance =
            0.299f * out.rgba[i] + 0.587f * out.rgba[i + 1] + 0.114f * out.rgba[i + 2];
        // Pure red has luminance 0.299 * 255, about 76.2, and halved it is stored as 38 in all
        // three channels.
        auto grey = static_cast<std::uint8_t>(std::lround(luminance * GREYED_BRIGHTNESS));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = grey;
    }
    return out;
}

std::optional<Image> Image::load(const std::string& path) {
    std::string error;
    std::optional<Image> image = load(path, error);
    if (!image) {
        logWarning(error);
    }
    return image;
}

std::optional<Image> Image::load(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read image \"" + path + "\": " + IMG_GetError();
        return std::nullopt;
    }
    // A sheet decodes straight to these bytes; converting it anyway would copy 16 MB for nothing.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // The conversion made a separate surface or failed; either way the decoded one is finished
        // with, so it is freed before the null check below.
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        error = "cannot convert image \"" + path + "\": " + SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.reserve(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Steps by pitch but copies only row bytes, because SDL may pad the end of each surface
        // row.
        const std::uint8_t* line = src + static_cast<std::size_t>(y) * rgba->pitch;
        image.rgba.insert(image.rgba.end(), line, line + row);
    }
    SDL_FreeSurface(rgba);
    return image;
}

void Image::readyForThreads() {
    IMG_Init(IMG_INIT_PNG);
}

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0) {
        logWarning("cannot write an empty image to \"" + path + "\"");
        return false;
    }
    // The surface borrows the vector's bytes without copying them, so rgba must outlive it, and
    // freeing the surface leaves them alone. The cast is there because SDL takes a non-const
    // pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarning("cannot write \"" + path + "\": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        logWarning("cannot write \"" + path + "\": " + IMG_GetError());
    }
    return ok;
}

} // namespace engine

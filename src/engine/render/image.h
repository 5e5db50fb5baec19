#pragma once

#include "engine/core/vec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Straight (not premultiplied) RGBA pixels in memory, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    // x from the left, y from the top.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    // Nearest-neighbour resample to another size.
    Image scaledTo(int w, int h) const;
    // The locked look: every pixel desaturated and darkened, alpha kept.
    Image greyed() const;

    // Any format SDL_image reads; nothing (and one warning) when the file cannot be read.
    static std::optional<Image> load(const std::string& path);
    // The same, with the reason in `error` instead of the log. Once readyForThreads() has run,
    // it may run on several threads at once (each on a file of its own).
    static std::optional<Image> load(const std::string& path, std::string& error);
    // Starts the decoders on this thread: SDL_image starts them on first use without a lock.
    static void readyForThreads();
    // False (and one warning) when the file cannot be written.
    bool savePng(const std::string& path) const;
};

// Brightness of the locked look relative to the pixel's luminance.
constexpr float GREYED_BRIGHTNESS = 0.5f;

} // namespace engine

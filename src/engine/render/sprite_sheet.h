#pragma once

#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class RenderBackend;

// One PNG file of sprites, loaded as a texture the first time something on it is drawn. The
// greyed (locked) look is a second texture made from the same pixels when first needed.
//
// Decoding a large sheet is most of a drawn run's start-up, so it can be started early on a
// thread of its own; the texture itself is still made on the drawing thread.
class SpriteSheet {
public:
    SpriteSheet(std::string name, std::string path, int width, int height)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // As its file's header says.
    int width() const { return width_; }
    int height() const { return height_; }

    // Reads the file on another thread, for the next texture() to use instead of reading it
    // itself; when no thread can be started, texture() still reads it itself.
    void startDecoding();

    // The texture on this backend, or nullptr when the file cannot be read (one warning).
    const Texture* texture(RenderBackend& backend, bool greyed);

private:
    struct Decoded {
        std::optional<Image> image;
        std::string error;
    };

    // Touches nothing of the sheet: it runs on the decoding thread.
    static Decoded decode(const std::string& path);

    std::string name_;
    std::string path_;
    int width_;
    int height_;
    std::uint64_t backendSerial_ = 0;
    std::unique_ptr<Texture> normal_;
    std::unique_ptr<Texture> greyed_;
    bool failed_ = false;
    std::future<Decoded> decoding_;
};

} // namespace engine

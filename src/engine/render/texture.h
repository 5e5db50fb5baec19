#pragma once

#include <cstdint>

namespace engine {

// Pixels held by a render backend: a loaded sheet or a render target. The backend that made it
// frees it; one that outlived its backend just lets go.
class Texture {
  public:
    Texture(std::uint64_t backendSerial, int width, int height)
        : backendSerial_(backendSerial), width_(width), height_(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The serial of the backend that made it (RenderBackend::serial()).
    std::uint64_t backendSerial() const { return backendSerial_; }

  private:
    std::uint64_t backendSerial_;
    int width_;
    int height_;
};

} // namespace engine

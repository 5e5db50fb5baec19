#pragma once

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderBackend;

// A picture a camera draws into (its targetTexture) and a sprite can show. Hold it by
// shared_ptr: the camera and every renderer showing it keep it alive.
class RenderTexture {
  public:
    // Sizes are kept within 1..MAX_SIZE pixels.
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return sprite_.width; }
    int height() const { return sprite_.height; }
    // The whole picture, pivot at its centre.
    const Sprite& sprite() const { return sprite_; }

    // The backend's texture, made (transparent) on first use; nullptr if the backend cannot.
    Texture* target(RenderBackend& backend);

    static constexpr int MAX_SIZE = 4096;

  private:
    Sprite sprite_;
    std::unique_ptr<Texture> texture_;
    // The backend that could not make it: asked once, not every frame.
    std::uint64_t failedSerial_ = 0;
};

} // namespace engine

#pragma once

#include "engine/core/vec.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// One textured rectangle in target pixels (origin top-left, y down), as the backends draw it.
struct DrawQuad {
    int srcX = 0;
    int srcY = 0;
    int srcWidth = 0;
    int srcHeight = 0;
    float dstX = 0;
    float dstY = 0;
    float dstWidth = 0;
    float dstHeight = 0;
    // Clockwise on the target, about (centerX, centerY) measured from the rectangle's corner.
    float angle = 0;
    float centerX = 0;
    float centerY = 0;
    bool flipX = false;
    bool flipY = false;
    Color color;
};

// Where pixels go: a window, an off-screen surface, or nowhere. Owns the textures it makes.
class RenderBackend {
  public:
    RenderBackend();
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // Unique per backend ever made, so a texture can tell whether it is ours.
    std::uint64_t serial() const { return serial_; }

    // False for the backend that draws nothing: callers may skip all drawing work.
    virtual bool drawsPixels() const = 0;
    // The game's logical screen in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // A texture of the image, drawn with nearest-neighbour filtering and alpha blending.
    virtual std::unique_ptr<Texture> createTexture(const Image& image) = 0;
    // A texture that can be drawn into, transparent at first.
    virtual std::unique_ptr<Texture> createTarget(int width, int height) = 0;

    // Subsequent clear and draw calls go to this target (one of ours from createTarget).
    virtual void setTarget(Texture& target) = 0;
    virtual void clear(Color color) = 0;
    virtual void draw(const Texture& texture, const DrawQuad& quad) = 0;
    // Ends the frame: shows the canvas (a target) scaled to the screen with nearest-neighbour
    // filtering, where there is a screen to show it on.
    virtual void present(Texture& canvas) = 0;
    // The target's pixels, or nothing when they cannot be read.
    virtual std::optional<Image> readPixels(Texture& target) = 0;

  private:
    std::uint64_t serial_;
};

} // namespace engine

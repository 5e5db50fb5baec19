/*
 * Stands in for a real backend by reporting the screen size it was given and ignoring every
 * drawing call.
 */
#pragma once

#include "engine/render/render_backend.h"

namespace engine {

// Draws nothing: the fastest headless runs. Textures exist only as sizes.
class NullRenderBackend : public RenderBackend {
  public:
    NullRenderBackend(int screenWidth, int screenHeight)
        : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    // RenderSystem::render() returns early on this, so no sprites are collected or sorted.
    bool drawsPixels() const override { return false; }
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }

    std::unique_ptr<Texture> createTexture(const Image& image) override;
    std::unique_ptr<Texture> createTarget(int width, int height) override;
    void setTarget(Texture&) override {}
    void clear(Color) override {}
    void draw(const Texture&, const DrawQuad&) override {}
    void present(Texture&) override {}
    // Nothing was drawn, so there are no pixels to hand back.
    std::optional<Image> readPixels(Texture&) override { return std::nullopt; }

  private:
    int screenWidth_;
    int screenHeight_;
};

} // namespace engine

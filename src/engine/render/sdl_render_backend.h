#pragma once

#include "engine/render/render_backend.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws with SDL_Renderer: into a window (letterboxed into whatever shape the window has) or, in
// software, off screen without any display; there the canvas is only read back for screenshots.
class SdlRenderBackend : public RenderBackend {
public:
    // Nothing (and one error) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderBackend> forWindow(SDL_Window* window, int screenWidth,
                                                       int screenHeight);
    static std::unique_ptr<SdlRenderBackend> offscreen(int screenWidth, int screenHeight);
    ~SdlRenderBackend() override;

    bool drawsPixels() const override { return true; }
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }

    std::unique_ptr<Texture> createTexture(const Image& image) override;
    std::unique_ptr<Texture> createTarget(int width, int height) override;
    void setTarget(Texture& target) override;
    void clear(Color color) override;
    void draw(const Texture& texture, const DrawQuad& quad) override;
    void present(Texture& canvas) override;
    std::optional<Image> readPixels(Texture& target) override;

private:
    SdlRenderBackend(std::shared_ptr<SDL_Renderer> renderer, SDL_Window* window,
                     SDL_Surface* surface, int screenWidth, int screenHeight);
    SDL_Texture* convertedTexture(const Image& image);
    SDL_Texture* convertedInPlace(const Image& image);

    std::shared_ptr<SDL_Renderer> renderer_;
    SDL_Window* window_;
    SDL_Surface* surface_;
    int screenWidth_;
    int screenHeight_;
    bool software_ = false;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

} // namespace engine

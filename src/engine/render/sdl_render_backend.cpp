#include "engine/render/sdl_render_backend.h"

#include "engine/core/log.h"
#include "engine/render/letterbox.h"
#include "engine/render/quad_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// An SDL texture that frees itself only while its renderer lives: SDL frees a renderer's textures
// with it, and a sprite sheet may outlive the backend.
class SdlTexture : public Texture {
public:
    SdlTexture(std::uint64_t serial, SDL_Texture* texture, int w, int h,
               const std::shared_ptr<SDL_Renderer>& renderer)
        : Texture(serial, w, h), texture_(texture), renderer_(renderer) {}
    ~SdlTexture() override {
        if (!renderer_.expired()) {
            SDL_DestroyTexture(texture_);
        }
    }
    SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
    std::weak_ptr<SDL_Renderer> renderer_;
};

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The targets' own format: the software renderer's fast blending blitters need sheets in it too.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

SDL_Texture* native(const Texture& texture) {
    return static_cast<const SdlTexture&>(texture).get();
}

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::forWindow(SDL_Window* window, int screenWidth,
                                                              int screenHeight) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        logError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::shared_ptr<SDL_Renderer>(renderer, SDL_DestroyRenderer), window,
                             nullptr, screenWidth, screenHeight));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int screenWidth, int screenHeight) {
    // Everything is drawn into targets and read back from the canvas, so the renderer's own
    // surface is never shown and needs no size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        // Without memory for one surface nothing else would work either.
        logError(std::string("cannot create the off-screen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::shared_ptr<SDL_Renderer>(renderer, SDL_DestroyRenderer), nullptr,
                             surface, screenWidth, screenHeight));
}

SdlRenderBackend::SdlRenderBackend(std::shared_ptr<SDL_Renderer> renderer, SDL_Window* window,
                                   SDL_Surface* surface, int screenWidth, int screenHeight)
    : renderer_(std::move(renderer)), window_(window), surface_(surface), screenWidth_(screenWidth),
      screenHeight_(screenHeight) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() {
    renderer_.reset();
    SDL_FreeSurface(surface_);
}

SDL_Texture* SdlRenderBackend::convertedTexture(const Image& image) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* surface = rgba ? SDL_ConvertSurfaceFormat(rgba, TEXTURE_FORMAT, 0) : nullptr;
    SDL_FreeSurface(rgba);
    SDL_Texture* texture =
        surface ? SDL_CreateTextureFromSurface(renderer_.get(), surface) : nullptr;
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* SdlRenderBackend::convertedInPlace(const Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_.get(), TEXTURE_FORMAT, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    int converted =
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          image.width * 4, TEXTURE_FORMAT, pixels, pitch);
    SDL_UnlockTexture(texture);
    if (converted != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

std::unique_ptr<Texture> SdlRenderBackend::createTexture(const Image& image) {
    // A software renderer's streaming texture is its plain picture in memory, so the pixels can
    // be converted right into it; other renderers would keep a second copy for streaming.
    SDL_Texture* texture = software_ ? convertedInPlace(image) : convertedTexture(image);
    if (!texture) {
        logWarning(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return std::make_unique<SdlTexture>(serial(), texture, image.width, image.height, renderer_);
}

std::unique_ptr<Texture> SdlRenderBackend::createTarget(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_.get(), TEXTURE_FORMAT, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        logWarning(std::string("cannot create a render target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    auto result = std::make_unique<SdlTexture>(serial(), texture, width, height, renderer_);
    setTarget(*result);
    clear({0, 0, 0, 0});
    return result;
}

void SdlRenderBackend::setTarget(Texture& target) {
    SDL_SetRenderTarget(renderer_.get(), native(target));
    targetWidth_ = target.width();
    targetHeight_ = target.height();
}

void SdlRenderBackend::clear(Color color) {
    SDL_SetRenderDrawColor(renderer_.get(), channel(color.r), channel(color.g), channel(color.b),
                           channel(color.a));
    SDL_RenderClear(renderer_.get());
}

void SdlRenderBackend::draw(const Texture& texture, const DrawQuad& whole) {
    DrawQuad quad = whole;
    // The software renderer scales a copy that reaches past the target into a scratch picture
    // of its full size first: a transition zoomed far past the screen cost a frame in itself.
    if (!clipToTarget(quad, targetWidth_, targetHeight_)) {
        return;
    }
    SDL_Texture* t = native(texture);
    SDL_SetTextureColorMod(t, channel(quad.color.r), channel(quad.color.g), channel(quad.color.b));
    SDL_SetTextureAlphaMod(t, channel(quad.color.a));
    SDL_Rect src{quad.srcX, quad.srcY, quad.srcWidth, quad.srcHeight};
    SDL_FRect dst{quad.dstX, quad.dstY, quad.dstWidth, quad.dstHeight};
    if (quad.angle == 0 && !quad.flipX && !quad.flipY) {
        // The plain copy is much the cheaper path in the software renderer.
        SDL_RenderCopyF(renderer_.get(), t, &src, &dst);
        return;
    }
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint center{quad.centerX, quad.centerY};
    SDL_RenderCopyExF(renderer_.get(), t, &src, &dst, quad.angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::present(Texture& canvas) {
    SDL_Renderer* r = renderer_.get();
    if (!window_) {
        // Off screen nobody looks: a screenshot scales the canvas itself, so skip the copy.
        SDL_RenderFlush(r);
        return;
    }
    SDL_Texture* t = native(canvas);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Letterbox box = Letterbox::fit(w, h, screenWidth_, screenHeight_);
    SDL_FRect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopyF(r, t, nullptr, &dst);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderPresent(r);
}

std::optional<Image> SdlRenderBackend::readPixels(Texture& target) {
    setTarget(target);
    Image image(target.width(), target.height());
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        logWarning(std::string("cannot read back the picture: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

} // namespace engine

/*
 * Creates the backend's texture on first request and again when the backend's serial changes,
 * while the sprite and its clamped size stay the same.
 */
#include "engine/render/render_texture.h"

#include "engine/render/render_backend.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) {
    sprite_.name = "render texture";
    sprite_.renderTexture = this;
    sprite_.width = std::clamp(width, 1, MAX_SIZE);
    sprite_.height = std::clamp(height, 1, MAX_SIZE);
}

Texture* RenderTexture::target(RenderBackend& backend) {
    if (texture_ && texture_->backendSerial() == backend.serial()) {
        return texture_.get();
    }
    texture_.reset();
    // The failure is kept per serial, so a backend with another serial is still asked.
    if (failedSerial_ == backend.serial()) {
        return nullptr;
    }
    texture_ = backend.createTarget(sprite_.width, sprite_.height);
    if (!texture_) {
        failedSerial_ = backend.serial();
    }
    return texture_.get();
}

} // namespace engine

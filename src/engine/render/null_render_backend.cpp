/*
 * Makes textures that carry only this backend's serial and a size; the image's pixels are not
 * kept.
 */
#include "engine/render/null_render_backend.h"

namespace engine {

std::unique_ptr<Texture> NullRenderBackend::createTexture(const Image& image) {
    return std::make_unique<Texture>(serial(), image.width, image.height);
}

std::unique_ptr<Texture> NullRenderBackend::createTarget(int width, int height) {
    return std::make_unique<Texture>(serial(), width, height);
}

} // namespace engine

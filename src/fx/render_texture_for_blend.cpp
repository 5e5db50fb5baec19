/*
 * Makes the sprite show the part of the grab camera's picture that matches its own place in the
 * main view. start binds the texture and fixes how large that part is; update moves it as the
 * object or the camera moves. If start gives up, renderer_ stays empty and update does nothing.
 */
#include "fx/render_texture_for_blend.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "play/game_controller.h"
#include "ui/main_camera.h"

#include <cmath>

namespace skyhop {

void RenderTextureForBlend::start() {
    auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
    const GameController* controller = GameController::instance;
    const engine::Camera* grab = controller ? controller->cameraGrabPass.get() : nullptr;
    const engine::Camera* camera = findMainCamera(world());
    if (!renderer || !grab || !grab->targetTexture || !camera || camera->halfHeight <= 0) {
        engine::logWarning("blend picture \"" + gameObject().name() +
                           "\": needs a sprite renderer, the grab camera's texture and a camera");
        return;
    }
    renderer->renderTexture = grab->targetTexture;
    renderer_ = renderer;
    const float width =
        static_cast<float>(grab->targetTexture->width()) * std::fabs(gameObject().localScale().x);
    // The object's width as a share of the view's height: 320 wide with a half height of 640 gives
    // 0.25. It is not recomputed when the scale or the camera changes.
    textureTiling = width * 0.5f / camera->halfHeight;
    renderer->textureScale = {textureTiling, textureTiling};
}

void RenderTextureForBlend::update() {
    engine::SpriteRenderer* renderer = renderer_.get();
    const engine::Camera* camera = findMainCamera(world());
    if (!renderer || !camera) {
        return;
    }
    const float s = camera->halfHeight;
    const engine::Vec3 o = gameObject().position();
    const engine::Vec3 c = camera->gameObject().position();
    // Centres the part when object and camera coincide: a tiling of 0.25 leaves 0.375 on each
    // side.
    const float edge = (1 - textureTiling) * 0.5f;
    renderer->textureOffset = {edge + (o.x - c.x) / (2 * s), edge + (o.y - c.y) / (2 * s)};
}

} // namespace skyhop

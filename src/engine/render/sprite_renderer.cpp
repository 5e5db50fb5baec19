/*
 * Keeps a sprite renderer registered with the world's render system while it is attached and
 * active. A non-null system_ is read as "registered", and every removal here checks it first.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"

namespace engine {

// system_ is not copied, since the copy is not registered itself. A new field must be added to
// this list, or clones lose its value.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other), sprite(other.sprite), renderTexture(other.renderTexture),
      textureOffset(other.textureOffset), textureScale(other.textureScale), color(other.color),
      sortingLayer(other.sortingLayer), orderInLayer(other.orderInLayer), flipX(other.flipX),
      flipY(other.flipY), greyed(other.greyed), visible(other.visible) {}

SpriteRenderer::~SpriteRenderer() {
    if (system_) {
        system_->removeRenderer(*this);
    }
}

const Sprite* SpriteRenderer::shownSprite() const {
    // A render texture takes precedence over a plain sprite when both are set.
    return renderTexture ? &renderTexture->sprite() : sprite;
}

std::unique_ptr<Component> SpriteRenderer::clone() const {
    return std::make_unique<SpriteRenderer>(*this);
}

void SpriteRenderer::attached() {
    system_ = nullptr;
    if (auto* system = world().service<RenderSystem>()) {
        system->addRenderer(*this);
    }
}

void SpriteRenderer::activeChanged(bool active) {
    if (!active && system_) {
        system_->removeRenderer(*this);
    } else if (active && !system_) {
        // The world may have no render system; the renderer then stays unregistered.
        if (auto* system = world().service<RenderSystem>()) {
            system->addRenderer(*this);
        }
    }
}

void SpriteRenderer::detached() {
    if (system_) {
        system_->removeRenderer(*this);
    }
}

} // namespace engine

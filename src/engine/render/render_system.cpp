/*
 * Draws each frame by running the active cameras in depth order, each into its own texture or into
 * one shared canvas that is then presented to the screen. For each camera the registered renderers
 * are filtered and placed by collect(), sorted, and sent to the backend by drawItem(). Renderers
 * and cameras are held as plain pointers, so they must be removed before they die, and the system
 * clears their system_ when it goes first. Screenshots read the same canvas, so they need a
 * rendered frame.
 */
#include "engine/render/render_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderSystem::RenderSystem(World& world, Resources& resources, RenderBackend& backend)
    : world_(world), backend_(backend), atlas_(resources) {
    world_.setService<RenderSystem>(this);
    world_.setService<SpriteAtlas>(&atlas_);
    if (backend_.drawsPixels()) {
        // Overlaps the sheets' decoding with the rest of start-up and with each other.
        atlas_.startDecoding();
    }
    // Objects built before the system existed are drawn too.
    for (GameObject* root : world_.roots()) {
        root->visit([this](const GameObject& o) {
            for (SpriteRenderer* r : o.getComponents<SpriteRenderer>()) {
                // One with system_ set is already in a list; adding it twice would draw it twice
                // and leave slot_ matching only one of the entries.
                if (!r->system_) {
                    addRenderer(*r);
                }
            }
            for (Camera* c : o.getComponents<Camera>()) {
                if (!c->system_) {
                    addCamera(*c);
                }
            }
            return true;
        });
    }
}

RenderSystem::~RenderSystem() {
    // Components can outlive the system. With system_ cleared, a camera's destructor does not call
    // back into an object that is gone.
    for (SpriteRenderer* r : renderers_) {
        r->system_ = nullptr;
    }
    for (Camera* c : cameras_) {
        c->system_ = nullptr;
    }
    if (World::current() == &world_) {
        // Cleared only while the service still points here, so a replacement registered since then
        // is kept.
        if (world_.service<RenderSystem>() == this) {
            world_.setService<RenderSystem>(nullptr);
        }
        if (world_.service<SpriteAtlas>() == &atlas_) {
            world_.setService<SpriteAtlas>(nullptr);
        }
    }
}

int RenderSystem::screenWidth() const {
    return backend_.screenWidth();
}
int RenderSystem::screenHeight() const {
    return backend_.screenHeight();
}

// --- Registration ----------------------------------------------------------------------------

void RenderSystem::addRenderer(SpriteRenderer& renderer) {
    renderer.system_ = this;
    // Must be read before the push_back: it is the index this renderer is about to occupy, and
    // removeRenderer() finds it by that index.
    renderer.slot_ = renderers_.size();
    // A renderer that comes back after a deactivation keeps its place among equals.
    if (renderer.order_ == 0) {
        renderer.order_ = nextOrder_++;
    }
    // Forgets the version seen during an earlier registration, so collect() does not match against
    // it.
    renderer.transformVersion_ = 0;
    renderers_.push_back(&renderer);
}

void RenderSystem::removeRenderer(SpriteRenderer& renderer) {
    // Drawing order comes from order_, so the list itself may be shuffled.
    std::size_t slot = renderer.slot_;
    // The last entry fills the gap, which avoids a search and a shift. Removing slot 1 of four
    // moves the renderer in slot 3 to slot 1 and updates its slot_. The test leaves the list alone
    // when the slot does not hold this renderer.
    if (slot < renderers_.size() && renderers_[slot] == &renderer) {
        renderers_[slot] = renderers_.back();
        renderers_[slot]->slot_ = slot;
        renderers_.pop_back();
    }
    renderer.system_ = nullptr;
}

void RenderSystem::addCamera(Camera& camera) {
    camera.system_ = this;
    // Unlike a renderer, a camera takes a new number each time it is added, so a returning one
    // draws after others of equal depth.
    camera.order_ = nextOrder_++;
    cameras_.push_back(&camera);
}

void RenderSystem::removeCamera(Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
    camera.system_ = nullptr;
}

// --- Drawing ---------------------------------------------------------------------------------

void RenderSystem::render() {
    lastDrawCount_ = 0;
    // framesRendered_ stays as it was on this path, so a backend without pixels yields no
    // screenshot.
    if (!backend_.drawsPixels()) {
        return;
    }
    cameraOrder_.clear();
    for (Camera* c : cameras_) {
        const GameObject& o = c->gameObject();
        if (c->enabled && o.activeInHierarchy() && !o.destroyed()) {
            cameraOrder_.push_back(c);
        }
    }
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), [](const Camera* a, const Camera* b) {
        // order_ settles equal depths, because std::sort alone may put equals in either order.
        return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
    });
    canvasSizedThisFrame_ = false;
    for (Camera* camera : cameraOrder_) {
        // canvasFor() runs only for cameras without a target texture. The flag it sets therefore
        // tells, after the loop, whether any camera drew to the screen.
        Texture* target =
            camera->targetTexture ? camera->targetTexture->target(backend_) : canvasFor(*camera);
        if (target) {
            drawCamera(*camera, *target);
        }
    }
    if (!canvasSizedThisFrame_) {
        // No camera draws to the screen: show black rather than an old picture.
        if (!canvas_) {
            canvas_ =
                backend_.createTarget(std::max(1, screenWidth()), std::max(1, screenHeight()));
        }
        if (canvas_) {
            backend_.setTarget(*canvas_);
            backend_.clear({0, 0, 0, 1});
        }
    }
    if (canvas_) {
        backend_.present(*canvas_);
        ++framesRendered_;
    }
}

Texture* RenderSystem::canvasFor(const Camera& camera) {
    // The first screen camera of the frame, the one with the lowest depth, decides the canvas
    // size; later ones draw onto the same canvas whatever their own half-height.
    if (!canvasSizedThisFrame_) {
        canvasSizedThisFrame_ = true;
        int sw = std::max(1, screenWidth());
        int sh = std::max(1, screenHeight());
        // One canvas pixel stands for one world unit, up to the screen's height. Half-height 284
        // on a 640x1136 screen gives a 320x568 canvas, which present() then enlarges twofold.
        long h = std::clamp(std::lround(2 * camera.halfHeight), 1L, static_cast<long>(sh));
        long w =
            std::clamp(std::lround(static_cast<double>(h) * sw / sh), 1L, static_cast<long>(sw));
        // Reused while the size holds, so a new target is not made every frame.
        if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
            canvas_ = backend_.createTarget(static_cast<int>(w), static_cast<int>(h));
        }
    }
    return canvas_.get();
}

void RenderSystem::drawCamera(const Camera& camera, Texture& target) {
    backend_.setTarget(target);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        backend_.clear(camera.backgroundColor);
    }
    // Tested after the clear, so a camera with no height still wipes its target but draws no
    // sprites.
    if (camera.halfHeight <= 0) {
        return;
    }
    ViewMapping view = ViewMapping::of(camera.gameObject().position().xy(), camera.halfWidth(),
                                       camera.halfHeight, target.width(), target.height());
    collect(camera, view);
    // Goes from the coarsest key to the finest. The final order_ is needed because
    // removeRenderer() shuffles the list; without it, sprites equal in all else could swap places
    // between frames.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        const SpriteRenderer& ra = *a.renderer;
        const SpriteRenderer& rb = *b.renderer;
        if (ra.sortingLayer != rb.sortingLayer) {
            return ra.sortingLayer < rb.sortingLayer;
        }
        if (ra.orderInLayer != rb.orderInLayer) {
            return ra.orderInLayer < rb.orderInLayer;
        }
        if (a.z != b.z) {
            return a.z > b.z; // the far one first, so the near one covers it
        }
        return ra.order_ < rb.order_;
    });
    for (const DrawItem& item : items_) {
        drawItem(item, target);
    }
}

void RenderSystem::collect(const Camera& camera, const ViewMapping& view) {
    items_.clear();
    for (SpriteRenderer* r : renderers_) {
        const GameObject& o = r->gameObject();
        // These tests come before any transform is read, so hidden, fully transparent, inactive or
        // masked-out sprites cost little.
        if (!r->visible || r->color.a <= 0 || !o.activeInHierarchy() || o.destroyed() ||
            !camera.drawsLayer(o.layer())) {
            continue;
        }
        const Sprite* sprite = r->shownSprite();
        if (!sprite) {
            continue;
        }
        std::uint64_t version = o.transformVersion();
        // The world transform is stored on the renderer and read again only when the object's
        // version changes. Several cameras in a frame share the stored values, as do later frames
        // in which the object stays still.
        if (version != r->transformVersion_) {
            r->transformVersion_ = version;
            r->worldPosition_ = o.position();
            r->worldRotation_ = o.rotation();
            r->worldScale_ = o.lossyScale();
        }
        DrawItem item{r, r->worldPosition_.z, {}};
        // place() fills in the quad, and a renderer it turns down is left out for this camera
        // only.
        if (view.place(*sprite, r->worldPosition_.xy(), r->worldRotation_, r->worldScale_, r->flipX,
                       r->flipY, item.quad)) {
            items_.push_back(item);
        }
    }
}

void RenderSystem::textureRegion(const SpriteRenderer& r, const Sprite& sprite, DrawQuad& quad) {
    auto span = [](float fraction, int size) {
        return std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(size))), 1,
                          size);
    };
    auto start = [](float fraction, int size, int length) {
        return std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(size))), 0,
                          size - length);
    };
    // The size is settled before the start, because the start is clamped to leave room for it.
    // With a width of 100, scale 0.5 takes 50 pixels, and offset 0.75 asks for 75 but is held to
    // 50.
    quad.srcWidth = span(r.textureScale.x, sprite.width);
    quad.srcHeight = span(r.textureScale.y, sprite.height);
    quad.srcX = sprite.x + start(r.textureOffset.x, sprite.width, quad.srcWidth);
    // Rows count from the top of the picture, fractions from its bottom.
    quad.srcY = sprite.y + sprite.height - quad.srcHeight -
                start(r.textureOffset.y, sprite.height, quad.srcHeight);
}

void RenderSystem::drawItem(const DrawItem& item, const Texture& target) {
    const SpriteRenderer& r = *item.renderer;
    // Not tested for null again, since collect() has already dropped renderers that show no
    // sprite.
    const Sprite& sprite = *r.shownSprite();
    DrawQuad quad = item.quad;
    quad.color = r.color;
    const Texture* texture = nullptr;
    if (sprite.renderTexture) {
        texture = sprite.renderTexture->target(backend_);
        // Replaces the source rectangle that came with the item, so textureScale and textureOffset
        // take effect for render textures and not for sheets.
        textureRegion(r, sprite, quad);
        if (r.greyed) {
            // A picture drawn this frame has no grey copy; darkening alone marks it.
            quad.color.r *= GREYED_BRIGHTNESS;
            quad.color.g *= GREYED_BRIGHTNESS;
            quad.color.b *= GREYED_BRIGHTNESS;
        }
    } else if (sprite.sheet) {
        // The sheet is asked for its grey version here, so the colour is not darkened as well.
        texture = sprite.sheet->texture(backend_, r.greyed);
    }
    // A camera cannot draw a picture into itself.
    if (!texture || texture == &target) {
        return;
    }
    backend_.draw(*texture, quad);
    // Counts quads handed to the backend, summed over all cameras of the frame; skipped items do
    // not count.
    ++lastDrawCount_;
}

// --- Screenshots -----------------------------------------------------------------------------

std::optional<Image> RenderSystem::captureScreen() {
    if (framesRendered_ == 0 || !canvas_) {
        return std::nullopt;
    }
    std::optional<Image> canvas = backend_.readPixels(*canvas_);
    if (!canvas) {
        return std::nullopt;
    }
    // The canvas can be smaller than the screen, so it is enlarged to screen size with the same
    // nearest-neighbour look that present() gives.
    return canvas->scaledTo(std::max(1, screenWidth()), std::max(1, screenHeight()));
}

bool RenderSystem::saveScreenshot(const std::string& path) {
    std::optional<Image> shot = captureScreen();
    if (!shot) {
        logWarning("no frame has been drawn; screenshot \"" + path + "\" not written");
        return false;
    }
    return shot->savePng(path);
}

} // namespace engine

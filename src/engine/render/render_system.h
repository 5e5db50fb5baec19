#pragma once

#include "engine/render/image.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/view_mapping.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Camera;
class RenderBackend;
class Resources;
class SpriteRenderer;
class Texture;
class World;

// Draws the world once per frame through every enabled camera, in increasing camera depth.
//
// Screen cameras draw into a canvas at the view's own resolution (one pixel per world unit for
// the first screen camera of the frame, at most the screen's size), and the canvas is scaled to
// the screen once, with nearest-neighbour filtering: much cheaper than scaling every sprite.
//
// Registers itself as the world's RenderSystem and its atlas as the world's SpriteAtlas.
class RenderSystem {
  public:
    // Loads the sprite index through `resources`; the backend must outlive this system.
    RenderSystem(World& world, Resources& resources, RenderBackend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void render();

    // The last frame at screen size, rows from the top; nothing before the first frame or with
    // a backend that draws nothing.
    std::optional<Image> captureScreen();
    // A PNG of the last frame at screen size; false (and one warning) when there is none.
    bool saveScreenshot(const std::string& path);

    int screenWidth() const;
    int screenHeight() const;
    SpriteAtlas& sprites() { return atlas_; }
    RenderBackend& backend() { return backend_; }

    // Sprites drawn in the last frame, over all cameras (culled ones not counted).
    std::size_t lastDrawCount() const { return lastDrawCount_; }
    std::uint64_t framesRendered() const { return framesRendered_; }
    // Every camera of the world, enabled or not, in the order they were added.
    const std::vector<Camera*>& cameras() const { return cameras_; }

  private:
    friend class Camera;
    friend class SpriteRenderer;

    struct DrawItem {
        const SpriteRenderer* renderer;
        float z;
        DrawQuad quad;
    };

    void addRenderer(SpriteRenderer& renderer);
    void removeRenderer(SpriteRenderer& renderer);
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);

    Texture* canvasFor(const Camera& camera);
    void drawCamera(const Camera& camera, Texture& target);
    void collect(const Camera& camera, const ViewMapping& view);
    void drawItem(const DrawItem& item, const Texture& target);
    // The part of a render texture a renderer asks for, as the quad's source rectangle.
    static void textureRegion(const SpriteRenderer& r, const Sprite& sprite, DrawQuad& quad);

    World& world_;
    RenderBackend& backend_;
    SpriteAtlas atlas_;
    std::vector<SpriteRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> cameraOrder_;
    std::vector<DrawItem> items_;
    std::unique_ptr<Texture> canvas_;
    bool canvasSizedThisFrame_ = false;
    std::uint64_t nextOrder_ = 1;
    std::size_t lastDrawCount_ = 0;
    std::uint64_t framesRendered_ = 0;
};

} // namespace engine

#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class RenderSystem;
class RenderTexture;
struct Sprite;

// Draws a sprite with its pivot at the object's world position, turned by the object's world
// rotation and sized by its lossy scale (a negative scale mirrors, like the flips).
class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;
    // When set, its picture is shown instead of `sprite`.
    std::shared_ptr<RenderTexture> renderTexture;
    // The part of the render texture's picture that is drawn, stretched over the picture's full
    // size: its corner and size as fractions of the picture, from the bottom-left. A part that
    // reaches past an edge is slid back inside.
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    // Multiplies the sprite's colours; alpha fades it.
    Color color;
    // Drawing order: sorting layer, then order in layer, then depth (smaller z in front).
    int sortingLayer = 0;
    int orderInLayer = 0;
    bool flipX = false;
    bool flipY = false;
    // The locked look: desaturated and darkened.
    bool greyed = false;
    bool visible = true;

    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* s) : sprite(s) {}
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    // What would be drawn: the render texture's picture, else `sprite` (maybe nullptr).
    const Sprite* shownSprite() const;

    std::unique_ptr<Component> clone() const override;

  protected:
    void attached() override;
    void detached() override;
    // Inactive renderers leave the system's list, so that drawing never walks past the
    // deactivated parts of a scene however many pile up.
    void activeChanged(bool active) override;

  private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    std::uint64_t order_ = 0;
    // The world transform as of transformVersion_, so still objects cost no matrix work.
    std::uint64_t transformVersion_ = 0;
    Vec3 worldPosition_;
    float worldRotation_ = 0;
    Vec2 worldScale_{1, 1};
};

} // namespace engine

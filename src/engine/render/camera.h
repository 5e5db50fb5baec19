#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderSystem;
class RenderTexture;

enum class CameraClearFlags {
    SolidColor, // fill with backgroundColor first
    Nothing,    // draw over what the target already holds
};

// An orthographic view centred on its object's world position (the object's rotation is not
// applied). Its children form a heads-up display: they move with it like any child.
class Camera : public Component {
  public:
    // The half-height that shows 320 units across a 640x1136 screen, until the screen fit sets it.
    static constexpr float DEFAULT_HALF_HEIGHT = 284;
    // The screen assumed when no render system is there to say.
    static constexpr int DEFAULT_SCREEN_WIDTH = 640;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1136;

    // Half the visible height in world units; the width follows the output's aspect.
    float halfHeight = DEFAULT_HALF_HEIGHT;
    Color backgroundColor{0, 0, 0, 1};
    // Cameras draw in increasing depth.
    float depth = 0;
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Null draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    bool enabled = true;

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The output in pixels: the target texture's size, else the screen's.
    Vec2 pixelSize() const;
    // Width over height of the output.
    float aspect() const;
    float halfWidth() const { return halfHeight * aspect(); }
    // Output pixels with the origin at the bottom-left.
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    bool drawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    std::unique_ptr<Component> clone() const override;

  protected:
    void attached() override;
    void detached() override;

  private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
    std::uint64_t order_ = 0;
};

} // namespace engine

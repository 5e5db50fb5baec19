#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
class SpriteRenderer;
}

namespace skyhop {

// Shows the play controller's grab camera picture (`cameraGrabPass`) on its object, cut so that
// the part of the screen the object covers is what the object shows: the picture stays lined up
// with the screen however the object moves.
//
// The object's sprite renderer draws the grab texture; its width on screen is the texture's
// width times the object's x scale.
class RenderTextureForBlend : public engine::Behaviour {
public:
    // The fraction of the grab picture, across and up, that the object covers.
    float textureTiling = 1;

    // Before the first update: the renderer shows the grab texture at the object's size.
    void start() override;
    // Every frame: the shown part follows the object's place relative to the camera.
    void update() override;

private:
    engine::Ref<engine::SpriteRenderer> renderer_;
};

} // namespace skyhop

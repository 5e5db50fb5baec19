#pragma once

#include "engine/render/sprite_renderer.h"

namespace skyhop {

// What a material chooses for a sprite in this engine: the plain picture or the locked look
// (desaturated and darkened). Colour stays with the renderer's tint.
struct SpriteMaterial {
    bool greyed = false;

    void applyTo(engine::SpriteRenderer& renderer) const { renderer.greyed = greyed; }
};

} // namespace skyhop

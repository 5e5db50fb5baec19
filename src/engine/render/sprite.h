#pragma once

#include "engine/core/vec.h"

#include <string>

namespace engine {

class RenderTexture;
class SpriteSheet;

// A region of a texture with a pivot. One texture pixel is one world unit.
struct Sprite {
    std::string name;
    // Exactly one of the two holds the pixels.
    SpriteSheet* sheet = nullptr;
    RenderTexture* renderTexture = nullptr;
    // The region's top-left pixel and size in its texture.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // As a fraction of the region, from its bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
};

} // namespace engine

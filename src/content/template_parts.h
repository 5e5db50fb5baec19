#pragma once

#include "engine/core/vec.h"

#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class GameObject;
class SpriteRenderer;
class World;
struct Sprite;
} // namespace engine

namespace skyhop {

// Building blocks of templates: pictures by name and colliders fitted to them.

// The sprite of that name, or nullptr (with one warning) when the art has none or nothing draws.
const engine::Sprite* spriteNamed(engine::World& world, const std::string& name);
// name_00, name_01, ... as the art has them.
std::vector<const engine::Sprite*> spriteListNamed(engine::World& world, const std::string& name);

engine::SpriteRenderer* addSprite(engine::GameObject& object, const std::string& name);

// A box over the picture of the object's sprite renderer: its size, centred on what is drawn.
// Without a picture, a box of `fallback` size hanging below and right of the origin like a cell.
engine::BoxCollider* addPictureCollider(engine::GameObject& object,
                                        engine::Vec2 fallback = {16, 16});

// The centre of a sprite's picture relative to its pivot.
engine::Vec2 pictureCentre(const engine::Sprite& sprite);

} // namespace skyhop

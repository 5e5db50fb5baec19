/*
 * Looks up art by name through the world's render system and fits components to it. Without a
 * render system the lookups give null or an empty list, and addSprite hands that null on to the
 * new renderer. addPictureCollider sizes its box from the renderer's current sprite, so the
 * picture has to be added before the collider.
 */
#include "content/template_parts.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace skyhop {

const engine::Sprite* spriteNamed(engine::World& world, const std::string& name) {
    auto* render = world.service<engine::RenderSystem>();
    return render ? render->sprites().sprite(name) : nullptr;
}

std::vector<const engine::Sprite*> spriteListNamed(engine::World& world, const std::string& name) {
    auto* render = world.service<engine::RenderSystem>();
    return render ? render->sprites().spriteList(name) : std::vector<const engine::Sprite*>{};
}

engine::SpriteRenderer* addSprite(engine::GameObject& object, const std::string& name) {
    return object.addComponent<engine::SpriteRenderer>(spriteNamed(object.world(), name));
}

// The pivot is a fraction of the size: a 32 by 32 sprite with pivot (0, 1) has its centre at (16,
// -16).
engine::Vec2 pictureCentre(const engine::Sprite& sprite) {
    float w = static_cast<float>(sprite.width);
    float h = static_cast<float>(sprite.height);
    return {(0.5f - sprite.pivot.x) * w, (0.5f - sprite.pivot.y) * h};
}

engine::BoxCollider* addPictureCollider(engine::GameObject& object, engine::Vec2 fallback) {
    auto* renderer = object.getComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = renderer ? renderer->sprite : nullptr;
    auto* collider = object.addComponent<engine::BoxCollider>();
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        collider->setSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
        collider->setOffset(pictureCentre(*sprite));
    } else {
        collider->setSize(fallback);
        // Half the size right and down, so (16, 16) gives an offset of (8, -8).
        collider->setOffset({fallback.x / 2, -fallback.y / 2});
    }
    return collider;
}

} // namespace skyhop

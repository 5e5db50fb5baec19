/*
 * Turns names from the sprite atlas into the panels, pictures, texts and buttons of the service
 * screens. Sprites are looked up through the world's atlas service, and a missing atlas leaves
 * objects without pictures rather than stopping the build. Panels are made of stretched and
 * mirrored pictures, which are lowered beneath the order that pictures, texts and buttons share.
 * Positions are local to the parent, so a caller first creates the screen's root and then measures
 * its camera to place things against the view's edges.
 */
#include "content/services_views_parts.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

namespace skyhop {
namespace {

// The popup frame's pieces are this many units square; their centres lie on the frame's edges.
constexpr float PIECE = 12;

// Built once: every text of the services views shares it.
const std::u16string& printableAscii() {
    // Holds the codes 32 to 126, 95 characters in all, so a character's index is its code minus
    // 32: 'A' (65) is at 33. The static string outlives every caller, which makes returning a
    // reference valid.
    static const std::u16string all = [] {
        std::u16string chars;
        for (char16_t c = 32; c < 127; ++c) {
            chars.push_back(c);
        }
        return chars;
    }();
    return all;
}

// Returns the renderer instead of the object so that the caller can replace the content order set
// by addPicture.
engine::SpriteRenderer* piece(engine::World& world, engine::GameObject& parent,
                              const std::string& name, engine::Vec2 at, engine::Vec2 scale) {
    engine::GameObject* object = addPicture(world, parent, name, at, scale);
    return object->getComponent<engine::SpriteRenderer>();
}

} // namespace

const engine::Sprite* servicesSprite(engine::World& world, const std::string& name) {
    auto* atlas = world.service<engine::SpriteAtlas>();
    return atlas ? atlas->sprite(name) : nullptr;
}

// Searches the root and its children, so the camera has to exist before a layout is measured;
// without one the result is the engine's default.
float screenHalfHeight(const engine::GameObject& screenRoot) {
    const auto* camera = screenRoot.getComponentInChildren<engine::Camera>();
    return camera ? camera->halfHeight : engine::Camera::DEFAULT_HALF_HEIGHT;
}

engine::GameObject* addPicture(engine::World& world, engine::GameObject& parent,
                               const std::string& sprite, engine::Vec2 at, engine::Vec2 scale) {
    engine::GameObject* object = world.create(sprite, &parent);
    object->setLocalPosition({at.x, at.y, 0});
    object->setLocalScale(scale);
    auto* renderer = object->addComponent<engine::SpriteRenderer>(servicesSprite(world, sprite));
    renderer->orderInLayer = CONTENT_ORDER;
    return object;
}

// The edges run between the corner pieces without overlap. For a size of 240 by 132, the corners
// sit at x = -120 and 120, and the top edge is stretched by (240 - 12) / 12 = 19 to 228 units,
// from -114 to 114, just where the corners begin. The drawn frame is therefore 12 units larger
// than `size` each way, 252 by 144 here. Both sides of `size` must exceed 12, or a stretch factor
// drops to zero or flips the piece.
void addPanel(engine::World& world, engine::GameObject& parent, engine::Vec2 at,
              engine::Vec2 size) {
    engine::GameObject* panel = world.create("panel", &parent);
    panel->setLocalPosition({at.x, at.y, 0});
    float hw = size.x / 2;
    float hh = size.y / 2;
    float across = (size.x - PIECE) / PIECE;
    float down = (size.y - PIECE) / PIECE;
    // The art has the left and the top-left pieces; the right side is the left one mirrored.
    const struct {
        const char* name;
        engine::Vec2 at;
        engine::Vec2 scale;
    } pieces[] = {
        {"popup_center", {0, 0}, {across, down}},
        {"popup_top_left_corner", {-hw, hh}, {1, 1}},
        {"popup_top_left_corner", {hw, hh}, {-1, 1}},
        {"popup_bottom_left_corner", {-hw, -hh}, {1, 1}},
        {"popup_bottom_left_corner", {hw, -hh}, {-1, 1}},
        {"popup_top_middle", {0, hh}, {across, 1}},
        {"popup_bottom_middle", {0, -hh}, {across, 1}},
        {"popup_left_middle", {-hw, 0}, {1, down}},
        {"popup_left_middle", {hw, 0}, {-1, down}},
    };
    for (const auto& p : pieces) {
        piece(world, *panel, p.name, p.at, p.scale)->orderInLayer = PANEL_ORDER;
    }
}

TextComponent* addText(engine::World& world, engine::GameObject& parent, ServicesFont font,
                       const std::string& value, engine::Vec2 at, bool centred) {
    engine::GameObject* object = world.create("text", &parent);
    object->setLocalPosition({at.x, at.y, 0});
    object->addComponent<engine::SpriteRenderer>()->orderInLayer = CONTENT_ORDER;
    auto* text = object->addComponent<TextComponent>();
    if (auto* atlas = world.service<engine::SpriteAtlas>()) {
        text->numberSprites =
            atlas->spriteList(font == ServicesFont::TEXT ? "font_text" : "font_label");
    }
    // Only this font gets its own character set and gaps; the label font keeps the component's
    // defaults. These are set before the string below, so that it is laid out with them.
    if (font == ServicesFont::TEXT) {
        text->characters = printableAscii();
        text->regularGap = 1;
        text->spaceGap = 4;
    }
    text->align = centred ? TextComponent::ALIGN::CENTER : TextComponent::ALIGN::LEFT;
    // An empty value leaves the component untouched, for texts that are filled in later.
    if (!value.empty()) {
        text->setStringValue(value);
    }
    return text;
}

SimpleButton* addButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                        engine::Vec2 at) {
    const engine::Sprite* up = servicesSprite(world, "button_" + name + "_up");
    const engine::Sprite* held = servicesSprite(world, "button_" + name + "_down");
    engine::GameObject* object = world.create("button " + name, &parent);
    object->setLocalPosition({at.x, at.y, 0});
    object->addComponent<engine::SpriteRenderer>(up)->orderInLayer = CONTENT_ORDER;
    // The picture's width and height are used directly as units; without a picture the button
    // still gets a 32 by 32 hit area.
    engine::Vec2 size =
        up ? engine::Vec2{static_cast<float>(up->width), static_cast<float>(up->height)}
           : engine::Vec2{32, 32};
    object->addComponent<engine::BoxCollider>(size);
    auto* button = object->addComponent<SimpleButton>();
    button->spriteUp = up;
    button->spriteDown = held;
    return button;
}

} // namespace skyhop

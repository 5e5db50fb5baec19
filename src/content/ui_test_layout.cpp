/*
 * Builds a fixed screen of sample texts and buttons for looking at the interface art. Registration
 * only hands the builder to the world under the scene's name; the builder then makes the camera,
 * the sound manager, the texts and the buttons. Pictures are fetched by name from the sprite atlas
 * service, and if that is absent the objects are still made, without glyphs or pictures.
 */
#include "content/ui_test_layout.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <string>

namespace skyhop {
namespace {

// The view is centred on the origin, so y runs from -284 to 284. The width is not given to the
// camera; it only places the left-aligned text.
constexpr float HALF_WIDTH = 160;
constexpr float HALF_HEIGHT = 284;
constexpr engine::Color DUSK{0.16f, 0.12f, 0.27f, 1};

const engine::Sprite* sprite(engine::World& world, const std::string& name) {
    auto* atlas = world.service<engine::SpriteAtlas>();
    return atlas ? atlas->sprite(name) : nullptr;
}

TextComponent* addText(engine::World& world, const std::string& font, const std::string& value,
                       engine::Vec2 at, TextComponent::ALIGN align = TextComponent::ALIGN::CENTER) {
    // The font's sprites and the alignment are set first, so both are in place when setStringValue
    // runs.
    engine::GameObject* object = world.create("text " + value);
    object->setLocalPosition({at.x, at.y, 0});
    object->addComponent<engine::SpriteRenderer>()->orderInLayer = 10;
    auto* text = object->addComponent<TextComponent>();
    if (auto* atlas = world.service<engine::SpriteAtlas>()) {
        text->numberSprites = atlas->spriteList(font);
    }
    text->align = align;
    text->setStringValue(value);
    return text;
}

// A live button, and beside it the picture it shows while held.
SimpleButton* addButton(engine::World& world, const std::string& name, engine::Vec2 at,
                        bool greyed = false) {
    // A greyed "unlock" looks up "button_unlock_grey_up" and "button_unlock_grey_down".
    const std::string prefix = "button_" + name + (greyed ? "_grey" : "");
    const engine::Sprite* up = sprite(world, prefix + "_up");
    const engine::Sprite* down = sprite(world, prefix + "_down");

    engine::GameObject* object = world.create("button " + name);
    object->setLocalPosition({at.x, at.y, 0});
    object->addComponent<engine::SpriteRenderer>(up);
    // Without the up picture the button still gets a 32 by 32 box, and the held picture still has
    // a width to be placed by.
    engine::Vec2 size =
        up ? engine::Vec2{static_cast<float>(up->width), static_cast<float>(up->height)}
           : engine::Vec2{32, 32};
    object->addComponent<engine::BoxCollider>(size);
    auto* button = object->addComponent<SimpleButton>();
    button->spriteUp = up;
    button->spriteDown = down;
    button->clickable = !greyed;

    engine::GameObject* held = world.create("held " + name);
    // One button width plus a gap of 8 to the right: a 32 wide button at x -110 has its held
    // picture at -70.
    held->setLocalPosition({at.x + size.x + 8, at.y, 0});
    held->addComponent<engine::SpriteRenderer>(down);
    return button;
}

void buildUiTestLayout(engine::World& world) {
    engine::GameObject* cameraObject = world.create("camera");
    cameraObject->setTag("MainCamera");
    cameraObject->setLocalPosition({0, 0, -10});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->halfHeight = HALF_HEIGHT;
    camera->backgroundColor = DUSK;

    SoundManager::create(world);

    addText(world, "font_label", "SPRITE FONTS", {0, 250});
    addText(world, "font_counter", "A1234", {0, 215});
    addText(world, "font_counter", "A 0,5.9/", {0, 190});
    addText(world, "font_label", "LEVEL 12, BEST 1.5", {0, 160});
    // A hex escape swallows every hex digit that follows it, so the literal is split before the
    // digits 1, 3 and 4; the compiler joins the pieces again.
    addText(world, "font_label",
            "\xc2\xa3"
            "1 $2 \xe2\x82\xac"
            "3 \xc2\xa5"
            "4",
            {0, 140});
    // Starts at x -152, 8 units inside the left edge.
    addText(world, "font_label", "LEFT", {-HALF_WIDTH + 8, 120}, TextComponent::ALIGN::LEFT);
    addText(world, "font_big", "A", {-60, 90});
    addText(world, "font_big", "27", {40, 90});

    addText(world, "font_label", "EACH BUTTON, THEN HELD", {0, 20});
    const char* square[] = {"play", "levels", "character", "cog"};
    // Fills two columns row by row: i = 1 goes to (30, -20), i = 2 to (-110, -70).
    for (int i = 0; i < 4; ++i) {
        float x = i % 2 == 0 ? -110.0f : 30.0f;
        float y = i < 2 ? -20.0f : -70.0f;
        addButton(world, square[i], {x, y});
    }
    addButton(world, "select", {-90, -130});
    addButton(world, "unlock", {-90, -170}, true);
    addButton(world, "sound_on", {-110, -215});
    addButton(world, "music_off", {30, -215});
}

} // namespace

void registerUiTestLayout(engine::World& world) {
    world.registerScene(UI_TEST_SCENE, buildUiTestLayout);
}

} // namespace skyhop

/*
 * Builds the pieces that selection-style screens are assembled from: a camera, buttons, two kinds
 * of text and plain pictures. Apart from the camera, each piece is created under the given parent
 * at a local position and put on the shared UI sorting layer. The builders keep no state between
 * calls and return a pointer through which the caller finishes the setup. The camera is sized from
 * the screen's proportions, so the platform service has to be available before it is added.
 */
#include "content/selection_parts.h"

#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/ending_text.h"
#include "frontend/ui_sorting_layer.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

namespace skyhop {
namespace {

constexpr float VIEW_HALF_WIDTH = 160;
constexpr float CAMERA_DEPTH = -10;
// Puts buttons above pictures and texts that use their default orders of 0 and 2 in the same
// layer.
constexpr int BUTTON_ORDER = 4;

} // namespace

float selectionViewHalfHeight(engine::World& world) {
    const auto* platform = world.service<engine::Platform>();
    // With no platform, or a width that would divide by zero, the engine's default height is used.
    // Otherwise a 1080 by 1920 screen gives 160 * 1920 / 1080, about 284 units.
    if (!platform || platform->screenWidth() <= 0) {
        return engine::Camera::DEFAULT_HALF_HEIGHT;
    }
    return VIEW_HALF_WIDTH * static_cast<float>(platform->screenHeight()) /
           static_cast<float>(platform->screenWidth());
}

engine::GameObject* addSelectionCamera(engine::World& world, engine::Vec2 at) {
    engine::GameObject* object = world.create("Main Camera");
    object->setTag("MainCamera");
    object->setPosition({at.x, at.y, CAMERA_DEPTH});
    auto* camera = object->addComponent<engine::Camera>();
    // Taken once, when the camera is built; a later change of screen size is not followed here.
    camera->halfHeight = selectionViewHalfHeight(world);
    camera->backgroundColor = SELECTION_SKY;
    return object;
}

SimpleButton* addSelectionButton(engine::World& world, engine::GameObject* parent,
                                 const std::string& name, const std::string& sprite,
                                 engine::Vec3 at) {
    engine::GameObject* object = world.create(name, parent);
    object->setLocalPosition(at);
    auto* renderer = addSprite(*object, sprite + "_up");
    renderer->sortingLayer = UI_SORTING_LAYER;
    renderer->orderInLayer = BUTTON_ORDER;
    // Has to come before the check below, which relies on the collider being there.
    addPictureCollider(*object, {34, 34});
    if (!renderer->sprite) {
        // Without the art the hit area still sits centred on the button.
        object->getComponent<engine::BoxCollider>()->setOffset({0, 0});
    }
    auto* button = object->addComponent<SimpleButton>();
    // The same pointer the renderer already shows, so it is null when the art is missing.
    button->spriteUp = renderer->sprite;
    button->spriteDown = spriteNamed(world, sprite + "_down");
    return button;
}

TextComponent* addSelectionText(engine::World& world, engine::GameObject* parent,
                                const std::string& name, const std::string& font, engine::Vec3 at,
                                bool centred, int order) {
    // No string is set here; the caller supplies it through the returned component.
    engine::GameObject* object = world.create(name, parent);
    object->setLocalPosition(at);
    auto* sorting = object->addComponent<engine::SpriteRenderer>();
    sorting->sortingLayer = UI_SORTING_LAYER;
    sorting->orderInLayer = order;
    auto* text = object->addComponent<TextComponent>();
    text->numberSprites = spriteListNamed(world, font);
    text->align = centred ? TextComponent::ALIGN::CENTER : TextComponent::ALIGN::LEFT;
    return text;
}

EndingText* addPlainText(engine::World& world, engine::GameObject* parent, const std::string& name,
                         engine::Vec3 at, const std::string& text) {
    engine::GameObject* object = world.create(name, parent);
    object->setLocalPosition(at);
    auto* lines = object->addComponent<EndingText>();
    lines->glyphs = spriteListNamed(world, "font_text");
    lines->sortingLayer = UI_SORTING_LAYER;
    lines->orderInLayer = 2;
    // Comes last so that the glyphs, layer and order are in place when the lines are set.
    lines->setText(text);
    return lines;
}

engine::GameObject* addSelectionSprite(engine::World& world, engine::GameObject* parent,
                                       const std::string& name, const std::string& sprite,
                                       engine::Vec3 at, int order) {
    engine::GameObject* object = world.create(name, parent);
    object->setLocalPosition(at);
    auto* renderer = addSprite(*object, sprite);
    renderer->sortingLayer = UI_SORTING_LAYER;
    renderer->orderInLayer = order;
    return object;
}

} // namespace skyhop

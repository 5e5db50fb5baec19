// The character selection's pieces: the bouncing preview figure, the unlock star, and the
// selection itself as it sits above the level selection and above the end screen.

#include "content/character_select_templates.h"

#include "content/selection_parts.h"
#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/character_select.h"
#include "frontend/scroller.h"
#include "frontend/ui_character.h"
#include "frontend/ui_sorting_layer.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <cmath>

namespace skyhop {
namespace {

using engine::GameObject;
using engine::World;

// The figures' own pull: a full bounce lasts about a second and rises about 67 units.
constexpr float FIGURE_GRAVITY = 540;
// The parts of a figure all use this order, which leaves depth to separate them; the star goes one
// higher.
constexpr int FIGURE_ORDER = 3;
// Despite its name this is a vertical position, 20 units below the selection's centre, shared by
// the row, the floor and its tiles.
constexpr float ROW_HEIGHT = -20;
constexpr float FLOOR_TILE_WIDTH = 32;
constexpr float FLOOR_HALF_SPAN = 192;

// Figures and floors only ever touch each other.
void isolateFigureLayer(World& world) {
    // The figure, star and floor builders each call this, so the rule holds whichever is built
    // first. Repeating it just switches off the same pairs again.
    auto* physics = world.service<engine::PhysicsWorld>();
    if (!physics) {
        return;
    }
    for (int layer = 0; layer < engine::PhysicsWorld::LAYER_COUNT; ++layer) {
        // The figures' own layer is skipped, because switching it off against itself would let
        // them fall through the floor.
        if (layer != FIGURE_PHYSICS_LAYER) {
            physics->setLayersCollide(FIGURE_PHYSICS_LAYER, layer, false);
        }
    }
}

// Dividing the wanted pull by the world's gives figures the same bounce under any gravity: at -300
// the scale is 540 / 300 = 1.8. With no physics or zero gravity it falls back to 1, which avoids
// dividing by zero. The scale is worked out when a figure is built, so a later change of gravity
// does not update it.
float figureGravityScale(World& world) {
    const auto* physics = world.service<engine::PhysicsWorld>();
    float g = physics ? std::fabs(physics->gravity().y) : 0;
    return g > 0 ? FIGURE_GRAVITY / g : 1;
}

GameObject* figurePart(World& world, GameObject& figure, const char* name, const char* sprite,
                       engine::Vec3 at) {
    GameObject* part = world.create(name, &figure);
    part->setLocalPosition(at);
    // Each part is put on the figure layer explicitly, as is the figure itself.
    part->setLayer(FIGURE_PHYSICS_LAYER);
    auto* renderer = addSprite(*part, sprite);
    renderer->sortingLayer = UI_SORTING_LAYER;
    renderer->orderInLayer = FIGURE_ORDER;
    return part;
}

GameObject* buildFigure(World& world) {
    isolateFigureLayer(world);
    GameObject* figure = world.create("character");
    figure->setLayer(FIGURE_PHYSICS_LAYER);
    auto* body = figure->addComponent<engine::RigidBody>();
    body->setFreezeRotation(true);
    body->setGravityScale(figureGravityScale(world));
    auto* feet = figure->addComponent<engine::BoxCollider>(engine::Vec2{8, 4});
    // The box is 4 high and centred at -1, so it spans -3 to 1. Its underside is level with the
    // stick, the anchor and the puff, all placed at -3.
    feet->setOffset({0, -1});
    feet->setMaterial({0.4f, 0});

    auto* preview = figure->addComponent<UICharacter>();
    // Drawn back to front by depth: the body behind the legs, the stick in front of both.
    preview->characterBody =
        figurePart(world, *figure, "body", "character_normal_00", {0, 13, 0.4f});
    preview->limbs = figurePart(world, *figure, "limbs", "character_limbs_00", {0, 4, 0.2f});
    preview->pogoStick = figurePart(world, *figure, "pogo stick", "pogo_stick", {0, -3, 0});
    preview->pogoStopper =
        figurePart(world, *figure, "pogo stopper", "pogo_stopper", {0, 4, -0.1f});
    // Both picture lists hold the normal sprite first and the locked one second, so one index
    // suits the stick and the stopper alike.
    preview->pogoStickPictures = {spriteNamed(world, "pogo_stick"),
                                  spriteNamed(world, "pogo_stick_locked")};
    preview->pogoStopperPictures = {spriteNamed(world, "pogo_stopper"),
                                    spriteNamed(world, "pogo_stopper_locked")};
    // The anchor has no sprite; it only marks a point that moves with the figure.
    GameObject* anchor = world.create("top of stopper", figure);
    anchor->setLocalPosition({0, -3, 0});
    preview->topOfStopper = anchor;
    GameObject* puff = figurePart(world, *figure, "puff", "puff_00", {0, -3, -0.2f});
    // The puff has the lowest depth, in front of the other parts, and stays hidden until it is
    // activated.
    puff->setActive(false);
    preview->puffAnim = puff;
    preview->puffSprites = spriteListNamed(world, "puff");
    return figure;
}

GameObject* buildStar(World& world) {
    isolateFigureLayer(world);
    GameObject* star = world.create("star");
    star->setLayer(FIGURE_PHYSICS_LAYER);
    auto* renderer = addSprite(*star, "star_00");
    renderer->sortingLayer = UI_SORTING_LAYER;
    renderer->orderInLayer = FIGURE_ORDER + 1;
    auto* body = star->addComponent<engine::RigidBody>();
    // Without gravity the star does not fall, and having no collider it does not bump into figures
    // or floors.
    body->setGravityScale(0);
    body->setFreezeRotation(true);
    return star;
}

} // namespace

// Registering builds nothing; the layer rule and the gravity scale are applied when a template is
// created.
void registerCharacterSelectTemplates(World& world) {
    world.registerTemplate("ui_character_pref", buildFigure);
    world.registerTemplate("unlock_star_pref", buildStar);
}

GameObject* addFigureFloor(World& world, GameObject* parent, engine::Vec3 at, float width) {
    isolateFigureLayer(world);
    GameObject* floor = world.create("floor", parent);
    floor->setLocalPosition(at);
    floor->setLayer(FIGURE_PHYSICS_LAYER);
    auto* collider = floor->addComponent<engine::BoxCollider>(engine::Vec2{width, 10});
    // The box is 10 high, so lowering it by 5 brings its top to the object's origin: a floor
    // placed at -20 fills -30 to -20.
    collider->setOffset({0, -5});
    collider->setMaterial({0.4f, 0});
    return floor;
}

CharacterSelect* buildCharacterSelect(World& world, GameObject* parent, engine::Vec3 at) {
    GameObject* root = world.create("character select", parent);
    root->setLocalPosition(at);
    auto* select = root->addComponent<CharacterSelect>();
    // These names must match the ones registered in registerCharacterSelectTemplates, or the
    // figures and stars cannot be found.
    select->character_pref = "ui_character_pref";
    select->star_pref = "unlock_star_pref";
    select->starSprites = spriteListNamed(world, "star");
    select->characterLockedNormalSprites = spriteListNamed(world, "character_locked_normal");
    select->characterLockedLimbSprites = spriteListNamed(world, "character_locked_limbs");

    TextComponent* title = addSelectionText(world, root, "title", "font_label", {0, 170, 0});
    title->setStringValue("CHOOSE YOUR RIDER");
    select->characterName = addSelectionText(world, root, "name", "font_big", {0, 120, 0});
    GameObject* priceHolder = world.create("price", root);
    priceHolder->setLocalPosition({0, 78, 0});
    // The scale sits on the holder, so the price is drawn at double size while the text keeps its
    // own scale of 1.
    priceHolder->setLocalScale({2, 2});
    select->characterCostText =
        addSelectionText(world, priceHolder, "price text", "font_counter", {0, 0, 0});

    // The row and the floor are siblings under the root, so moving the row sideways leaves the
    // floor in place.
    GameObject* row = world.create("row", root);
    row->setLocalPosition({0, ROW_HEIGHT, 0});
    select->scroller = row->addComponent<Scroller>();

    // The floor's collider starts one figure spacing wide and is separate from the drawn tiles, so
    // changing its width does not alter the picture.
    GameObject* floor =
        addFigureFloor(world, root, {0, ROW_HEIGHT, 0}, CharacterSelect::FIGURE_SPACING);
    select->floorCollider = floor->getComponent<engine::BoxCollider>();
    GameObject* tiles = world.create("floor tiles", root);
    tiles->setLocalPosition({0, ROW_HEIGHT, 1});
    // Twelve tiles are placed, at -192 to 160 in steps of 32. The steps are whole numbers that a
    // float holds exactly, so the count cannot drift.
    for (float x = -FLOOR_HALF_SPAN; x < FLOOR_HALF_SPAN; x += FLOOR_TILE_WIDTH) {
        addSelectionSprite(world, tiles, "floor tile", "metal_tile_middle", {x, 0, 0}, 1);
    }

    // Both buttons occupy the same spot, so they are alternatives: showing one means hiding the
    // other.
    select->selectButton =
        addSelectionButton(world, root, "select button", "button_select", {0, -130, 0});
    select->unlockButton =
        addSelectionButton(world, root, "unlock button", "button_unlock", {0, -130, 0});
    return select;
}

} // namespace skyhop

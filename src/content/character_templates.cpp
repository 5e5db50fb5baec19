// The player character: a rider on a pogo stick, as one rigid body with the stick's polygon and
// the rider's circle, and the parts the compression and the flight animate. Also the parts of the
// game scene's camera that follow it.
//
// Character frame (y up, origin on the stick): the tip at -10, the stopper from -10 to -3, the
// stick from -3 up to 25 with the foot pegs 3 above its foot and the handlebar at its top, the
// legs standing on the pegs and the rider's body resting on the handlebar, which crosses its
// lower edge where the hands are.

#include "content/character_templates.h"

#include "content/template_parts.h"
#include "engine/core/json_object.h"
#include "engine/core/state_report.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/camera_scale_controller.h"
#include "level/physics_layers.h"
#include "play/autoplay.h"
#include "play/character.h"
#include "play/game_camera.h"
#include "play/game_controller.h"
#include "play/overlay_text.h"
#include "services/global_settings.h"
#include "services/launch_options.h"
#include "ui/text_component.h"

#include <cstdio>
#include <string>

namespace skyhop {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr Vec3 TIP{0, -10, 0};
constexpr Vec3 STOPPER{0, -10, 0.05f};
constexpr float STOPPER_HEIGHT = 7;
constexpr Vec3 STICK{0, -3, 0};
constexpr Vec3 LEGS_ON_STICK{0, 3, -0.1f};
constexpr Vec3 MIDDLE_OF_STICK{0, 14, 0};
constexpr Vec3 RIDER{0, 26.2f, 0.4f};
// The body's picture sits a little below the rider's point, so that at rest the handlebar
// crosses its lower edge; the circle covers the middle of the picture.
constexpr Vec3 BODY_PICTURE{0, -2, 0};
constexpr Vec2 RIDER_CENTRE{0, 10};
constexpr float RIDER_RADIUS = 8;
// The stick's outline: pointed at the tip, so that the tip is its lowest point at any tilt.
const std::vector<Vec2> STICK_OUTLINE{{0, -10}, {3, -7}, {3, 22}, {-3, 22}, {-3, -7}};
constexpr engine::PhysicsMaterial STICK_MATERIAL{0.4f, 0};
constexpr engine::PhysicsMaterial DEAD_MATERIAL{0.1f, 0.5f};
// The overlay with the level number sits in the upper part of the view.
constexpr Vec3 OVERLAY{0, 90, -2};

std::string indexed(const char* list, int index) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d", list, index);
    return name;
}

GameObject* part(World& world, const char* name, GameObject* parent, Vec3 at) {
    GameObject* object = world.create(name, parent);
    object->setLocalPosition(at);
    return object;
}

GameObject* buildCharacter(World& world) {
    GlobalSettings* settings = GlobalSettings::instance;
    int selected = settings ? settings->characterSelected : 0;
    auto* launch = world.service<LaunchOptions>();

    GameObject* root = world.create("character");
    root->setLayer(PhysicsLayers::CHARACTER);
    auto* body = root->addComponent<engine::RigidBody>();
    body->setGravityScale(Character::GRAVITY_SCALE);
    body->setFreezeRotation(true);
    body->setMass(1);
    auto* outline = root->addComponent<engine::PolygonCollider>(STICK_OUTLINE);
    outline->setMaterial(STICK_MATERIAL);
    if (launch && launch->autoplay) {
        root->addComponent<Autoplay>();
    }
    auto* character = root->addComponent<Character>();

    character->tip = part(world, "tip", root, TIP);
    GameObject* stopper = part(world, "pogo stopper", root, STOPPER);
    addSprite(*stopper, "pogo_stopper");
    character->pogoStopper = stopper;
    character->topOfStopper = part(world, "top of stopper", stopper, {0, STOPPER_HEIGHT, 0});
    GameObject* stick = part(world, "pogo stick", root, STICK);
    addSprite(*stick, "pogo_stick");
    character->pogoStick = stick;
    GameObject* legs = part(world, "limbs", stick, LEGS_ON_STICK);
    legs->addComponent<engine::SpriteRenderer>();
    character->limbs = legs;
    character->middleOfStick = part(world, "middle of stick", stick, MIDDLE_OF_STICK);
    GameObject* rider = part(world, "character body", root, RIDER);
    rider->setLayer(PhysicsLayers::CHARACTER);
    auto* circle = rider->addComponent<engine::CircleCollider>(RIDER_RADIUS);
    circle->setOffset(RIDER_CENTRE);
    circle->setMaterial(STICK_MATERIAL);
    GameObject* picture = part(world, "body picture", rider, BODY_PICTURE);
    picture->addComponent<engine::SpriteRenderer>();
    character->characterBody = rider;

    character->groundCollisionMask =
        PhysicsLayers::mask(PhysicsLayers::GROUND) | PhysicsLayers::mask(PhysicsLayers::ELEMENTS);
    character->materialDead = DEAD_MATERIAL;
    character->normalSprite = spriteNamed(world, indexed("character_normal", selected));
    character->deathSprite = spriteNamed(world, indexed("character_death", selected));
    character->limbSprite = spriteNamed(world, indexed("character_limbs", selected));
    character->popSprites = spriteListNamed(world, "pop");
    character->explodeSprites = spriteListNamed(world, "alarm_droid_explode");
    character->puffSprites = spriteListNamed(world, "puff");
    character->alarmDroidDebrisSprites = spriteListNamed(world, "alarm_droid_debris");
    character->arcadeMachineDebrisSprites = spriteListNamed(world, "arcade_machine_debris");
    character->greenDebrisSprites = spriteListNamed(world, "green_debris");
    character->purpleDebrisSprites = spriteListNamed(world, "purple_debris");
    character->ferrisDebrisSprites = spriteListNamed(world, "ferris_debris");
    character->paperBagDebrisSprites = spriteListNamed(world, "paper_bag_debris");
    character->siameseDebrisSprites = spriteListNamed(world, "siamese_debris");
    character->gooDebrisSprites = spriteListNamed(world, "goo_debris");
    character->gogglesDebrisSprites = spriteListNamed(world, "goggles_debris");
    return root;
}

TextComponent* overlayNumber(World& world, GameObject& overlay, const char* name) {
    GameObject* object = world.create(name, &overlay);
    object->addComponent<engine::SpriteRenderer>();
    auto* text = object->addComponent<TextComponent>();
    text->numberSprites = spriteListNamed(world, "font_big");
    return text;
}

void reportState(engine::JsonObject& state) {
    const GameController* controller = GameController::instance;
    const auto* character =
        controller ? dynamic_cast<const Character*>(controller->character.get()) : nullptr;
    if (character) {
        engine::JsonObject rider;
        engine::Vec3 p = character->gameObject().position();
        engine::Vec2 v = character->body ? character->body->velocity() : engine::Vec2{};
        rider.set("x", p.x);
        rider.set("y", p.y);
        rider.set("vx", v.x);
        rider.set("vy", v.y);
        rider.set("tilt", character->lockedAngle);
        rider.set("deadTimer", character->deadTimer);
        rider.set("finishTimer", character->finishTimer);
        rider.set("indexTileGroup", character->indexTileGroup);
        state.set("character", rider);
    }
    if (const GameCamera* camera = GameCamera::instance) {
        engine::JsonObject view;
        engine::Vec3 p = camera->gameObject().position();
        view.set("x", p.x);
        view.set("y", p.y);
        state.set("camera", view);
    }
}

} // namespace

void registerCharacterTemplates(World& world) {
    world.registerTemplate(CHARACTER_TEMPLATE, buildCharacter);
    if (auto* report = world.service<engine::StateReport>()) {
        report->addProvider(reportState);
    }
}

void addGameCamera(World& world, GameObject& cameraObject) {
    cameraObject.addComponent<CameraScaleController>();
    cameraObject.addComponent<GameCamera>();
    GameObject* overlay = world.create("overlay", &cameraObject);
    overlay->setLocalPosition(OVERLAY);
    auto* text = overlay->addComponent<OverlayText>();
    text->number1 = overlayNumber(world, *overlay, "number 1");
    text->number2 = overlayNumber(world, *overlay, "number 2");
}

} // namespace skyhop

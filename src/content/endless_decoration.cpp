#include "content/endless_decoration.h"

#include "content/template_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "fx/background_parallax.h"
#include "fx/particles.h"
#include "fx/street_light.h"
#include "play/danger_sign.h"
#include "play/game_controller.h"

#include <string>

namespace skyhop {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;

// The lamp list the street draws from: four single lamps (kind 0), then four double ones.
constexpr int LAMP_KINDS = 2;
// A lamp's lights hang in front of its post.
constexpr float LIGHT_DEPTH = -0.1f;
constexpr float CONE_DEPTH = -0.05f;
// Where the lights sit on the lamp pictures, from the post's foot.
constexpr Vec3 SINGLE_GLOW{11, 136, LIGHT_DEPTH};
constexpr Vec3 SINGLE_CONE{11, 132, CONE_DEPTH};
constexpr Vec3 DOUBLE_GLOW_LEFT{-13, 132, LIGHT_DEPTH};
constexpr Vec3 DOUBLE_GLOW_RIGHT{13, 132, LIGHT_DEPTH};
// The sign stands in front of the level but behind the display's counters.
constexpr float DANGER_SIGN_DEPTH = -0.5f;
// The far background's place when the camera stands at the start of the first chunk.
constexpr float FAR_BACKGROUND_X = 1450;
constexpr float FAR_BACKGROUND_Y = 0;

GameObject* addLight(World& world, GameObject& lamp, const char* name, const char* picture,
                     Vec3 at) {
    GameObject* light = world.create(name, &lamp);
    light->setLocalPosition(at);
    addSprite(*light, picture);
    return light;
}

GameObject* streetLamp(World& world, GameObject& holder, int kind) {
    GameObject* lamp = world.create("street lamp " + std::to_string(kind), &holder);
    addSprite(*lamp, "street_lamp_" + std::to_string(kind));
    auto* light = lamp->addComponent<StreetLight>();
    if (kind == 0) {
        light->lights.emplace_back(
            addLight(world, *lamp, "glow", "street_light_glow", SINGLE_GLOW));
        light->lights.emplace_back(
            addLight(world, *lamp, "cone", "street_light_cone", SINGLE_CONE));
    } else {
        light->lights.emplace_back(
            addLight(world, *lamp, "left glow", "street_light_glow", DOUBLE_GLOW_LEFT));
        light->lights.emplace_back(
            addLight(world, *lamp, "right glow", "street_light_glow", DOUBLE_GLOW_RIGHT));
    }
    return lamp;
}

void addParticles(World& world) {
    GameObject* object = world.create("particles");
    auto* particles = object->addComponent<Particles>();
    particles->smallCrumbleSprites = spriteListNamed(world, "crumble_small");
    particles->bigCrumbleSprites = spriteListNamed(world, "crumble_big");
    particles->flyerExplodeSprites = spriteListNamed(world, "flyer_piece");
    particles->characterPropSprites = spriteListNamed(world, "prop_piece");
    particles->carSprites = spriteListNamed(world, "car");
    // The originals only serve as the pattern the pool copies; they are never shown.
    GameObject* holder = world.create("street lamps", object);
    holder->setActive(false);
    for (int kind = 0; kind < LAMP_KINDS; ++kind) {
        for (int copy = 0; copy < Particles::streetLightRepeat; ++copy) {
            particles->streetLights.emplace_back(streetLamp(world, *holder, kind));
        }
    }
}

GameObject* addDangerSign(World& world, GameObject& cameraObject) {
    GameObject* sign = world.create("danger sign", &cameraObject);
    sign->setLocalPosition(
        {DangerSign::VIEW_HALF_WIDTH - DangerSign::EDGE_MARGIN, 0, DANGER_SIGN_DEPTH});
    addSprite(*sign, "danger_sign");
    sign->addComponent<DangerSign>();
    return sign;
}

void addFarBackground(World& world) {
    GameObject* background = world.create("far background");
    background->setLocalPosition({FAR_BACKGROUND_X, FAR_BACKGROUND_Y, BackgroundParallax::DEPTH});
    addSprite(*background, "far_background");
    background->addComponent<BackgroundParallax>();
}

} // namespace

void EndlessDecoration::fixedUpdate() {
    if (GameController* controller = GameController::instance) {
        controller->sceneryStep();
    }
}

GameObject* addEndlessDecoration(World& world, GameObject& cameraObject) {
    addParticles(world);
    GameObject* sign = addDangerSign(world, cameraObject);
    addFarBackground(world);
    cameraObject.addComponent<EndlessDecoration>();
    return sign;
}

} // namespace skyhop

// The layout of the "ending" scene: a dusk sky with a setting sun, four skyline layers drifting at
// their own speeds, a roof in front with the riders standing on it, and the credits rising from
// below with the congratulation at their head.

#include "audio/sound_manager.h"
#include "content/popup_templates.h"
#include "content/selection_parts.h"
#include "content/selection_scenes.h"
#include "content/template_parts.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/character_select.h"
#include "frontend/ending.h"
#include "frontend/ending_text.h"
#include "ui/simple_button.h"

#include <cstddef>
#include <string>

namespace skyhop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;

constexpr float SKYLINE_WIDTH = 480;
constexpr int SKYLINE_COPIES = 3;
constexpr float ROOF_TILE_WIDTH = 32;
constexpr int ROOF_TILES = 48;
// Rows of wall under the roof, down past the bottom of the view.
constexpr int WALL_ROWS = 4;
constexpr float RIDER_SPACING = 34;
constexpr float CREDITS_START = -250;

const char* const CREDITS[] = {
    "SKYHOP",
    "Design, code and levels\nthe Skyhop team",
    "Pixel art\nour own art generator",
    "Sound and music\nour own synthesiser",
    "Engine\nSDL2, Box2D, pugixml and SQLite",
    "Thank you for playing!",
};

GameObject* addPicture(World& world, GameObject* parent, const char* name, const char* sprite,
                       Vec3 at, Color tint = {1, 1, 1, 1}) {
    GameObject* object = world.create(name, parent);
    object->setLocalPosition(at);
    addSprite(*object, sprite)->color = tint;
    return object;
}

// A skyline layer wide enough to drift for the whole ending without showing its end.
GameObject* addSkyline(World& world, const char* name, float y, float depth, Color tint) {
    GameObject* layer = world.create(name);
    layer->setLocalPosition({-SKYLINE_WIDTH / 2, y, depth});
    for (int i = 0; i < SKYLINE_COPIES; ++i) {
        addPicture(world, layer, "skyline", "city_skape",
                   {SKYLINE_WIDTH * static_cast<float>(i), 0, 0}, tint);
    }
    return layer;
}

// A rider standing on the roof: the character's picture on its pogo stick.
GameObject* addRider(World& world, GameObject& roof, int index, float x) {
    std::string number = (index < 10 ? "0" : "") + std::to_string(index);
    GameObject* rider = world.create("rider", &roof);
    rider->setLocalPosition({x, 3, -0.5f});
    addPicture(world, rider, "pogo stick", "pogo_stick", {0, -3, 0});
    addPicture(world, rider, "limbs", ("character_limbs_" + number).c_str(), {0, 4, 0.2f});
    addPicture(world, rider, "body", ("character_normal_" + number).c_str(), {0, 13, 0.4f});
    return rider;
}

void buildEnding(World& world) {
    SoundManager::create(world);
    float halfHeight = selectionViewHalfHeight(world);
    GameObject* cameraObject = addSelectionCamera(world, {0, 0});
    cameraObject->getComponent<engine::Camera>()->backgroundColor = {0.12f, 0.08f, 0.2f, 1};

    GameObject* controller = world.create("ending");
    auto* ending = controller->addComponent<Ending>();
    ending->background = addPicture(world, nullptr, "background", "far_background", {0, 200, 30});
    ending->sun =
        addPicture(world, nullptr, "sun", "street_light_glow", {50, 150, 25}, {1, 0.85f, 0.45f, 1});
    ending->sun->setLocalScale({3, 3});
    ending->prx1 = addSkyline(world, "prx1", -10, 20, {0.35f, 0.3f, 0.5f, 1});
    ending->prx2 = addSkyline(world, "prx2", -50, 19, {0.5f, 0.42f, 0.62f, 1});
    ending->prx3 = addSkyline(world, "prx3", -90, 18, {0.7f, 0.6f, 0.78f, 1});
    ending->prx4 = addSkyline(world, "prx4", -130, 17, {1, 1, 1, 1});

    GameObject* roof = world.create("roof");
    float roofTop = -halfHeight + 70;
    roof->setLocalPosition({-160, roofTop, 5});
    for (int i = 0; i < ROOF_TILES; ++i) {
        float x = ROOF_TILE_WIDTH * static_cast<float>(i);
        addPicture(world, roof, "roof tile", "metal_tile_middle", {x, 0, 0});
        for (int row = 1; row <= WALL_ROWS; ++row) {
            for (float half : {0.0f, 16.0f}) {
                addPicture(world, roof, "wall", "tile_background",
                           {x + half, -16 * static_cast<float>(row), 0.5f});
            }
        }
    }
    ending->roof = roof;
    for (int i = 0; i < CharacterSelect::TOTAL_CHARACTERS; ++i) {
        ending->characters.emplace_back(
            addRider(world, *roof, i, 120 + RIDER_SPACING * static_cast<float>(i)));
    }

    GameObject* credits = world.create("credits");
    credits->setLocalPosition({0, CREDITS_START, 2});
    ending->credits = credits;
    EndingText* congrats = addPlainText(world, credits, "congrats", {0, 340, 0}, "");
    ending->congrats = &congrats->gameObject();
    float y = 0;
    for (const char* block : CREDITS) {
        addPlainText(world, credits, "credit", {0, y, 0}, block);
        y -= 190;
    }

    SimpleButton* skip = addSelectionButton(world, nullptr, "skip button", "button_skip",
                                            {130, -halfHeight + 30, -1});
    ending->skipButton = skip;
    ending->skipText =
        &addPlainText(world, nullptr, "skip label", {96, -halfHeight + 34, -1}, "skip")
             ->gameObject();
    // Entered through the play scene's cover, so it opens with the reveal like the others.
    addTransition(world, *cameraObject);
}

} // namespace

void registerEndingScene(World& world) {
    world.registerScene("ending", buildEnding);
}

} // namespace skyhop

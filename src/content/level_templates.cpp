// The templates level chunks are built from: one per cell name of the chunk files, plus the
// background tile, the wall cover, the shadow pieces and the number plate.
//
// Pieces are anchored at their cell's top-left corner (the landing surface), as their pictures
// are; their colliders cover the picture.

#include "content/level_templates.h"

#include "content/template_parts.h"
#include "elements/character_prop.h"
#include "elements/coin.h"
#include "elements/collectible_life.h"
#include "elements/conveyor_platform.h"
#include "elements/crumble_platform.h"
#include "elements/end_platform.h"
#include "elements/falling_platform.h"
#include "elements/flying_enemy.h"
#include "elements/lifter.h"
#include "elements/moving_platform.h"
#include "elements/pipe_platform.h"
#include "elements/platform.h"
#include "elements/platform_element.h"
#include "elements/steam_generator.h"
#include "elements/walker.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "fx/simple_anim.h"
#include "level/physics_layers.h"
#include "ui/text_component.h"

#include <array>
#include <functional>

namespace skyhop {
namespace {

using engine::GameObject;
using engine::World;

// In this and the following families a name is at once the cell name, the template name, the
// object's name and the picture's name. Renaming one therefore means renaming the picture and the
// cells in the chunk files too.
const std::vector<std::string> METAL{"metal_tile_left", "metal_tile_middle", "metal_tile_right"};
// Rock pieces crumble, so each name also needs a crack animation, such as "rock_tile_left_crack".
const std::vector<std::string> ROCK{"rock_tile_left", "rock_tile_middle1", "rock_tile_middle2",
                                    "rock_tile_right"};
const std::vector<std::string> FALLING{"falling_tile_left", "falling_tile_middle",
                                       "falling_tile_right"};
const std::vector<std::string> PIPES{"pipe_left", "pipe_middle",    "pipe_right",
                                     "pipe_vent", "pipe_vent_left", "pipe_vent_right"};
const std::vector<std::string> CONVEYORS{"conveyor_belt_left", "conveyor_belt_middle",
                                         "conveyor_belt_right"};
const std::vector<std::string> MOVERS{"moving_platform", "orange_moving_platform"};
// Rail breaks are registered as bare pictures: they get no collider, layer or behaviour.
const std::vector<std::string> RAIL_BREAKS{"rail_break", "rail_break_left", "rail_break_right",
                                           "rail_break_up", "rail_break_down"};
const std::vector<std::string> CRATES{"crate_normal", "crate_small",     "crate_big", "crate_metal",
                                      "crate_long",   "crate_small_oil", "crate_oil"};
const std::vector<std::string> RAILINGS{"falling_railing_left", "falling_railing_left2",
                                        "falling_railing_right", "falling_railing_right2",
                                        "falling_railing_middle"};
// Animated pictures set in walls.
const std::vector<std::string> MACHINES{"fan", "embedded_machine_1", "embedded_machine_2",
                                        "embedded_machine_3"};
// Pictures only: the end platforms and the skyline.
const std::vector<std::string> END_PLATFORMS{"end_platform", "end_game_platform"};
const std::vector<std::string> DECORATIONS{"city_skape"};
// The names are built as "shadow_0" plus one digit, so this scheme has room for ten pieces at
// most.
constexpr int SHADOW_PIECES = 7;
// The plate's number hangs from its line, which is raised to centre it on the plate.
// The friends of the end platforms, left to right; prop i throws piece i of the prop pool.
const std::array<const char*, 3> FRIENDS{"noodle", "bramble", "lox"};
constexpr float CELL = 16;
// The friends stand at x = 10, 32 and 54 from the gate's corner: this start plus 22 for each step
// to the right.
constexpr float FRIEND_X = 10;
constexpr float FRIEND_GAP = 22;
// In front of the platform pieces, though the gate stands behind them.
constexpr float FRIEND_DEPTH = -5.1f;
// Rows from the gate's cell down to the goal row. One is taken off for the element cell, so 8 rows
// put the friends at y = -16 * 7 = -112, and the 6 rows of the game's end put them at -80.
constexpr int FINISH_ROWS = 8;
constexpr int GAME_END_ROWS = 6;
constexpr float PLATE_TEXT_Y = 5;

// The common start of the templates in this file. Name and sprite are separate because some
// objects, such as the friends and the number plate, are not named after their picture.
GameObject* picture(World& world, const std::string& name, const std::string& sprite) {
    GameObject* object = world.create(name);
    addSprite(*object, sprite);
    return object;
}

// P is added last, when the sprite, layer and collider are already in place.
template <class P> GameObject* piece(World& world, const std::string& name) {
    GameObject* object = picture(world, name, name);
    // Elements probe for ground with a mask of this one layer, so a piece on another layer would
    // not be felt by them.
    object->setLayer(PhysicsLayers::GROUND);
    addPictureCollider(*object, {32, 16});
    object->addComponent<P>();
    return object;
}

GameObject* conveyor(World& world, const std::string& name) {
    GameObject* object = piece<ConveyorPlatform>(world, name);
    // The lookup cannot fail, since piece has just added the component. The animation name follows
    // from the piece: "conveyor_belt_left" plays "conveyor_belt_left_anim".
    object->getComponent<ConveyorPlatform>()->sprites = spriteListNamed(world, name + "_anim");
    return object;
}

GameObject* crumbling(World& world, const std::string& name) {
    GameObject* object = piece<CrumblePlatform>(world, name);
    // The crack pictures go by the piece's own name, so the left, middle and right rocks can each
    // break in their own shape.
    object->getComponent<CrumblePlatform>()->sprites = spriteListNamed(world, name + "_crack");
    return object;
}

GameObject* mover(World& world, const std::string& name) {
    GameObject* object = picture(world, name, name);
    // Movers share the ground layer with the fixed pieces, so an element's ground probe feels them
    // as well.
    object->setLayer(PhysicsLayers::GROUND);
    addPictureCollider(*object);
    auto* platform = object->addComponent<MovingPlatform>();
    platform->cogSprites = spriteListNamed(world, name + "_cog");
    return object;
}

// What an element's ground probe feels: platform pieces.
template <class E> E* addElement(GameObject& object, PlatformElement::TYPE type) {
    // Type and mask are written after the component has been constructed, so E's constructor
    // cannot rely on either of them.
    E* element = object.addComponent<E>();
    element->type = type;
    element->groundCollisionMask = PhysicsLayers::mask(PhysicsLayers::GROUND);
    return element;
}

// Elements stand with their feet on their origin.
GameObject* element(World& world, const std::string& name, const std::string& sprite) {
    // Elements sit on a layer of their own. The ground probe's mask leaves it out, so one element
    // does not count as ground for another.
    GameObject* object = picture(world, name, sprite);
    object->setLayer(PhysicsLayers::ELEMENTS);
    addPictureCollider(*object);
    return object;
}

// `frames` names the animation family: "walker" or "dog".
GameObject* walker(World& world, const std::string& name, const std::string& frames,
                   engine::Vec2 size, PlatformElement::TYPE type) {
    // The standing picture goes by the walker's name and the animations by the family:
    // "walker_basic" uses "walker_walk" and "walker_turn".
    GameObject* object = picture(world, name, name);
    object->setLayer(PhysicsLayers::ELEMENTS);
    // The size is given by the caller and not taken from the picture. A box is centred on its
    // offset, so a size of 20 by 35 gets the offset (2, 17.5) and reaches from y = 0 up to 35.
    auto* box = object->addComponent<engine::BoxCollider>(size);
    // Its collider stands on the origin: a stomp lowers it from this offset.
    box->setOffset({2, size.y / 2});
    auto* behaviour = addElement<Walker>(*object, type);
    behaviour->walkSprites = spriteListNamed(world, frames + "_walk");
    behaviour->turnSprites = spriteListNamed(world, frames + "_turn");
    // The dog is deadly to touch and has no stomp pictures, so its list is left as the component
    // made it.
    if (type == PlatformElement::WALKER_JUMP_ON) {
        behaviour->stompSprites = spriteListNamed(world, frames + "_stomp");
    }
    behaviour->fallSprite = spriteNamed(world, frames + "_fall");
    return object;
}

GameObject* flyingEnemy(World& world) {
    GameObject* object = picture(world, "flying_enemy", "flying_enemy");
    object->setLayer(PhysicsLayers::ELEMENTS);
    const engine::Sprite* sprite = object->getComponent<engine::SpriteRenderer>()->sprite;
    // Half the shorter side keeps the circle inside the picture: 40 by 30 gives a radius of 15.
    // The cast comes before the division so that an odd size keeps its half, and a missing picture
    // falls back to 12.
    float radius = sprite ? static_cast<float>(std::min(sprite->width, sprite->height)) / 2 : 12;
    object->addComponent<engine::CircleCollider>(radius);
    // The component is added directly and not through addElement, so no element type or ground
    // mask is set here.
    auto* enemy = object->addComponent<FlyingEnemy>();
    enemy->flyingSprites = spriteListNamed(world, "flying_enemy_fly");
    enemy->idleSprites = spriteListNamed(world, "flying_enemy_idle");
    enemy->explodeSprites = spriteListNamed(world, "flying_enemy_explode");
    return object;
}

// The three friends stand on the goal row: `rowsAbove` rows above it at the gate's cell, one row
// higher still because an element cell lies one row above its platform.
GameObject* endPlatform(World& world, const std::string& name, bool gameEnd, int rowsAbove) {
    GameObject* object = picture(world, name, name);
    auto* end = object->addComponent<EndPlatform>();
    end->isGameEnd = gameEnd;
    // Pointers to the three fields let one loop fill them. The list must stay as long as FRIENDS,
    // because the loop uses the same index for both.
    engine::Ref<CharacterProp>* slots[] = {&end->character1, &end->character2, &end->character3};
    for (std::size_t i = 0; i < FRIENDS.size(); ++i) {
        const std::string figure = std::string("friend_") + FRIENDS[i];
        // The first idle picture gives the friend its look and its collider before any animation
        // has run.
        GameObject* friendObject = element(world, figure, figure + "_idle_00");
        friendObject->setParent(object, false);
        // The position is set after the parent, so it counts from the gate's corner. For the third
        // friend of a level's end it is x = 10 + 22 * 2 = 54 and y = -112.
        friendObject->setLocalPosition({FRIEND_X + FRIEND_GAP * static_cast<float>(i),
                                        -CELL * static_cast<float>(rowsAbove - 1), FRIEND_DEPTH});
        // Friends carry the crate type, so code that looks at the type alone cannot tell them from
        // crates.
        auto* prop = addElement<CharacterProp>(*friendObject, PlatformElement::CRATE);
        prop->idleSprites = spriteListNamed(world, figure + "_idle");
        prop->victorySprites = spriteListNamed(world, figure + "_victory");
        prop->deathSprite = spriteNamed(world, figure + "_death");
        // Ids count from 1 while the loop counts from 0: noodle is 1, bramble 2 and lox 3.
        prop->id = static_cast<int>(i) + 1;
        prop->isLeft = i == 0;
        *slots[i] = prop;
    }
    return object;
}

GameObject* steam(World& world) {
    // The root holds the trigger and the generator but no picture. The jet is a child, which lets
    // the generator change the visible steam apart from the trigger.
    GameObject* object = world.create("steam_tile");
    object->setLayer(PhysicsLayers::TRIGGERS);
    GameObject* jet = picture(world, "steam", "steam_tile");
    jet->setParent(object, false);
    // The jet rises from the nozzle in the middle of the two-cell pipe piece below the cell.
    jet->setLocalPosition({16, -16, 0});
    const engine::Sprite* sprite = jet->getComponent<engine::SpriteRenderer>()->sprite;
    // The trigger is narrower than the picture, so touching the steam's soft edge does not count:
    // 20 by 50 gives 12 by 50. Without a picture it is 12 by 48.
    engine::Vec2 size = sprite ? engine::Vec2{static_cast<float>(sprite->width) * 0.6f,
                                              static_cast<float>(sprite->height)}
                               : engine::Vec2{12, 48};
    auto* trigger = object->addComponent<engine::BoxCollider>(size);
    trigger->setTrigger(true);
    // Half the height is added to keep the trigger's lower edge at the nozzle: a height of 48
    // centres it at y = 8, and it reaches from -16 to 32.
    trigger->setOffset({16, -16 + size.y / 2});
    auto* generator = object->addComponent<SteamGenerator>();
    generator->steam = jet;
    generator->steamLoopSprites = spriteListNamed(world, "steam_loop");
    generator->steamEndSprites = spriteListNamed(world, "steam_end");
    return object;
}

GameObject* machine(World& world, const std::string& name) {
    GameObject* object = picture(world, name, name);
    // Each machine receives all four lists whatever its name is; the choice between them is not
    // made here. The field names must be used as they are spelled.
    auto* animation = object->addComponent<SimpleAnim>();
    animation->fanSprites = spriteListNamed(world, "fan_anim");
    animation->embedded1Spritres = spriteListNamed(world, "embedded_machine_1_anim");
    animation->embedded2Spritres = spriteListNamed(world, "embedded_machine_2_anim");
    animation->embedded3Spritres = spriteListNamed(world, "embedded_machine_3_anim");
    return object;
}

GameObject* collectible(World& world, const std::string& name, const std::string& sprite) {
    GameObject* object = picture(world, name, sprite);
    object->setLayer(PhysicsLayers::TRIGGERS);
    const engine::Sprite* s = object->getComponent<engine::SpriteRenderer>()->sprite;
    // The radius follows the width alone, so 16 wide gives 8, which is also the fallback for a
    // missing picture. As a trigger it reports contact without blocking movement.
    auto* trigger =
        object->addComponent<engine::CircleCollider>(s ? static_cast<float>(s->width) / 2 : 8);
    trigger->setTrigger(true);
    return object;
}

GameObject* numberPlate(World& world) {
    GameObject* object = picture(world, "platformNumber_pref", "number_plate");
    // The number is a child lying just in front of the plate, so it moves with the plate and is
    // not hidden by it. No value is set here.
    GameObject* label = world.create("number", object);
    label->setLocalPosition({0, PLATE_TEXT_Y, -0.01f});
    label->addComponent<engine::SpriteRenderer>();
    auto* text = label->addComponent<TextComponent>();
    text->numberSprites = spriteListNamed(world, "font_label");
    text->regularGap = 1;
    return object;
}

void registerEach(World& world, const std::vector<std::string>& names,
                  const std::function<GameObject*(World&, const std::string&)>& build) {
    for (const std::string& name : names) {
        // The builder runs long after this loop has ended, so it keeps its own copies of the name
        // and the function. Capturing them by reference would leave both dangling.
        world.registerTemplate(name, [build, name](World& w) { return build(w, name); });
    }
}

} // namespace

const std::vector<std::string>& levelPrefabNames() {
    // The list is built on the first call and kept, so the returned reference stays valid for the
    // rest of the run. The first call must come after this file's name lists are initialised, not
    // from another file's static initialiser.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // A new family has to be added here and in registerLevelTemplates: one makes its names
        // known, the other makes them buildable. The twelve families give 45 names, and the three
        // single ones below bring the list to 48.
        for (const auto* family :
             {&METAL, &ROCK, &FALLING, &PIPES, &CONVEYORS, &MOVERS, &RAIL_BREAKS, &CRATES,
              &RAILINGS, &MACHINES, &END_PLATFORMS, &DECORATIONS}) {
            all.insert(all.end(), family->begin(), family->end());
        }
        all.push_back("walker_dog");
        all.push_back("lifter");
        all.push_back("steam_tile");
        return all;
    }();
    return names;
}

// Yields "shadow_00" to "shadow_06". The position in the list matters to its users, so the
// numbering must stay in order.
std::vector<std::string> shadowTemplateNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SHADOW_PIECES; ++i) {
        names.push_back("shadow_0" + std::to_string(i));
    }
    return names;
}

void registerLevelTemplates(World& world) {
    // The name lists and these calls belong together: each family is tied here to the builder that
    // gives its pieces their behaviour.
    registerEach(world, METAL, piece<Platform>);
    registerEach(world, ROCK, crumbling);
    registerEach(world, FALLING, piece<FallingPlatform>);
    registerEach(world, PIPES, piece<PipePlatform>);
    registerEach(world, CONVEYORS, conveyor);
    registerEach(world, MOVERS, mover);
    registerEach(world, RAIL_BREAKS,
                 [](World& w, const std::string& name) { return picture(w, name, name); });
    registerEach(world, RAILINGS,
                 [](World& w, const std::string& name) { return picture(w, name, name); });
    registerEach(world, MACHINES, machine);
    registerEach(world, DECORATIONS,
                 [](World& w, const std::string& name) { return picture(w, name, name); });
    // Crates share one behaviour and differ in picture, from which each one's collider is made.
    registerEach(world, CRATES, [](World& w, const std::string& name) {
        GameObject* object = element(w, name, name);
        addElement<PlatformElement>(*object, PlatformElement::CRATE);
        return object;
    });
    world.registerTemplate("lifter", [](World& w) {
        GameObject* object = picture(w, "lifter", "lifter");
        object->setLayer(PhysicsLayers::ELEMENTS);
        // The collider has a fixed size, and its offset comes from Lifter's own constant. The
        // behaviour and the template therefore agree on the rest position.
        auto* box = object->addComponent<engine::BoxCollider>(engine::Vec2{22, 32});
        // The spring's top; a trigger lowers the collider from here and snaps it back.
        box->setOffset({0, Lifter::REST_OFFSET_Y});
        addElement<Lifter>(*object, PlatformElement::LIFTER)->sprites =
            spriteListNamed(w, "lifter_spring");
        return object;
    });
    // The template name and the object's name differ here: code that creates one asks for
    // "walker_pref" and gets an object called "walker_basic".
    world.registerTemplate("walker_pref", [](World& w) {
        return walker(w, "walker_basic", "walker", {20, 35}, PlatformElement::WALKER_JUMP_ON);
    });
    // The dog's box is 30 by 20, wider and lower than the walker's. Its type is the deadly one,
    // which also makes the builder skip the stomp pictures.
    world.registerTemplate("walker_dog", [](World& w) {
        return walker(w, "walker_dog", "dog", {30, 20}, PlatformElement::WALKER_DEADLY);
    });
    world.registerTemplate("flying_enemy_pref", flyingEnemy);
    world.registerTemplate("steam_tile", steam);
    // Coins and lives share the trigger set up by collectible, and add their own component with a
    // spinning and a pickup animation.
    world.registerTemplate("coin_pref", [](World& w) {
        GameObject* object = collectible(w, "coin", "coin");
        auto* coin = object->addComponent<Coin>();
        coin->sprites = spriteListNamed(w, "coin_spin");
        coin->collectSprites = spriteListNamed(w, "coin_pickup");
        return object;
    });
    world.registerTemplate("life_pref", [](World& w) {
        GameObject* object = collectible(w, "life", "life");
        auto* life = object->addComponent<CollectibleLife>();
        life->sprites = spriteListNamed(w, "life_spin");
        life->collectSprites = spriteListNamed(w, "life_pickup");
        return object;
    });
    // The two end platforms are registered singly because they differ in the end flag and in the
    // rows down to the friends. Their names must still match END_PLATFORMS.
    world.registerTemplate("end_platform", [](World& w) {
        return endPlatform(w, "end_platform", false, FINISH_ROWS);
    });
    world.registerTemplate("end_game_platform", [](World& w) {
        return endPlatform(w, "end_game_platform", true, GAME_END_ROWS);
    });
    world.registerTemplate("tile_background_pref", [](World& w) {
        return picture(w, "tile_background", "tile_background");
    });
    world.registerTemplate("wallCoverBackground_pref",
                           [](World& w) { return picture(w, "wall cover", "wall_cover"); });
    world.registerTemplate("platformNumber_pref", numberPlate);
    for (const std::string& name : shadowTemplateNames()) {
        // The name is captured by value, since the temporary list it comes from is gone once the
        // loop ends.
        world.registerTemplate(name, [name](World& w) { return picture(w, name, name); });
    }
}

} // namespace skyhop

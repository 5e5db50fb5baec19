// The object factory of LevelController: one named cell → its scene objects and tile records.

#include "elements/coin.h"
#include "elements/collectible_life.h"
#include "elements/moving_platform.h"
#include "elements/pipe_platform.h"
#include "elements/platform.h"
#include "elements/platform_element.h"
#include "elements/steam_generator.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "fx/simple_anim.h"
#include "level/chunk_text.h"
#include "level/level_controller.h"
#include "level/procedural_level_generator.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "play/player_character.h"
#include "services/global_settings.h"

#include <string_view>
#include <unordered_map>

namespace skyhop {
namespace {

// compare shortens the range to the text's length, so a text shorter than the prefix is simply
// unequal.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// What a cell's name makes: the vocabulary of world objects, NONE for any other name.
enum class CellKind {
    NONE,
    CHARACTER,
    METAL_TILE,
    ROCK_TILE,
    MOVING_PLATFORM,
    ORANGE_MOVING_PLATFORM,
    RAIL_BREAK,
    FLYING_ENEMY,
    WALKER_BASIC,
    WALKER_DOG,
    CRATE,
    LIFTER,
    PIPE,
    FALLING_TILE,
    STEAM_TILE,
    CONVEYOR_BELT,
    LIGHT,
    COIN,
    LIFE,
    MACHINE,
    MACHINE_DECAL,
    BACKGROUND_YPOS,
    CAMERA_CENTERED,
    END_PLATFORM,
    CITY_SKAPE,
    GAP,
    CAMERA_HEIGHT,
};

// A background chunk is hundreds of cells of a few scenery names, every one asked about here
// while the chunk is made in a single frame: whole names come from one lookup, and only the
// names that are none of them are tried against the families. No whole name begins with a
// family's prefix, so the order of the two cannot change a name's kind.
CellKind cellKind(const std::string& name) {
    // Built once, on the first call. The keys view string literals, which live as long as the
    // program, and the lookup makes no copy of the name.
    static const std::unordered_map<std::string_view, CellKind> wholeNames{
        {"character", CellKind::CHARACTER},
        {"metal_tile_left", CellKind::METAL_TILE},
        {"metal_tile_middle", CellKind::METAL_TILE},
        {"metal_tile_right", CellKind::METAL_TILE},
        {"rock_tile_left", CellKind::ROCK_TILE},
        {"rock_tile_middle1", CellKind::ROCK_TILE},
        {"rock_tile_middle2", CellKind::ROCK_TILE},
        {"rock_tile_right", CellKind::ROCK_TILE},
        {"flying_enemy", CellKind::FLYING_ENEMY},
        {"walker_basic", CellKind::WALKER_BASIC},
        {"walker_dog", CellKind::WALKER_DOG},
        {"falling_tile_left", CellKind::FALLING_TILE},
        {"falling_tile_middle", CellKind::FALLING_TILE},
        {"falling_tile_right", CellKind::FALLING_TILE},
        {"light", CellKind::LIGHT},
        {"coin", CellKind::COIN},
        {"life", CellKind::LIFE},
        {"fan", CellKind::MACHINE},
        {"decal46", CellKind::MACHINE_DECAL},
        {"decal47", CellKind::MACHINE_DECAL},
        {"background_ypos", CellKind::BACKGROUND_YPOS},
        {"camera_centered", CellKind::CAMERA_CENTERED},
        {"end_platform", CellKind::END_PLATFORM},
        {"end_game_platform", CellKind::END_PLATFORM},
        {"city_skape", CellKind::CITY_SKAPE},
        {"gap", CellKind::GAP},
        {"camera_height", CellKind::CAMERA_HEIGHT},
    };
    struct Family {
        std::string_view prefix;
        CellKind kind;
    };
    // No prefix here begins another one, so the order of the entries does not affect the result. A
    // new entry that breaks this would have to stand before the shorter prefix.
    static constexpr Family families[] = {
        {"moving_platform", CellKind::MOVING_PLATFORM},
        {"orange_moving_platform", CellKind::ORANGE_MOVING_PLATFORM},
        {"rail_break", CellKind::RAIL_BREAK},
        {"crate", CellKind::CRATE},
        {"lifter", CellKind::LIFTER},
        {"pipe", CellKind::PIPE},
        {"steam_tile", CellKind::STEAM_TILE},
        {"conveyor_belt", CellKind::CONVEYOR_BELT},
        {"embedded_machine", CellKind::MACHINE},
    };
    // Whole names win, which is how "decal46" becomes a machine while "decal12" ends as NONE and
    // turns into a background tile.
    auto whole = wholeNames.find(name);
    if (whole != wholeNames.end()) {
        return whole->second;
    }
    // "crate_3" is found here by its prefix. "crack3" shares only the first letters with "crate",
    // fails the full comparison and stays NONE.
    for (const Family& family : families) {
        // Scenery names mostly differ from every family at the first letter.
        if (!name.empty() && name.front() == family.prefix.front() &&
            startsWith(name, family.prefix)) {
            return family.kind;
        }
    }
    return CellKind::NONE;
}

// Without a settings object the game counts as normal play.
bool endlessPlay() {
    return GlobalSettings::instance && GlobalSettings::instance->endlessMode;
}

// The decorative machines whose cells reuse the first machine's animation.
constexpr const char* EMBEDDED_MACHINE = "embedded_machine_1";
// The decal that marks the top of a wall: it brings the cover of the whole chunk.
constexpr int WALL_DECAL = 37;
// How far below the wall decal's cell the cover's top edge sits.
constexpr float WALL_COVER_DROP = 22;
// The coin chance in endless play grows with the number of groups made: 1 in (25 - p) / 4,
// but never better than 1 in 2.
constexpr int COIN_CHANCE_BASE = 25;

} // namespace

// Makes the object a child of the chunk, so the cell coordinates times CELL are its local position
// and it moves along when build positions the chunk. An unknown template is reported and gives
// null, which the make functions accept, so callers can pass the result straight on.
engine::GameObject* LevelController::placeObject(const std::string& templateName, int x, int y,
                                                 float depth) {
    if (templateName.empty() || !world().hasTemplate(templateName)) {
        reportProblem("no template \"" + templateName + "\"");
        return nullptr;
    }
    engine::GameObject* object = world().instantiate(templateName, &gameObject());
    if (object) {
        object->setLocalPosition(
            {CELL * static_cast<float>(x), CELL * static_cast<float>(y), depth});
    }
    return object;
}

// Works in two steps: the play controller turns the cell name into a template name, then
// placeObject makes the object. Without a controller the name stays unresolved and is reported the
// same way as an unknown one.
engine::GameObject* LevelController::placeByName(const std::string& name, int x, int y,
                                                 float depth) {
    GameController* controller = GameController::instance;
    std::optional<std::string> prefab = controller ? controller->getTilePrefab(name) : std::nullopt;
    if (!prefab) {
        reportProblem("no template for the cell \"" + name + "\"");
        return nullptr;
    }
    return placeObject(*prefab, x, y, depth);
}

// Only the left record carries the object. The right one has the same type but no object, so a run
// in makeGroups passes through it while no group can start there. A piece at x = 4 fills cells 4
// and 5, and the next one belongs at 6.
void LevelController::makeTwoCellPiece(engine::GameObject* object, int x, int y, int type) {
    if (!object) {
        return;
    }
    std::shared_ptr<Tile> tile = Tile::create(this, x, y, type);
    tile->go = object;
    Tile::create(this, x + 1, y, type);
    // Comes after the record has its object and both cells exist, so init receives a complete
    // piece.
    if (auto* platform = object->getComponent<Platform>()) {
        platform->init(this, tile);
    }
}

// For pieces one cell wide, and also for flying enemies, whose UNDEFINED type keeps makeGroups
// from starting a group with them.
void LevelController::makeOneCellPlatform(engine::GameObject* object, int x, int y, int type) {
    if (!object) {
        return;
    }
    std::shared_ptr<Tile> tile = Tile::create(this, x, y, type);
    tile->go = object;
    if (auto* platform = object->getComponent<Platform>()) {
        platform->init(this, tile);
    }
}

void LevelController::makeElement(engine::GameObject* object, int x, int y, int kind,
                                  bool flipped) {
    if (!object) {
        return;
    }
    // The type marks something that stands on a platform, so makeGroups starts no group from this
    // record.
    Tile::create(this, x, y, Tile::TYPE::PLATFORM_ELEMENT)->go = object;
    auto* element = object->getComponent<PlatformElement>();
    if (!element) {
        return;
    }
    element->type = static_cast<PlatformElement::TYPE>(kind);
    element->level = this;
    // Crates and lifters are given no direction; for them the flip has no effect here.
    if (kind == PlatformElement::WALKER_JUMP_ON || kind == PlatformElement::WALKER_DEADLY) {
        // A flipped walker starts walking to the right.
        element->setStartDirection(!flipped);
    }
}

// Sorts the name into a kind and passes the cell to the matching helper. A known name whose object
// could not be made still returns true, so a missing template is reported instead of showing up as
// a background tile. The rotation has no effect on world objects.
bool LevelController::createObject(const std::string& tileType, int x, int y, int /*rotation*/,
                                   bool flipped) {
    GameController* controller = GameController::instance;
    const std::string& name = tileType;

    switch (cellKind(name)) {
    case CellKind::NONE:
        return false;
    case CellKind::CHARACTER:
        // Once the character exists, its cell is a name like any other.
        if (!controller || controller->character) {
            return false;
        }
        // The template is tested here first, so a missing one is passed over without placeObject's
        // report.
        if (world().hasTemplate(controller->character_new_pref)) {
            engine::GameObject* object = placeObject(controller->character_new_pref, x, y, -1);
            if (object) {
                controller->character = object->getComponent<PlayerCharacter>();
            }
        }
        characterInLevelXml = true;
        break;
    // The left, middle and right names differ only in the template placeByName finds; the record
    // type, and with it the grouping, is the same.
    case CellKind::METAL_TILE:
        makeTwoCellPiece(placeByName(name, x, y, 0), x, y, Tile::TYPE::NORMAL);
        break;
    case CellKind::ROCK_TILE:
        makeTwoCellPiece(placeByName(name, x, y, 0), x, y, Tile::TYPE::CRUMBLE);
        break;
    // Takes one cell per piece, unlike the metal and rock tiles, so a group three pieces wide has
    // width 3.
    case CellKind::MOVING_PLATFORM:
        makeOneCellPlatform(placeByName(name, x, y, 0), x, y, Tile::TYPE::MOVING);
        break;
    case CellKind::ORANGE_MOVING_PLATFORM: {
        engine::GameObject* object = placeByName(name, x, y, 0);
        makeOneCellPlatform(object, x, y, Tile::TYPE::MOVING);
        // It waits for its first bounce.
        if (auto* mover = object ? object->getComponent<MovingPlatform>() : nullptr) {
            mover->startedMoving = false;
        }
        break;
    }
    case CellKind::RAIL_BREAK:
        // The picture is placed in both modes and its object is not stored in the record, so the
        // record made below cannot start a platform group.
        placeByName(name, x, y, 10);
        // In endless play the mark is only a picture: moving platforms never fall there.
        if (!endlessPlay()) {
            Tile::create(this, x, y, Tile::TYPE::RAIL_BREAK);
        }
        break;
    case CellKind::FLYING_ENEMY: {
        engine::GameObject* object =
            controller ? placeObject(controller->flying_enemy_pref, x, y, 0) : nullptr;
        makeOneCellPlatform(object, x, y, Tile::TYPE::UNDEFINED);
        break;
    }
    case CellKind::WALKER_BASIC:
        makeElement(controller ? placeObject(controller->walker_pref, x, y, 0) : nullptr, x, y,
                    PlatformElement::WALKER_JUMP_ON, flipped);
        break;
    case CellKind::WALKER_DOG:
        makeElement(placeByName(name, x, y, 0), x, y, PlatformElement::WALKER_DEADLY, flipped);
        break;
    case CellKind::CRATE:
        makeElement(placeByName(name, x, y, 0.1f), x, y, PlatformElement::CRATE, flipped);
        break;
    case CellKind::LIFTER:
        makeElement(placeByName(name, x, y, 0), x, y, PlatformElement::LIFTER, flipped);
        break;
    case CellKind::PIPE:
        // The NORMAL bit lets a pipe join a run of metal tiles in makeGroups. The shadow then
        // follows the first tile: a run that starts with metal gets 9 rows, one that starts with
        // the pipe gets 6.
        makeTwoCellPiece(placeByName(name, x, y, 0), x, y, Tile::TYPE::PIPE | Tile::TYPE::NORMAL);
        break;
    case CellKind::FALLING_TILE:
        makeTwoCellPiece(placeByName(name, x, y, 0), x, y, Tile::TYPE::FALLING);
        break;
    case CellKind::STEAM_TILE:
        placeSteam(name, x, y);
        break;
    case CellKind::CONVEYOR_BELT:
        makeTwoCellPiece(placeByName(name, x, y, 0), x, y, Tile::TYPE::CONVEYOR);
        break;
    case CellKind::LIGHT:
        // Lights belong to the scenery of the street, not to chunks.
        break;
    case CellKind::COIN:
        placeCoin(x, y);
        break;
    case CellKind::LIFE: {
        engine::GameObject* object =
            controller ? placeObject(controller->life_pref, x, y, -1) : nullptr;
        // The life remembers its cell itself; no tile record is made, so the grid keeps what it
        // holds there.
        if (auto* life = object ? object->getComponent<CollectibleLife>() : nullptr) {
            life->xT = x;
            life->yT = y;
        }
        break;
    }
    case CellKind::MACHINE:
        placeMachine(name, x, y);
        break;
    case CellKind::MACHINE_DECAL:
        // Passes the machine's name instead of the decal's, because placeMachine uses one name for
        // both the template and the animation.
        placeMachine(EMBEDDED_MACHINE, x, y);
        break;
    case CellKind::BACKGROUND_YPOS:
        // Only the row matters. build reads it after the content is complete, so the cell may
        // stand anywhere in the file.
        relativeYStart = y;
        break;
    case CellKind::CAMERA_CENTERED:
        // Marks the record already in this cell, so the tile must be created before this cell is
        // reached; otherwise it is only reported.
        if (std::shared_ptr<Tile> tile = gridAt(x, y)) {
            tile->cameraCentered = true;
        } else {
            reportProblem("a camera_centered cell on an empty cell");
        }
        break;
    case CellKind::END_PLATFORM:
        placeByName(name, x, y, 5);
        break;
    case CellKind::CITY_SKAPE:
        placeByName(name, x, y, 11);
        break;
    case CellKind::GAP:
        // Only counts for the start and end cells.
        break;
    case CellKind::CAMERA_HEIGHT:
        placeCameraHeight(y);
        break;
    }
    return true;
}

// One name chooses both the template and the animation, so the two always match.
void LevelController::placeMachine(const std::string& name, int x, int y) {
    engine::GameObject* object = placeByName(name, x, y, 5);
    if (auto* animation = object ? object->getComponent<SimpleAnim>() : nullptr) {
        animation->setup(name);
    }
}

void LevelController::placeSteam(const std::string& name, int x, int y) {
    // Every steam name shares this one template; the suffix only sets the impact count below, and
    // a name with neither suffix keeps the component's own value.
    engine::GameObject* object = placeByName("steam_tile", x, y, -2);
    auto* steam = object ? object->getComponent<SteamGenerator>() : nullptr;
    if (!steam) {
        return;
    }
    if (name == "steam_tile_1") {
        steam->impactCount = 0;
    } else if (name == "steam_tile_2") {
        steam->impactCount = 1;
    }
    // Looks for the pipe in the row below, first in the jet's own column and then one to the right
    // if that cell is empty or has no object. A jet at x = 7 thus finds a pipe whose left half is
    // at x = 8. The pipe has to be placed before its jet.
    std::shared_ptr<Tile> below = gridAt(x, y - 1);
    if (!below || !below->go) {
        below = gridAt(x + 1, y - 1);
    }
    engine::GameObject* pipeObject = below ? below->go.get() : nullptr;
    auto* pipe = pipeObject ? pipeObject->getComponent<PipePlatform>() : nullptr;
    if (!pipe) {
        reportProblem("a steam jet that stands on no pipe");
        return;
    }
    // The link is stored on the pipe, which is how the pipe reaches its jet.
    pipe->steamGenerator = steam;
}

void LevelController::placeCoin(int x, int y) {
    GameController* controller = GameController::instance;
    if (!controller) {
        return;
    }
    GlobalSettings* settings = GlobalSettings::instance;
    if (endlessPlay()) {
        // A coin appears only when the draw is 0. After 5 groups k = 20 and m = 5; after 13, k =
        // 12 and m = 3. From k = 7 down, including the negative values of long runs, m stays at 2,
        // so the range never shrinks to nothing.
        int k = COIN_CHANCE_BASE - ProceduralLevelGenerator::platformNumber;
        int m = k > 7 ? k / 4 : 2;
        if (world().random().R(0, m) != 0) {
            return;
        }
    } else if (settings && settings->getCoinPresentInLevel(settings->levelSelected, x, y) != 0) {
        return;
    }
    engine::GameObject* object = placeObject(controller->coin_pref, x, y, -1);
    if (auto* coin = object ? object->getComponent<Coin>() : nullptr) {
        // The cell stored here has the same coordinates that getCoinPresentInLevel is asked about
        // above.
        coin->xT = x;
        coin->yT = y;
    }
}

void LevelController::placeCameraHeight(int y) {
    GameController* controller = GameController::instance;
    engine::GameObject* character = controller ? controller->character.object() : nullptr;
    if (!character) {
        reportProblem("a camera_height cell before the character's cell");
        return;
    }
    // The offset is the character's height less 32 units and less the height of the named row. A
    // character in row 9, at 144, with the cell in row 5 gives 144 - 32 - 80 = 32.
    controller->cameraYCharacterOffset =
        character->localPosition().y - 32 - CELL * static_cast<float>(y);
}

// Turns a name outside the world vocabulary into scenery: places the common background template,
// chooses its sprite by name, then rotates, mirrors and shifts it. A name that fits no sprite
// still leaves the tile in place with the template's own look.
engine::GameObject* LevelController::createAutoTile(const std::string& name, int xT, int yT,
                                                    int rotation, bool flippedX) {
    GameController* controller = GameController::instance;
    engine::GameObject* tile =
        controller ? placeObject(controller->tile_background_pref, xT, yT, 10) : nullptr;
    if (!tile) {
        return nullptr;
    }
    setAutoTileSprite(tile, name);
    // The prefix test comes first because substr(5) throws on a name shorter than five letters. A
    // suffix that is no number yields an empty optional, which never equals WALL_DECAL.
    if (startsWith(name, "decal") && parseChunkInteger(name.substr(5)) == WALL_DECAL &&
        !hasCreatedWallCover && !endlessPlay()) {
        createWallCover(yT);
    }
    tile->setLocalRotation(static_cast<float>(rotation));
    if (flippedX) {
        // Negating the current width, not setting it to -1, keeps any scale the template brings.
        engine::Vec2 scale = tile->localScale();
        tile->setLocalScale({-scale.x, scale.y});
    }
    // Adds to the position placeObject has set, so it has to come after it and run just once per
    // tile.
    translate(tile, rotation, flippedX);
    return tile;
}

// Uses the controller without testing it. createAutoTile calls it only with a tile in hand, and a
// tile exists only if the controller does.
void LevelController::setAutoTileSprite(engine::GameObject* tile, const std::string& name) {
    GameController* controller = GameController::instance;
    struct Family {
        const char* prefix;
        const std::vector<const engine::Sprite*>* sprites;
    };
    const Family families[] = {
        {"crack", &controller->backgroundCrackSprites},
        {"decal", &controller->backgroundDecalSprites},
        {"decoration", &controller->backgroundDecoSprites},
    };
    // A name in none of the three families leaves the loop without a report, and the tile keeps
    // its sprite.
    for (const Family& family : families) {
        if (!startsWith(name, family.prefix)) {
            continue;
        }
        std::size_t skip = std::string(family.prefix).size();
        std::optional<int> n = parseChunkInteger(name.substr(skip));
        // Numbers in names start at 1 while the list starts at 0: "crack3" takes entry 2. Zero, a
        // number above the list size and an unreadable suffix are reported, and the sprite is left
        // alone.
        if (!n || *n < 1 || static_cast<std::size_t>(*n) > family.sprites->size()) {
            reportProblem("\"" + name + "\" is not one of the " +
                          std::to_string(family.sprites->size()) + " " + family.prefix +
                          " sprites");
            return;
        }
        if (auto* renderer = tile->getComponent<engine::SpriteRenderer>()) {
            renderer->sprite = (*family.sprites)[static_cast<std::size_t>(*n - 1)];
        }
        return;
    }
}

// Stretches one object over the size of the whole chunk. Like setAutoTileSprite it relies on its
// caller having found the controller.
void LevelController::createWallCover(int yT) {
    GameController* controller = GameController::instance;
    const std::string& prefab = controller->wallCoverBackground_pref;
    if (prefab.empty() || !world().hasTemplate(prefab)) {
        reportProblem("no template \"" + prefab + "\"");
        return;
    }
    engine::GameObject* cover = world().instantiate(prefab);
    if (!cover) {
        return;
    }
    cover->setParent(&gameObject(), true);
    // Set after the parent, since position and scale are relative to the chunk. A chunk 40 cells
    // wide with the decal in row 10 puts the cover at (320, 138) and makes it 640 wide.
    cover->setLocalPosition({CELL * static_cast<float>(WIDTH) * 0.5f,
                             CELL * static_cast<float>(yT) - WALL_COVER_DROP, 100});
    cover->setLocalScale({CELL * static_cast<float>(WIDTH), CELL * static_cast<float>(HEIGHT)});
    // Set only on success, so after a failure the next wall decal of the chunk tries again.
    hasCreatedWallCover = true;
}

// The offset is in whole cells and becomes units here; the depth is left as it was.
void LevelController::translate(engine::GameObject* obj, int rotation, bool flipped) const {
    engine::Vec2 offset = tileOffsetForRotationAndFlip(rotation, flipped);
    engine::Vec3 position = obj->localPosition();
    position.x += CELL * offset.x;
    position.y += CELL * offset.y;
    obj->setLocalPosition(position);
}

// The values fit a tile that hangs right and down from its origin and turns counterclockwise.
// Turned by 90 it lies right and up, so it must move one cell down: (0, -1). Mirrored first, it
// hangs left and down, and the same turn brings it back over its cell, hence (0, 0).
engine::Vec2 LevelController::tileOffsetForRotationAndFlip(int rotation, bool flipped) {
    switch (rotation) {
    case 0:
        return flipped ? engine::Vec2{1, 0} : engine::Vec2{0, 0};
    case 90:
        return flipped ? engine::Vec2{0, 0} : engine::Vec2{0, -1};
    case 180:
        return flipped ? engine::Vec2{0, -1} : engine::Vec2{1, -1};
    case -90:
        return flipped ? engine::Vec2{1, -1} : engine::Vec2{1, 0};
    // Other angles get no shift. That includes 270, which is not treated as -90, so quarter turns
    // have to arrive in the form listed above.
    default:
        return {0, 0};
    }
}

} // namespace skyhop

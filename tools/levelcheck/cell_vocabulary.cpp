/*
 * Decides whether a cell name belongs to the level vocabulary and explains the refusal when it
 * does not. A name is first looked up whole in three fixed sets; failing that, its prefix selects
 * a numbered sprite family and the rest of the name must be a number within that family's count.
 * An empty result means the name is accepted, while a string holds the complaint.
 */
#include "cell_vocabulary.h"

#include "level/chunk_text.h"

#include <set>

namespace levelcheck {
namespace {

// Names the factory instantiates by their own template; they mirror the game's level templates.
const std::set<std::string>& templateNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Order in the list has no effect, and adding an entry makes problemWith accept that
    // exact spelling.
    static const std::set<std::string> names{"metal_tile_left",
                                             "metal_tile_middle",
                                             "metal_tile_right",
                                             "rock_tile_left",
                                             "rock_tile_middle1",
                                             "rock_tile_middle2",
                                             "rock_tile_right",
                                             "falling_tile_left",
                                             "falling_tile_middle",
                                             "falling_tile_right",
                                             "pipe_left",
                                             "pipe_middle",
                                             "pipe_right",
                                             "pipe_vent",
                                             "pipe_vent_left",
                                             "pipe_vent_right",
                                             "conveyor_belt_left",
                                             "conveyor_belt_middle",
                                             "conveyor_belt_right",
                                             "moving_platform",
                                             "orange_moving_platform",
                                             "rail_break",
                                             "rail_break_left",
                                             "rail_break_right",
                                             "rail_break_up",
                                             "rail_break_down",
                                             "crate_normal",
                                             "crate_small",
                                             "crate_big",
                                             "crate_metal",
                                             "crate_long",
                                             "crate_small_oil",
                                             "crate_oil",
                                             "fan",
                                             "embedded_machine_1",
                                             "embedded_machine_2",
                                             "embedded_machine_3",
                                             "end_platform",
                                             "end_game_platform",
                                             "city_skape",
                                             "walker_dog",
                                             "lifter"};
    return names;
}

// Names the factory takes without a template of their own.
const std::set<std::string>& factoryNames() {
    static const std::set<std::string> names{
        "character", "flying_enemy",  "walker_basic", "light",           "coin",
        "life",      "decal46",       "decal47",      "background_ypos", "camera_centered",
        "gap",       "camera_height", "steam_tile_1", "steam_tile_2",    "steam_tile"};
    return names;
}

// Background tiles with the plain picture of the tile template.
const std::set<std::string>& plainBackgroundNames() {
    static const std::set<std::string> names{"wall"};
    return names;
}

std::optional<std::string> numberedSprite(const std::string& name, const std::string& prefix,
                                          int count) {
    // The caller has already matched the prefix, so substr starts within the name or right at its
    // end and cannot throw. For crack7 the parser gets 7; for plain crack it gets an empty string.
    std::optional<int> n = skyhop::parseChunkInteger(name.substr(prefix.size()));
    // The missing value is tested first because *n may be read only when a number was parsed.
    // Numbering starts at 1, so crack0 is refused, and count itself is the last number allowed.
    if (!n || *n < 1 || *n > count) {
        return "\"" + name + "\" is not one of the " + std::to_string(count) + " " + prefix +
               " sprites";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CellVocabulary::problemWith(const std::string& name) {
    // These exact matches have to come before the prefix tests, or decal46 and decal47 would be
    // held to the decal count.
    if (templateNames().count(name) || factoryNames().count(name) ||
        plainBackgroundNames().count(name)) {
        return std::nullopt;
    }
    // Prefix order matters: "decoration" also begins with "deco", never with "decal".
    if (name.rfind("crack", 0) == 0) {
        return numberedSprite(name, "crack", CRACK_SPRITES);
    }
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the name.
    if (name.rfind("decal", 0) == 0) {
        return numberedSprite(name, "decal", DECAL_SPRITES);
    }
    if (name.rfind("decoration", 0) == 0) {
        return numberedSprite(name, "decoration", DECORATION_SPRITES);
    }
    // Reached by names with neither an exact match nor a numbered prefix, including the empty name
    // and any that differ only in case, such as Coin.
    return "unknown cell name \"" + name + "\"";
}

} // namespace levelcheck

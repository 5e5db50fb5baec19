// The generated index against the game's vocabulary: every sprite name and list the game loads,
// with the frame counts its animations step through.

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_atlas.h"
#include "png_file.h"
#include "sprite_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace art::test {
namespace {

// The index is loaded once for the whole suite and shared by its tests, which only read it, so no
// test depends on what another did.
class SpriteNamesTest : public ::testing::Test {
protected:
    // Load errors are not asserted here, so a damaged index still reaches the tests.
    // IndexParsesWithoutErrors reports the errors themselves, while the other tests show which
    // names are missing as a result.
    static void SetUpTestSuite() { index_ = new SpriteIndex(SpriteIndex::load(builtIndexPath())); }
    static void TearDownTestSuite() {
        delete index_;
        index_ = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, since it dereferences the shared
    // pointer without a check. The const reference keeps tests from changing what later ones see.
    static const SpriteIndex& index() { return *index_; }

private:
    static SpriteIndex* index_;
};

SpriteIndex* SpriteNamesTest::index_ = nullptr;

// How a list's length is compared with its expected count. "pop" with 18 and EXACT fails at 17 and
// at 19, while "puff" with 7 and AT_LEAST passes at 7 or at 9.
enum class Count { EXACT, AT_LEAST };

struct ListCase {
    // The name without its frame suffix: "pop" stands for "pop_00" up to "pop_17".
    const char* list;
    // A count and not the last frame number, so 40 means the frames run from _00 to _39.
    int frames;
    Count rule;
    // Frames of one animation must share a size, or the sprite jumps about its pivot.
    bool animation;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. The count tests and the size test share it, so a new row is checked by all of them.
const std::vector<ListCase>& lists() {
    static const std::vector<ListCase> cases = {
        // Characters: one entry per character, by index.
        {"character_normal", 40, Count::EXACT, true},
        {"character_death", 40, Count::EXACT, true},
        {"character_limbs", 40, Count::EXACT, true},
        {"character_locked_normal", 40, Count::EXACT, true},
        {"character_locked_limbs", 40, Count::EXACT, true},
        // The rider's effects.
        {"puff", 7, Count::AT_LEAST, true},
        {"pop", 18, Count::EXACT, true},
        {"alarm_droid_explode", 14, Count::EXACT, true},
        {"star", 24, Count::AT_LEAST, true},
        // Debris of the nine characters that burst into pieces.
        {"alarm_droid_debris", 4, Count::AT_LEAST, false},
        {"arcade_machine_debris", 4, Count::AT_LEAST, false},
        {"green_debris", 4, Count::AT_LEAST, false},
        {"purple_debris", 4, Count::AT_LEAST, false},
        {"ferris_debris", 4, Count::AT_LEAST, false},
        {"paper_bag_debris", 4, Count::AT_LEAST, false},
        {"siamese_debris", 4, Count::AT_LEAST, false},
        {"goo_debris", 4, Count::AT_LEAST, false},
        {"goggles_debris", 4, Count::AT_LEAST, false},
        // The friends on the end platform.
        {"friend_noodle_idle", 1, Count::AT_LEAST, true},
        {"friend_noodle_victory", 1, Count::AT_LEAST, true},
        {"friend_bramble_idle", 1, Count::AT_LEAST, true},
        {"friend_bramble_victory", 1, Count::AT_LEAST, true},
        {"friend_lox_idle", 1, Count::AT_LEAST, true},
        {"friend_lox_victory", 1, Count::AT_LEAST, true},
        // Platforms: crack stages shown after bounces 1-3, belts, cogs, steam.
        {"rock_tile_left_crack", 3, Count::EXACT, true},
        {"rock_tile_middle1_crack", 3, Count::EXACT, true},
        {"rock_tile_middle2_crack", 3, Count::EXACT, true},
        {"rock_tile_right_crack", 3, Count::EXACT, true},
        {"conveyor_belt_left_anim", 2, Count::AT_LEAST, true},
        {"conveyor_belt_middle_anim", 2, Count::AT_LEAST, true},
        {"conveyor_belt_right_anim", 2, Count::AT_LEAST, true},
        {"moving_platform_cog", 10, Count::EXACT, true},
        {"orange_moving_platform_cog", 10, Count::EXACT, true},
        {"steam_loop", 8, Count::EXACT, true},
        {"steam_end", 11, Count::EXACT, true},
        {"shadow", 7, Count::AT_LEAST, true},
        // Elements.
        {"walker_walk", 16, Count::EXACT, true},
        {"walker_turn", 1, Count::EXACT, true},
        {"walker_stomp", 45, Count::EXACT, true},
        {"dog_walk", 16, Count::EXACT, true},
        {"dog_turn", 1, Count::EXACT, true},
        {"lifter_spring", 25, Count::EXACT, true},
        {"flying_enemy_fly", 15, Count::EXACT, true},
        {"flying_enemy_idle", 15, Count::EXACT, true},
        {"flying_enemy_explode", 20, Count::EXACT, true},
        {"coin_spin", 20, Count::EXACT, true},
        {"coin_pickup", 9, Count::EXACT, true},
        {"life_spin", 22, Count::EXACT, true},
        {"life_pickup", 9, Count::EXACT, true},
        {"fan_anim", 5, Count::EXACT, true},
        {"embedded_machine_1_anim", 2, Count::EXACT, true},
        {"embedded_machine_2_anim", 12, Count::EXACT, true},
        {"embedded_machine_3_anim", 16, Count::EXACT, true},
        // Background tiles and pools.
        {"background_crack", 1, Count::AT_LEAST, false},
        {"background_decal", 47, Count::AT_LEAST, false},
        {"background_deco", 1, Count::AT_LEAST, false},
        {"car", 5, Count::EXACT, false},
        {"crumble_small", 6, Count::EXACT, false},
        {"crumble_big", 7, Count::EXACT, false},
        {"flyer_piece", 5, Count::EXACT, false},
        {"prop_piece", 3, Count::EXACT, false},
        // Sprite fonts: the 43 glyph slots, and printable ASCII.
        {"font_counter", 43, Count::EXACT, false},
        {"font_label", 43, Count::EXACT, false},
        {"font_big", 43, Count::EXACT, false},
        {"font_text", 95, Count::EXACT, false},
        // Front end.
        {"level_unlock", 38, Count::AT_LEAST, true},
        {"title screen frames/title_screen", 44, Count::EXACT, true},
        {"tap_to_start", 23, Count::EXACT, true},
        {"tutorial_hint", 42, Count::AT_LEAST, true},
        {"loading", 2, Count::AT_LEAST, true},
        {"intro_logo", 1, Count::AT_LEAST, true},
    };
    return cases;
}

// Names looked up exactly as written, with no frame number added. A sprite that belongs to a
// numbered list goes in lists() instead, where its frame count is checked as well.
const std::vector<std::string>& singles() {
    // The lambda is called on the spot, which lets the loops below extend the vector while the
    // finished static stays const.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            // The rider's stick, as played and as shown locked.
            "pogo_stick",
            "pogo_stopper",
            "pogo_stick_locked",
            "pogo_stopper_locked",
            "friend_noodle_death",
            "friend_bramble_death",
            "friend_lox_death",
            // Cells whose template is found by its name.
            "metal_tile_left",
            "metal_tile_middle",
            "metal_tile_right",
            "rock_tile_left",
            "rock_tile_middle1",
            "rock_tile_middle2",
            "rock_tile_right",
            "falling_tile_left",
            "falling_tile_middle",
            "falling_tile_right",
            "falling_railing_left",
            "falling_railing_left2",
            "falling_railing_right",
            "falling_railing_right2",
            "falling_railing_middle",
            "pipe_left",
            "pipe_middle",
            "pipe_right",
            "steam_tile",
            "conveyor_belt_left",
            "conveyor_belt_middle",
            "conveyor_belt_right",
            "moving_platform",
            "orange_moving_platform",
            "rail_break",
            "walker_basic",
            "walker_fall",
            "walker_dog",
            "dog_fall",
            "crate_normal",
            "crate_small_oil",
            "lifter",
            "flying_enemy",
            "coin",
            "life",
            "fan",
            "embedded_machine_1",
            "embedded_machine_2",
            "embedded_machine_3",
            "end_platform",
            "end_game_platform",
            "city_skape",
            // Scene pieces.
            "tile_background",
            "wall_cover",
            "far_background",
            "number_plate",
            "danger_sign",
            "street_lamp_0",
            "street_lamp_1",
            "street_light_glow",
            "street_light_cone",
            "popup_center",
            "popup_top_left_corner",
            "popup_bottom_left_corner",
            "popup_top_middle",
            "popup_bottom_middle",
            "popup_left_middle",
            "popup_overlay",
            "level_lock",
            "level_extreme_marker",
            "exclamation",
            "watch_greyed_out",
            "transition_frame",
            "solid_cover",
            "hud_coin",
            "hud_life",
            "hud_panel",
            "ending_background",
            "ending_sun",
            "ending_parallax_1",
            "ending_parallax_2",
            "ending_parallax_3",
            "ending_parallax_4",
            "ending_roof",
            "ending_credits",
        };
        // Adds six names, from "level_button_up" to "level_button_extreme_down".
        for (const char* level :
             {"level_button", "level_button_selected", "level_button_extreme"}) {
            // The conversion to std::string is needed because two C strings cannot be joined with
            // +.
            n.push_back(std::string(level) + "_up");
            n.push_back(std::string(level) + "_down");
        }
        // Every touch button has an up and a down picture, and a greyed pair of them.
        for (const char* button : {"cog",        "play",         "levels",        "character",
                                   "share",      "achievements", "highscore",     "video_recording",
                                   "video_edit", "close",        "yes",           "no",
                                   "sound_on",   "sound_off",    "music_on",      "music_off",
                                   "recycle",    "tarnwick",     "pay",           "watch",
                                   "endless",    "exit",         "restart",       "resume",
                                   "skip",       "sign_in",      "game_services", "select",
                                   "unlock"}) {
            // The 29 buttons with four states each add 116 names, such as "button_cog_grey_down".
            // A new button in the list above therefore needs all four pictures in the index.
            for (const char* state : {"_up", "_down", "_grey_up", "_grey_down"}) {
                n.push_back(std::string("button_") + button + state);
            }
        }
        return n;
    }();
    return names;
}

// Each load error becomes a failure of its own, so one run shows every bad line and not just the
// first.
TEST_F(SpriteNamesTest, IndexParsesWithoutErrors) {
    for (const std::string& e : index().errors()) {
        ADD_FAILURE() << e;
    }
    // A file that holds only comments or blank lines loads without an error, so emptiness needs
    // its own check.
    EXPECT_FALSE(index().entries().empty());
}

TEST_F(SpriteNamesTest, EveryListTheGameStepsThroughHasItsFrameCount) {
    for (const ListCase& c : lists()) {
        // Counting ends at the first missing number, so a hole shows up as a short list: without
        // "steam_end_05" the length is 5 and not 11, even if the later frames are present.
        const int length = index().listLength(c.list);
        if (c.rule == Count::EXACT) {
            EXPECT_EQ(length, c.frames) << "list '" << c.list << "'";
        } else {
            EXPECT_GE(length, c.frames) << "list '" << c.list << "'";
        }
    }
}

// The check does not stop at the first miss, so one run names every absent sprite.
TEST_F(SpriteNamesTest, EveryNamedSpriteTheGameLoadsExists) {
    for (const std::string& name : singles()) {
        EXPECT_NE(index().find(name), nullptr) << "missing sprite '" << name << "'";
    }
}

// Repeats the two checks above through the engine's atlas instead of SpriteIndex. A name that
// passes there but fails here points to a difference between the two readers, not to a missing
// picture.
TEST_F(SpriteNamesTest, TheGamesOwnLoaderFindsEveryNameAndList) {
    // This setting outlives the test, so it has to be switched back at the end.
    engine::setLogToStderr(false);
    // Declared before the atlas that is built from it, so it is destroyed after the atlas.
    engine::Resources resources(SKYHOP_ASSETS_DIR);
    engine::SpriteAtlas atlas(resources);
    for (const std::string& name : singles()) {
        EXPECT_NE(atlas.sprite(name), nullptr) << "the loader misses '" << name << "'";
    }
    for (const ListCase& c : lists()) {
        // The cast gives both sides of the comparison the same signed type as c.frames.
        const int length = static_cast<int>(atlas.spriteList(c.list).size());
        if (c.rule == Count::EXACT) {
            EXPECT_EQ(length, c.frames) << "list '" << c.list << "'";
        } else {
            EXPECT_GE(length, c.frames) << "list '" << c.list << "'";
        }
    }
    // The loops above use EXPECT and not ASSERT because a fatal check returns at once, which would
    // skip this line and leave the log off for later tests in the same process.
    engine::setLogToStderr(true);
}

// Frame 0 is the reference, and each later frame is compared with it, so a failure names the frame
// that differs along with both sizes.
TEST_F(SpriteNamesTest, FramesOfOneAnimationShareSizeAndPivot) {
    for (const ListCase& c : lists()) {
        // Debris, font glyphs and background pieces are separate pictures and not steps of one
        // motion, so their sizes may differ.
        if (!c.animation) {
            continue;
        }
        const int length = index().listLength(c.list);
        // Null when the list has no frame 0. The loop condition then skips the list, and its
        // absence is left to the frame count test.
        const SpriteIndex::Entry* first = index().find(SpriteIndex::frameName(c.list, 0));
        // Starts at 1 because frame 0 is the reference; a list of one frame, such as
        // "walker_turn", has nothing to compare.
        for (int f = 1; first != nullptr && f < length; ++f) {
            const SpriteIndex::Entry* e = index().find(SpriteIndex::frameName(c.list, f));
            // listLength has already found every frame below length, so this should hold; it
            // guards the dereferences that follow.
            ASSERT_NE(e, nullptr);
            // Exact float comparison works here because both pivots are parsed from text: equal
            // text gives equal values.
            EXPECT_TRUE(e->w == first->w && e->h == first->h && e->pivotX == first->pivotX &&
                        e->pivotY == first->pivotY)
                << e->name << " is " << e->w << "x" << e->h << " but " << first->name << " is "
                << first->w << "x" << first->h;
        }
    }
}

// Reads the PNG's size straight from the file and takes nothing from the index, so a broken index
// does not affect this result.
TEST_F(SpriteNamesTest, ApplicationIconIs64By64) {
    const auto size = PngFile::readSize(SKYHOP_ASSETS_DIR "/icon.png");
    EXPECT_EQ(size.width, 64);
    EXPECT_EQ(size.height, 64);
}

} // namespace
} // namespace art::test

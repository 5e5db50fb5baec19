/*
 * Checks which cell names the level checker accepts and what it says about the others. An empty
 * optional means the name is known; otherwise it holds the message.
 */
#include "cell_vocabulary.h"

#include <gtest/gtest.h>

namespace levelcheck {
namespace {

TEST(CellVocabularyTest, KnowsTheFactoryNamesAndTheNumberedBackgroundTiles) {
    for (const char* name :
         {"metal_tile_left", "rock_tile_middle2", "pipe_vent", "steam_tile_1", "crate_small_oil",
          "walker_basic", "walker_dog", "lifter", "end_game_platform", "coin", "gap", "wall",
          "crack12", "decal1", "decal50", "decoration30", "city_skape", "rail_break_left"}) {
        EXPECT_FALSE(CellVocabulary::problemWith(name)) << name;
    }
}

// Numbers start at 1 and end at the list's size, so decal0 and crack13 both fail. "decalx" gets
// the decal message because its prefix is recognised.
TEST(CellVocabularyTest, RejectsUnknownNamesAndNumbersOutsideTheSpriteLists) {
    struct Case {
        const char* name;
        const char* problem;
    };
    const Case cases[] = {
        {"metal_tile", "unknown cell name \"metal_tile\""},
        {"crate", "unknown cell name"},
        {"crack13", "not one of the 12 crack sprites"},
        {"decal0", "not one of the 50 decal sprites"},
        {"decoration31", "not one of the 30 decoration sprites"},
        {"decalx", "not one of the 50 decal sprites"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem = CellVocabulary::problemWith(c.name);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
}

} // namespace
} // namespace levelcheck

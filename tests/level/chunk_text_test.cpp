/*
 * Pins down how one chunk entry splits into a name, a rotation, a flip and a count, and which
 * strings the integer parser accepts. Each EntryCase row holds a text and the five values expected
 * from it; the parameterised test parses that text once and compares field by field. The integer
 * test calls its parser directly, with no table. No case depends on another, so rows can be added
 * in any order.
 */
#include "level/chunk_text.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

struct EntryCase {
    const char* text;
    const char* name;
    int rotation;
    bool flipped;
    int count;
    // False when the part after the first colon is no usable int; count then falls back to 1, as
    // in the crack3:x row. An entry without a colon is valid with count 1.
    bool countValid;
};

class ChunkEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ChunkEntryTest, SplitsNameStarsPlusSignsAndCount) {
    const EntryCase& c = GetParam();
    ChunkEntry entry = parseChunkEntry(c.text);
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.rotation, c.rotation);
    EXPECT_EQ(entry.flipped, c.flipped);
    EXPECT_EQ(entry.count, c.count);
    EXPECT_EQ(entry.countValid, c.countValid);
}

// One star gives -90, two 180, three 90, and four give 360 rather than 0, so the angle is not
// wrapped. Zero and negative counts pass as valid here, so limiting them is not the parser's job.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChunkEntryTest,
    ::testing::Values(EntryCase{"metal_tile_left", "metal_tile_left", 0, false, 1, true},
                      EntryCase{"decal12*", "decal12", -90, false, 1, true},
                      EntryCase{"decal12**", "decal12", 180, false, 1, true},
                      EntryCase{"decal12***", "decal12", 90, false, 1, true},
                      EntryCase{"decal12****", "decal12", 360, false, 1, true},
                      EntryCase{"decal12+", "decal12", 0, true, 1, true},
                      EntryCase{"decal12++", "decal12", 0, true, 1, true},
                      EntryCase{"decal12*+:3", "decal12", -90, true, 3, true},
                      // Plus signs must follow the stars: here the plus stays in the name.
                      EntryCase{"decal12+*", "decal12+", -90, false, 1, true},
                      EntryCase{"-:25", "-", 0, false, 25, true},
                      EntryCase{"coin:0", "coin", 0, false, 0, true},
                      EntryCase{"coin:-4", "coin", 0, false, -4, true},
                      EntryCase{"crack3:2:whatever", "crack3", 0, false, 2, true},
                      EntryCase{"crack3:x", "crack3", 0, false, 1, false},
                      EntryCase{"crack3:", "crack3", 0, false, 1, false},
                      EntryCase{"crack3:99999999999", "crack3", 0, false, 1, false},
                      EntryCase{"\n  metal_tile_right ", "metal_tile_right", 0, false, 1, true},
                      EntryCase{"", "", 0, false, 1, true}));

TEST(ChunkIntegerTest, AcceptsSignedDecimalsAndRefusesEverythingElse) {
    EXPECT_EQ(parseChunkInteger("42"), 42);
    EXPECT_EQ(parseChunkInteger(" -7 "), -7);
    EXPECT_EQ(parseChunkInteger("+3"), 3);
    EXPECT_EQ(parseChunkInteger(""), std::nullopt);
    EXPECT_EQ(parseChunkInteger("4x"), std::nullopt);
    EXPECT_EQ(parseChunkInteger("0x10"), std::nullopt);
    EXPECT_EQ(parseChunkInteger("1.5"), std::nullopt);
    // One more than the largest 32-bit int: overflow must give no value, not a wrapped or clamped
    // one.
    EXPECT_EQ(parseChunkInteger("2147483648"), std::nullopt);
    EXPECT_EQ(parseChunkInteger("-"), std::nullopt);
}

} // namespace
} // namespace skyhop

/*
 * Writes a sprite index and its sheets into a scratch folder, builds a SpriteAtlas on them and
 * checks both the sprites it hands out and the warnings it logs. The index is read in the atlas
 * constructor, so the files have to be written first, and problems with the index or a sheet are
 * logged before any lookup. Several tests therefore clear the log after construction, to show that
 * lookups of sprites already covered by such a warning stay silent. A name the index does not
 * account for is reported at its first lookup.
 */
#include "render_test_support.h"

#include "engine/core/resources.h"
#include "engine/render/sprite_atlas.h"

using engine::SpriteAtlas;
using render_test::LogCapture;
using render_test::TempDir;

namespace {

class SpriteAtlasTest : public ::testing::Test {
protected:
    // Saves an image of the given size without painting it, as these tests look at sizes and not
    // at pixels. A failed ASSERT here leaves just this helper, not the calling test.
    void sheet(const std::string& file, int w, int h) {
        ASSERT_TRUE(engine::Image(w, h).savePng((dir.path() / "sprites" / file).string()));
    }

    // Must stay above resources, whose initializer reads dir; members are built in declaration
    // order.
    TempDir dir;
    LogCapture log;
    engine::Resources resources{dir.str()};
};

// The lines are out of order on purpose: a list is ordered by the number in the name, not by place
// in the index.
TEST_F(SpriteAtlasTest, FindsSpritesByNameAndListsByNumberedPrefix) {
    sheet("a.png", 64, 16);
    dir.write("sprites/index.tsv",
              "fan_01\ta.png\t16\t0\t16\t16\t0.5\t0.5\n"
              "fan_00\ta.png\t0\t0\t16\t16\t0.5\t0.5\n"
              "fan_02\ta.png\t32\t0\t16\t16\t0.5\t0.5\n"
              "fan_04\ta.png\t48\t0\t16\t16\t0.5\t0.5\n"
              "title screen frames/title_screen_00\ta.png\t0\t0\t2\t2\t0\t1\n");
    SpriteAtlas atlas(resources);
    // The size counts fan_04 too; it can be looked up by name although no list reaches it.
    EXPECT_EQ(atlas.size(), 5u);
    const engine::Sprite* fan1 = atlas.sprite("fan_01");
    ASSERT_NE(fan1, nullptr);
    EXPECT_EQ(fan1->x, 16);
    EXPECT_EQ(fan1->width, 16);
    ASSERT_NE(fan1->sheet, nullptr);
    EXPECT_EQ(fan1->sheet->width(), 64);

    // The list is fan_00, fan_01, fan_02. Since fan_03 is missing, the walk stops there and fan_04
    // is left out.
    auto fan = atlas.spriteList("fan");
    ASSERT_EQ(fan.size(), 3u) << "the list ends at the first missing number";
    EXPECT_EQ(fan[0]->name, "fan_00");
    EXPECT_EQ(fan[1]->name, "fan_01");
    EXPECT_EQ(fan[2]->name, "fan_02");
    auto frames = atlas.spriteList("title screen frames/title_screen");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0]->pivot.y, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpriteAtlasTest, AnUnknownNameIsNullptrAndOneWarningHoweverOftenAskedFor) {
    sheet("a.png", 4, 4);
    dir.write("sprites/index.tsv", "a\ta.png\t0\t0\t4\t4\t0.5\t0.5\n");
    SpriteAtlas atlas(resources);
    EXPECT_EQ(atlas.sprite("nope"), nullptr);
    EXPECT_EQ(atlas.sprite("nope"), nullptr);
    // Sprites and lists are reported with separate messages, so two names asked for twice give two
    // lines in total.
    EXPECT_TRUE(atlas.spriteList("nothing").empty());
    EXPECT_TRUE(atlas.spriteList("nothing").empty());
    EXPECT_EQ(log.count("no sprite named \"nope\""), 1);
    EXPECT_EQ(log.count("no sprite list named \"nothing\""), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SpriteAtlasTest, AMissingSheetIsOneWarningAndItsSpritesAreNothing) {
    sheet("here.png", 8, 8);
    dir.write("sprites/index.tsv", "a\tgone.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                   "b\tgone.png\t4\t0\t4\t4\t0.5\t0.5\n"
                                   "c\there.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                   "list_00\tgone.png\t0\t0\t4\t4\t0.5\t0.5\n");
    SpriteAtlas atlas(resources);
    // Three index lines use gone.png, yet the warning is given once per sheet, not once per
    // sprite.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("gone.png"), 1);
    log.clear();
    EXPECT_EQ(atlas.sprite("a"), nullptr);
    EXPECT_EQ(atlas.sprite("b"), nullptr);
    EXPECT_TRUE(atlas.spriteList("list").empty());
    // A missing sheet affects just its own sprites; this one lies on here.png.
    EXPECT_NE(atlas.sprite("c"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "the sheet's warning said it all";
}

TEST_F(SpriteAtlasTest, ASheetThatIsNotAPngCountsAsMissing) {
    dir.write("sprites/text.png", "not a picture at all, just words");
    dir.write("sprites/index.tsv", "a\ttext.png\t0\t0\t4\t4\t0.5\t0.5\n");
    SpriteAtlas atlas(resources);
    EXPECT_EQ(log.count("not a readable PNG"), 1);
    EXPECT_EQ(atlas.sprite("a"), nullptr);
}

TEST_F(SpriteAtlasTest, RegionsOffTheirSheetAreClippedOrNothingWithOneWarningForAll) {
    sheet("a.png", 10, 10);
    dir.write("sprites/index.tsv", "fits\ta.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                   "wide\ta.png\t6\t0\t8\t4\t0.5\t0.5\n"
                                   "tall\ta.png\t0\t8\t4\t8\t0.5\t0.5\n"
                                   "outside\ta.png\t20\t20\t4\t4\t0.5\t0.5\n"
                                   "past_edge\ta.png\t10\t0\t4\t4\t0.5\t0.5\n");
    SpriteAtlas atlas(resources);
    ASSERT_NE(atlas.sprite("wide"), nullptr);
    // The region starts at x = 6 and is 8 wide on a sheet of 10, so 10 - 6 = 4 columns remain. The
    // height already fits and stays 4.
    EXPECT_EQ(atlas.sprite("wide")->width, 4);
    EXPECT_EQ(atlas.sprite("wide")->height, 4);
    ASSERT_NE(atlas.sprite("tall"), nullptr);
    // From y = 8 with height 8, 10 - 8 = 2 rows remain.
    EXPECT_EQ(atlas.sprite("tall")->height, 2);
    EXPECT_EQ(atlas.sprite("fits")->width, 4);
    EXPECT_EQ(atlas.sprite("outside"), nullptr);
    // Starting at x = 10 on a sheet 10 wide leaves 10 - 10 = 0 columns, so touching the edge
    // counts as outside.
    EXPECT_EQ(atlas.sprite("past_edge"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << "one line for the whole index, none per lookup";
    // The four are wide, tall, outside and past_edge. The first of them is quoted with its line
    // number in the index.
    EXPECT_NE(log.lines()[0].find("4 sprite regions"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("\"wide\" (line 2)"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("2 clipped, 2 drawn as nothing"), std::string::npos)
        << log.lines()[0];
}

TEST_F(SpriteAtlasTest, SpritesOfDamagedIndexLinesAreNothingWithoutFurtherWarnings) {
    sheet("a.png", 8, 8);
    dir.write("sprites/index.tsv", "a\ta.png\t0\t0\t4\t4\t0.5\t0.5\n"
                                   "huge_00\ta.png\t0\t0\t99999999999\t4\t0.5\t0.5\n"
                                   "cut\ta.png\t0\n");
    SpriteAtlas atlas(resources);
    // Two lines are bad, one with a width too large for a 32-bit int and one with three fields,
    // but they share one warning.
    ASSERT_EQ(log.lines().size(), 1u);
    log.clear();
    EXPECT_NE(atlas.sprite("a"), nullptr);
    EXPECT_EQ(atlas.sprite("cut"), nullptr);
    // The skipped name was huge_00, yet asking for the list "huge" is silent too: the atlas
    // relates a list to the damaged names under its prefix.
    EXPECT_TRUE(atlas.spriteList("huge").empty());
    EXPECT_TRUE(log.lines().empty()) << "the index's warning named them";
    // A damaged index does not silence everything: a name found on no line still gets its own
    // warning.
    EXPECT_EQ(atlas.sprite("never_listed"), nullptr);
    EXPECT_EQ(log.count("no sprite named \"never_listed\""), 1);
}

TEST_F(SpriteAtlasTest, AMissingOrUnusableIndexIsOneWarningAndEverySpriteIsNothing) {
    struct Case {
        const char* what;
        const char* index; // nullptr: no index file
        int warnings;      // while reading
        const char* fragment;
    };
    const Case cases[] = {
        {"missing", nullptr, 1, "sprites/index"},
        {"garbage", "\x89\x13\x07 not\tan\tindex\n\xff\xfe\n", 2, "defines no sprite"},
        {"comments only", "# name\tsheet\n", 1, "defines no sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's index. Nothing happens if there is none, as in the first
        // round.
        std::filesystem::remove(dir.path() / "sprites" / "index.tsv");
        if (c.index) {
            dir.write("sprites/index.tsv", c.index);
        }
        log.clear();
        // Built anew in each round, since an atlas reads the index at construction.
        SpriteAtlas atlas(resources);
        EXPECT_EQ(atlas.size(), 0u);
        EXPECT_EQ(static_cast<int>(log.lines().size()), c.warnings);
        EXPECT_EQ(log.count(c.fragment), 1);
        log.clear();
        EXPECT_EQ(atlas.sprite("coin_00"), nullptr);
        EXPECT_TRUE(atlas.spriteList("coin").empty());
        EXPECT_TRUE(log.lines().empty()) << "every lookup would repeat what the index said";
    }
}

} // namespace

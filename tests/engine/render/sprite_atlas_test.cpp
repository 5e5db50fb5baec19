#include "render_test_support.h"

#include "engine/core/resources.h"
#include "engine/render/sprite_atlas.h"

using engine::SpriteAtlas;
using render_test::LogCapture;
using render_test::TempDir;

namespace {

class SpriteAtlasTest : public ::testing::Test {
  protected:
    void sheet(const std::string& file, int w, int h) {
        ASSERT_TRUE(engine::Image(w, h).savePng((dir.path() / "sprites" / file).string()));
    }

    TempDir dir;
    LogCapture log;
    engine::Resources resources{dir.str()};
};

TEST_F(SpriteAtlasTest, FindsSpritesByNameAndListsByNumberedPrefix) {
    sheet("a.png", 64, 16);
    dir.write("sprites/index.tsv",
              "fan_01\ta.png\t16\t0\t16\t16\t0.5\t0.5\n"
              "fan_00\ta.png\t0\t0\t16\t16\t0.5\t0.5\n"
              "fan_02\ta.png\t32\t0\t16\t16\t0.5\t0.5\n"
              "fan_04\ta.png\t48\t0\t16\t16\t0.5\t0.5\n"
              "title screen frames/title_screen_00\ta.png\t0\t0\t2\t2\t0\t1\n");
    SpriteAtlas atlas(resources);
    EXPECT_EQ(atlas.size(), 5u);
    const engine::Sprite* fan1 = atlas.sprite("fan_01");
    ASSERT_NE(fan1, nullptr);
    EXPECT_EQ(fan1->x, 16);
    EXPECT_EQ(fan1->width, 16);
    ASSERT_NE(fan1->sheet, nullptr);
    EXPECT_EQ(fan1->sheet->width(), 64);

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
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("gone.png"), 1);
    log.clear();
    EXPECT_EQ(atlas.sprite("a"), nullptr);
    EXPECT_EQ(atlas.sprite("b"), nullptr);
    EXPECT_TRUE(atlas.spriteList("list").empty());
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

TEST_F(SpriteAtlasTest, ARegionOverhangingItsSheetIsClippedWithAWarning) {
    sheet("a.png", 10, 10);
    dir.write("sprites/index.tsv", "wide\ta.png\t6\t0\t8\t4\t0.5\t0.5\n"
                                   "outside\ta.png\t20\t20\t4\t4\t0.5\t0.5\n");
    SpriteAtlas atlas(resources);
    ASSERT_NE(atlas.sprite("wide"), nullptr);
    EXPECT_EQ(atlas.sprite("wide")->width, 4);
    EXPECT_EQ(atlas.sprite("wide")->height, 4);
    ASSERT_NE(atlas.sprite("outside"), nullptr);
    EXPECT_EQ(atlas.sprite("outside")->width, 0);
    EXPECT_EQ(log.count("overhangs"), 2);
}

TEST_F(SpriteAtlasTest, AMissingIndexLeavesTheAtlasEmptyWithOneWarning) {
    SpriteAtlas atlas(resources);
    EXPECT_EQ(atlas.size(), 0u);
    EXPECT_EQ(log.count("sprites/index"), 1);
}

} // namespace

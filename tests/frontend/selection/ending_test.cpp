/*
 * Checks the ending at three levels. The coin percentage is tested as plain arithmetic, the ending
 * scene is loaded in the harness with saved progress written beforehand, and the text layout runs
 * in a bare world with a font of equal glyphs. The scene builds its message and chooses its
 * figures from the settings while loading, then moves its layers by a timer and leaves for the
 * level selection when that timer runs out or the back key is pressed.
 */
#include "frontend/ending.h"

#include "level_selection_harness.h"

#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/render/sprite.h"
#include "frontend/ending_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skyhop::Ending;
using skyhop_test::SelectionHarness;

struct PercentageCase {
    int collected;
    int available;
    int expected;
};

class EndingPercentage : public ::testing::TestWithParam<PercentageCase> {};

// The result is cut and not rounded: 269 of 270 is 99.6 percent and gives 99, so 100 appears only
// when every coin is there. 300 of 270 would be 111 and is held at 100.
TEST_P(EndingPercentage, IsTheWholePartCappedAtOneHundred) {
    EXPECT_EQ(Ending::coinPercentage(GetParam().collected, GetParam().available),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingPercentage,
                         ::testing::Values(PercentageCase{270, 270, 100},
                                           PercentageCase{300, 270, 100},
                                           PercentageCase{269, 270, 99}, PercentageCase{0, 270, 0},
                                           PercentageCase{135, 270, 50}));

class EndingTest : public ::testing::Test {
protected:
    // Looks the component up on every call, so it works only after the ending scene has been
    // loaded.
    Ending& ending() { return *harness.world().findComponent<Ending>(); }
    std::string congratulation() {
        return ending().congrats->getComponent<skyhop::EndingText>()->text;
    }
    SelectionHarness harness;
};

TEST_F(EndingTest, APlayerWhoOwnsOnlyTheFirstCharacterIsToldOneOutOfForty) {
    harness.load("ending");
    EXPECT_EQ(congratulation(), "Congratulations!\n\nYou've collected 0% of coins,\n"
                                "and unlocked 1 out of 40\ncharacters.");
    // The ending must run at normal speed, as its movement and its length depend on passing time.
    EXPECT_FLOAT_EQ(harness.world().time().timeScale, 1);
}

TEST_F(EndingTest, EveryCoinCollectedShowsOneHundredPercent) {
    // One entry for each of the 40 levels, adding up to 270, the number of coins available.
    // Lowering any entry by one would give 99 percent, so this table has to change together with
    // the levels' coins.
    const int coins[] = {4, 7,  7, 6, 4, 7, 7, 8, 5, 8, 11, 5, 7, 5,  8,  7, 6, 6, 6, 4,
                         8, 10, 8, 6, 6, 5, 6, 5, 4, 7, 6,  7, 6, 11, 11, 6, 3, 9, 5, 13};
    for (int level = 0; level < 40; ++level) {
        harness.settings().setInt("coins collected lvl" + std::to_string(level), coins[level]);
    }
    harness.settings().setInt("character unlockednoodle", 1);
    harness.load("ending");
    EXPECT_NE(congratulation().find("collected 100% of coins"), std::string::npos);
    EXPECT_NE(congratulation().find("unlocked 2 out of 40"), std::string::npos);
}

// Bramble is character 2. Characters 1 and 29 are locked and hidden, while 30 and 39 are just as
// locked and stay visible, which places the border between 29 and 30.
TEST_F(EndingTest, LockedFiguresBelowThirtyAreHiddenAndTheOthersKept) {
    harness.settings().setInt("character unlockedbramble", 1);
    harness.load("ending");
    EXPECT_TRUE(ending().characters[0]->activeSelf());
    EXPECT_FALSE(ending().characters[1]->activeSelf());
    EXPECT_TRUE(ending().characters[2]->activeSelf());
    EXPECT_FALSE(ending().characters[29]->activeSelf());
    EXPECT_TRUE(ending().characters[30]->activeSelf());
    EXPECT_TRUE(ending().characters[39]->activeSelf());
}

TEST_F(EndingTest, TheLayersDriftAndTheCreditsRise) {
    harness.load("ending");
    engine::Vec3 credits = ending().credits->localPosition();
    engine::Vec3 roof = ending().roof->localPosition();
    int before = ending().timer;
    harness.frames(60);
    // Movement is compared with the timer's own steps and not with the 60 frames, because a frame
    // need not be exactly one step. Sixty steps would raise the credits by 21 and move the roof
    // 15.6 to the left.
    float steps = static_cast<float>(ending().timer - before);
    EXPECT_NEAR(ending().credits->localPosition().y - credits.y, 0.35f * steps, 1e-3);
    EXPECT_NEAR(ending().roof->localPosition().x - roof.x, -0.26f * steps, 1e-3);
}

TEST_F(EndingTest, TheEndingReturnsToTheLevelSelectionWithItsReveal) {
    harness.load("ending");
    // Jumps to two steps before the end, so the test need not sit through the whole ending.
    ending().timer = Ending::DURATION - 2;
    EXPECT_TRUE(harness.runUntilScene("level selection", 10));
}

TEST_F(EndingTest, TheBackKeySkipsAtOnce) {
    harness.load("ending");
    harness.frames(3);
    harness.backKey();
    EXPECT_TRUE(harness.runUntilScene("level selection", 3));
}

// Plain text lines over a font whose glyphs are all 5 wide, in a bare world.
class EndingTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        glyph.width = 5;
        glyph.height = 9;
        engine::GameObject* object = world.create("text");
        text = object->addComponent<skyhop::EndingText>();
        // All 95 entries share one glyph, so the expected positions depend on the number of
        // characters and not on which ones they are. The glyphs have to be set before any text.
        text->glyphs.assign(95, &glyph);
    }
    std::vector<engine::Vec3> drawn() const {
        std::vector<engine::Vec3> out;
        for (engine::GameObject* child : text->gameObject().childObjects()) {
            // A glyph that has been marked destroyed can still be listed among the children, so it
            // is left out here.
            if (!child->destroyed()) {
                out.push_back(child->localPosition());
            }
        }
        return out;
    }
    engine::World world;
    engine::Sprite glyph;
    skyhop::EndingText* text = nullptr;
};

TEST_F(EndingTextTest, EachLineIsCentredAndTheNextOneSitsBelow) {
    text->setText("ab\nc d");
    std::vector<engine::Vec3> glyphs = drawn();
    ASSERT_EQ(glyphs.size(), 4u);
    // "ab" is 5 + 1 + 5 = 11 wide, so it starts at -5.5 and the second glyph follows 6 further on,
    // at 0.5. Only four glyphs are drawn for the six characters, since the space and the line
    // break make none.
    EXPECT_FLOAT_EQ(glyphs[0].x, -5.5f);
    EXPECT_FLOAT_EQ(glyphs[1].x, 0.5f);
    EXPECT_FLOAT_EQ(glyphs[0].y, 0);
    // "c d": three advances of 5 with two gaps of 1, the space drawing nothing.
    EXPECT_FLOAT_EQ(glyphs[2].x, -8.5f);
    // The line is 17 wide and starts at -8.5; the space still takes its advance of 6, which puts
    // "d" at -8.5 + 12 = 3.5.
    EXPECT_FLOAT_EQ(glyphs[3].x, 3.5f);
    EXPECT_FLOAT_EQ(glyphs[2].y, -12);
    EXPECT_EQ(text->lineCount(), 2);
    // The width is that of the widest line, 17, and not that of the first, 11.
    EXPECT_FLOAT_EQ(text->width(), 17);
}

TEST_F(EndingTextTest, SettingNewTextReplacesTheOldGlyphs) {
    text->setText("abc");
    text->setText("x");
    // Ends the frame so that the three glyphs of the first text are gone before the children are
    // counted.
    world.endFrame();
    EXPECT_EQ(drawn().size(), 1u);
    EXPECT_EQ(text->text, "x");
}

} // namespace

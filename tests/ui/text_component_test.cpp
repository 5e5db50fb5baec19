/*
 * Checks how TextComponent turns a string into a row of child objects, one for each drawn
 * character. The fixture supplies a font of known widths, so positions and total sizes can be
 * worked out by hand, and it collects log lines so that warnings can be counted. Most expectations
 * read the digits list, which setStringValue rebuilds on every call. Replaced characters are only
 * marked as destroyed until the world's endFrame frees them, and several tests depend on that gap.
 */
#include "ui/text_component.h"

#include "ui/sprite_material.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using skyhop::TextComponent;

namespace {

using ALIGN = TextComponent::ALIGN;

// A font whose digits and letters are 8 wide and whose signs (slots 36-42) are 4 wide.
class TextTest : public ::testing::Test {
protected:
    // The sink captures this fixture and the stderr switch is global, so TearDown has to undo
    // both. Every level except Debug is collected, so warnings can also hold lines of other
    // levels.
    void SetUp() override {
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Debug) {
                warnings.emplace_back(line);
            }
        });
        for (int i = 0; i < TextComponent::GLYPH_COUNT; ++i) {
            glyphs[i].name = "glyph_" + std::to_string(i);
            // With the gap of 2 that follows each character, a digit or letter advances the row by
            // 10 and a sign by 6.
            glyphs[i].width = i < 36 ? 8 : 4;
            glyphs[i].height = 10;
            font.push_back(&glyphs[i]);
        }
        textObject = world.create("text");
        // Away from the origin, so that a character's world position differs from its local one.
        textObject->setLocalPosition({100, 50, -1});
        sorting = textObject->addComponent<engine::SpriteRenderer>();
        sorting->sortingLayer = 3;
        sorting->orderInLayer = 7;
        text = textObject->addComponent<TextComponent>();
        text->numberSprites = font;
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
    }

    // Positions are relative to the text object and follow the order of the drawn characters; a
    // space adds no entry.
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const auto& d : text->digits) {
            out.push_back(d->localPosition().x);
        }
        return out;
    }
    std::vector<float> ys() const {
        std::vector<float> out;
        for (const auto& d : text->digits) {
            out.push_back(d->localPosition().y);
        }
        return out;
    }
    const engine::SpriteRenderer& renderer(std::size_t i) const {
        return *text->digits.at(i)->getComponent<engine::SpriteRenderer>();
    }

    // The font and the renderers hold pointers into this array. It is declared before the world,
    // so it is destroyed after it.
    engine::Sprite glyphs[TextComponent::GLYPH_COUNT];
    std::vector<const engine::Sprite*> font;
    engine::World world;
    engine::GameObject* textObject = nullptr;
    engine::SpriteRenderer* sorting = nullptr;
    TextComponent* text = nullptr;
    std::vector<std::string> warnings;

private:
    int sink_ = 0;
};

// xs and ys list drawn characters only, so their length is also the expected getLengthValue().
// totalSize includes the spaces too.
struct LayoutCase {
    const char* name;
    const char* value;
    ALIGN align;
    std::vector<float> xs;
    std::vector<float> ys;
    float totalSize;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class TextLayoutTest : public TextTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TextLayoutTest, CharactersArePlacedWithTheirGapsOffsetsAndAlignment) {
    const LayoutCase& c = GetParam();
    text->align = c.align;
    text->setStringValue(c.value);
    EXPECT_THAT(xs(), ::testing::Pointwise(::testing::FloatEq(), c.xs));
    EXPECT_THAT(ys(), ::testing::Pointwise(::testing::FloatEq(), c.ys));
    EXPECT_FLOAT_EQ(text->getTotalSize(), c.totalSize);
    EXPECT_EQ(text->getLengthValue(), static_cast<int>(c.xs.size()));
}

// Widths are summed with a gap of 2 after each character, a space advances by 6, and one gap is
// taken off at the end. "1 2" gives 10 + 6 + 10 - 2 = 24, and centring starts it at -12. The empty
// string has no gap to lose and ends at -2. A pound sign, 1, slash and 2 give 6 + 10 + 6 + 10 - 2
// = 30.
INSTANTIATE_TEST_SUITE_P(
    Strings, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"spacedDigitsCentred", "1 2", ALIGN::CENTER, {-12, 4}, {0, 0}, 24},
        LayoutCase{"spacedDigitsLeft", "1 2", ALIGN::LEFT, {0, 16}, {0, 0}, 24},
        LayoutCase{"rightLaysOutLikeLeft", "1 2", ALIGN::RIGHT, {0, 16}, {0, 0}, 24},
        LayoutCase{"emptyString", "", ALIGN::CENTER, {}, {}, -2},
        LayoutCase{"threeSpaces", "   ", ALIGN::CENTER, {}, {}, 16},
        LayoutCase{"lowerCaseNeitherDrawsNorAdvances", "a1", ALIGN::LEFT, {0}, {0}, 8},
        LayoutCase{"fullStopSitsSixLower", "1.5", ALIGN::LEFT, {0, 10, 16}, {0, -6, 0}, 24},
        LayoutCase{"commaSitsSevenLower", "1,5", ALIGN::LEFT, {0, 10, 16}, {0, -7, 0}, 24},
        LayoutCase{"trailingSpaceStillLosesOneGap", "12 ", ALIGN::LEFT, {0, 10}, {0, 0}, 24},
        LayoutCase{"coinAmountCentred", "A25", ALIGN::CENTER, {-14, -4, 6}, {0, 0, 0}, 28},
        LayoutCase{"signsUseTheirOwnWidths",
                   "\xc2\xa3"
                   "1/2",
                   ALIGN::LEFT,
                   {0, 6, 16, 22},
                   {0, 0, 0, 0},
                   30},
        LayoutCase{"malformedUtf8IsSkipped", "1\xff\xc3", ALIGN::LEFT, {0}, {0}, 8},
        LayoutCase{"outsideTheBasicPlaneIsSkipped",
                   "\xf0\x9f\x98\x80"
                   "7",
                   ALIGN::LEFT,
                   {0},
                   {0},
                   8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, EverySlotDrawsTheSpriteAtItsIndex) {
    text->align = ALIGN::LEFT;
    // Digits fill slots 0 to 9, capitals 10 to 35 and the seven signs 36 to 42, so the string
    // names all 43 slots in order.
    text->setStringValue("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/\xc2\xa3$\xe2\x82\xac\xc2\xa5");
    ASSERT_EQ(text->getLengthValue(), TextComponent::GLYPH_COUNT);
    for (std::size_t i = 0; i < font.size(); ++i) {
        EXPECT_EQ(renderer(i).sprite, font[i]) << "slot " << i;
    }
}

TEST_F(TextTest, CharactersAreChildrenInTheTextsColourSortingAndLayer) {
    // Set before the string, because the characters are expected to carry the layer and colour
    // that the text has when they are made.
    textObject->setLayer(5);
    text->color = {0.5f, 1, 0.25f, 0.75f};
    text->setStringValue("42");
    ASSERT_EQ(text->getLengthValue(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::GameObject* digit = text->digits[i].get();
        EXPECT_EQ(digit->parent(), textObject);
        EXPECT_EQ(digit->layer(), 5);
        EXPECT_EQ(digit->localPosition().z, 0);
        EXPECT_EQ(renderer(i).color, text->color);
        EXPECT_EQ(renderer(i).sortingLayer, 3);
        EXPECT_EQ(renderer(i).orderInLayer, 7);
        EXPECT_TRUE(renderer(i).visible);
    }
    // "42" is 18 wide, so the centred row starts at -9 and the second digit stands 10 further on:
    // 100 - 9 + 10 = 101.
    EXPECT_FLOAT_EQ(text->digits[1]->position().x, 100 - 9 + 10);
    EXPECT_FLOAT_EQ(text->digits[1]->position().y, 50);
}

TEST_F(TextTest, SettingAStringAgainHidesTheOldRowAtOnceAndFreesItAtTheEndOfTheFrame) {
    text->setStringValue("12");
    // A copy of the references, since the next call replaces the list. They stay valid while the
    // old objects are only marked as destroyed and turn empty once endFrame has freed them.
    std::vector<engine::ObjectRef> first = text->digits;
    text->setStringValue("12");
    for (const auto& old : first) {
        ASSERT_TRUE(old);
        EXPECT_TRUE(old->destroyed());
        EXPECT_FALSE(old->getComponent<engine::SpriteRenderer>()->visible);
    }
    world.endFrame();
    for (const auto& old : first) {
        EXPECT_FALSE(old);
    }
    // Without the freeing step the two old characters would still be counted as children beside
    // the two new ones.
    EXPECT_EQ(textObject->children().size(), 2u);
    EXPECT_THAT(xs(), ::testing::ElementsAre(-9, 1));
    EXPECT_FLOAT_EQ(text->getTotalSize(), 18);
}

TEST_F(TextTest, ANewStringShowsTheTextAgainInItsColourAfterHidingTintingOrAMaterial) {
    text->setStringValue("7");
    text->setVisible(false);
    EXPECT_FALSE(text->digits[0]->activeSelf());
    text->setTint({1, 0, 0, 1});
    text->assignMaterial(skyhop::SpriteMaterial{true});
    EXPECT_EQ(renderer(0).color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(renderer(0).greyed);
    // The tint, the grey material and the hidden state belong to the old row. The new one starts
    // active and takes the text's own colour field, not the last tint.
    text->setStringValue("8");
    EXPECT_TRUE(text->digits[0]->activeSelf());
    EXPECT_EQ(renderer(0).color, text->color);
    EXPECT_FALSE(renderer(0).greyed);
}

TEST_F(TextTest, LengthCountsCodeUnitsAndLengthValueCountsDrawnCharacters) {
    text->setStringValue("A B");
    EXPECT_EQ(text->getLength(), 3);
    EXPECT_EQ(text->getLengthValue(), 2);
    EXPECT_EQ(text->getStringValue(), "A B");
    // The literal is split because 5 is a hex digit and would be read as part of the escape before
    // it. The euro sign and the 5 take one UTF-16 unit each and the emoji takes two, which makes
    // 4, but only the first two are drawn.
    text->setStringValue("\xe2\x82\xac"
                         "5\xf0\x9f\x98\x80");
    EXPECT_EQ(text->getLength(), 4);
    EXPECT_EQ(text->getLengthValue(), 2);
}

TEST_F(TextTest, LayoutResetsTheScaleOnlyWhenSomethingIsDrawn) {
    text->setScale2(1.5f);
    text->setStringValue("");
    EXPECT_EQ(textObject->localScale(), (engine::Vec2{1.5f, 1.5f}));
    // Spaces advance the layout but draw nothing, so like the empty string they leave the scale at
    // 1.5. The first drawn character puts it back to 1.
    text->setStringValue("   ");
    EXPECT_EQ(textObject->localScale(), (engine::Vec2{1.5f, 1.5f}));
    text->setStringValue("3");
    EXPECT_EQ(textObject->localScale(), (engine::Vec2{1, 1}));
    // Changes the text object alone; the characters keep their own scale of 1, whereas setScale
    // writes to both.
    text->setScale2(1.4f);
    EXPECT_EQ(textObject->localScale(), (engine::Vec2{1.4f, 1.4f}));
    EXPECT_EQ(text->digits[0]->localScale(), (engine::Vec2{1, 1}));
}

TEST_F(TextTest, SetScaleScalesTheTextAndEachCharacter) {
    text->setStringValue("99");
    text->setScale(2);
    EXPECT_EQ(textObject->localScale(), (engine::Vec2{2, 2}));
    for (const auto& d : text->digits) {
        EXPECT_EQ(d->localScale(), (engine::Vec2{2, 2}));
    }
}

TEST_F(TextTest, TheGlyphTableIsBuiltOnceAndKeepsItsFirstWidths) {
    text->align = ALIGN::LEFT;
    text->setStringValue("11");
    // Had the new width been read, the second digit would stand at 22. It stays at 10 because the
    // table built by the first string is reused.
    glyphs[1].width = 20;
    text->setStringValue("11");
    EXPECT_THAT(xs(), ::testing::ElementsAre(0, 10));
    EXPECT_EQ(text->indexes.size(), 43u);
    EXPECT_EQ(text->indexes.at(u'\u20ac').index, 41);
}

TEST_F(TextTest, ASlotWithoutASpriteDrawsABlankSixWideWithOneWarning) {
    text->align = ALIGN::LEFT;
    text->numberSprites[2] = nullptr;
    // Cuts off the slots for the signs, so the full stop has no entry at all while the digit 2 has
    // a null one. Both become blanks 6 wide: three advances of 8 less the last gap give 22. Three
    // blanks still log a single warning.
    text->numberSprites.resize(36);
    text->setStringValue("2.2");
    ASSERT_EQ(text->getLengthValue(), 3);
    EXPECT_EQ(renderer(0).sprite, nullptr);
    EXPECT_EQ(renderer(1).sprite, nullptr);
    EXPECT_THAT(xs(), ::testing::ElementsAre(0, 8, 16));
    EXPECT_FLOAT_EQ(text->getTotalSize(), 22);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(TextTest, CharactersComeFromTheDigitTemplateWhenOneIsNamed) {
    world.registerTemplate("digit_pref", [](engine::World& w) {
        engine::GameObject* digit = w.create("digit_pref");
        // The flip marks the object as coming from the template. The component still puts the
        // font's sprite on it.
        digit->addComponent<engine::SpriteRenderer>()->flipX = true;
        return digit;
    });
    text->digitPrefab = "digit_pref";
    text->setStringValue("5");
    ASSERT_EQ(text->getLengthValue(), 1);
    EXPECT_EQ(text->digits[0]->name(), "digit_pref");
    EXPECT_TRUE(renderer(0).flipX);
    EXPECT_EQ(renderer(0).sprite, font[5]);
}

TEST_F(TextTest, AnUnknownDigitTemplateDrawsNothingButKeepsTheLayout) {
    text->digitPrefab = "no_such_pref";
    text->setStringValue("55");
    EXPECT_EQ(text->getLengthValue(), 0);
    // The size comes from the font and not from the objects made: 10 + 10 - 2 = 18 even though no
    // character exists.
    EXPECT_FLOAT_EQ(text->getTotalSize(), 18);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(TextTest, ATextDestroyedInTheFrameItsRowWasReplacedGoesWithAllItsCharacters) {
    text->setStringValue("12");
    text->setStringValue("345");
    // At this point two replaced characters await freeing and three new ones are alive. Destroying
    // the text must take all five with it and leave the world empty.
    world.destroy(textObject);
    world.endFrame();
    EXPECT_EQ(world.objectCount(), 0u);
}

} // namespace

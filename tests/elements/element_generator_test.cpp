/*
 * Turns placed elements into generators and checks how often copies appear, which direction is
 * kept and which cell name stands for each kind. createGenerator hides the original and creates a
 * separate object without a parent, while the copies appear under the chunk, where activeElements
 * counts them.
 */
#include "element_world.h"

#include "elements/element_generator.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// The hidden original does not count, because an element must be active in the hierarchy as well
// as of the given type.
int activeElements(const LevelController& chunk, PlatformElement::TYPE type) {
    int n = 0;
    for (auto* element : chunk.gameObject().getComponentsInChildren<PlatformElement>()) {
        n += element->gameObject().activeInHierarchy() && element->type == type;
    }
    return n;
}

TEST(ElementGeneratorTest, AFiveCellConnectionMakesACopyEvery300Steps) {
    ElementWorld world;
    LevelController& chunk = world.chunk(
        chunkText(6, 2, {"-:2,crate_normal,-:3", "metal_tile_left,-,metal_tile_middle,-,-:2"}));
    // The frequency is 60 steps per cell of connection length: 5 cells give 300, and the 2 cells
    // of the next test give 120.
    world.at<PlatformElement>(chunk, 2, 1)->createGenerator(5);
    auto* generator = world.level.world.findComponent<ElementGenerator>();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->frequency, 300);
    EXPECT_EQ(generator->x, 2);
    EXPECT_EQ(generator->y, 1);
    EXPECT_EQ(generator->gameObject().parent(), nullptr) << "free-standing";
    EXPECT_EQ(activeElements(chunk, PlatformElement::CRATE), 0) << "the original is hidden";

    world.step(299);
    EXPECT_EQ(activeElements(chunk, PlatformElement::CRATE), 0);
    world.step();
    EXPECT_EQ(activeElements(chunk, PlatformElement::CRATE), 1);
    world.step(300);
    EXPECT_EQ(activeElements(chunk, PlatformElement::CRATE), 2);
}

TEST(ElementGeneratorTest, AWalkerGeneratorKeepsTheWalkersDirection) {
    ElementWorld world;
    LevelController& chunk = world.chunk(
        chunkText(6, 2, {"-:2,crate_normal,-:3", "metal_tile_left,-,metal_tile_middle,-,-:2"}));
    PlatformElement* element = world.at<PlatformElement>(chunk, 2, 1);
    // The crate is relabelled before createGenerator, which takes both the type and the direction
    // from the element. A start direction of false becomes flipped = true.
    element->type = PlatformElement::WALKER_JUMP_ON;
    element->setStartDirection(false);
    element->createGenerator(2);
    auto* generator = world.level.world.findComponent<ElementGenerator>();
    EXPECT_TRUE(generator->flipped);
    EXPECT_EQ(generator->frequency, 120);
    EXPECT_EQ(generator->type, PlatformElement::WALKER_JUMP_ON);
}

TEST(ElementGeneratorTest, EachKindIsMadeFromItsCellName) {
    EXPECT_STREQ(ElementGenerator::cellName(PlatformElement::LIFTER), "lifter");
    // Crate copies use this cell name even when the original was placed as crate_normal, as in the
    // first test.
    EXPECT_STREQ(ElementGenerator::cellName(PlatformElement::CRATE), "crate_small_oil");
    EXPECT_STREQ(ElementGenerator::cellName(PlatformElement::WALKER_JUMP_ON), "walker_basic");
    EXPECT_STREQ(ElementGenerator::cellName(PlatformElement::WALKER_DEADLY), "walker_dog");
}

} // namespace
} // namespace skyhop

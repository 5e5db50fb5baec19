/*
 * Exercises the elements that stand on platforms: finding ground, riding a belt or a moving group,
 * falling, landing and letting the rider through. A standing element keeps a link to its platform
 * and drops it when it starts to fall; on landing it links to the new one and shakes the camera.
 * Most tests build a chunk from text, let one step settle the element, and then loop with an upper
 * limit on steps so that a failure ends instead of hanging. One works on a bare object, and
 * another loads a larger level from a fixture file.
 */
#include "element_world.h"

#include "elements/conveyor_platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

TEST(PlatformElementTest, ACrateRidesTheBeltOffItsEndAndLandsWithAShake) {
    ElementWorld world;
    // A crate over a two-piece belt (row 3), a long floor at the bottom.
    LevelController& chunk = world.chunk(chunkText(
        10, 5,
        {"-:2,crate_normal,-:7", "conveyor_belt_left,-,conveyor_belt_right,-,-:6", "-:10", "-:10",
         "metal_tile_left,-,metal_tile_middle,-,metal_tile_middle,-,metal_tile_middle,-,"
         "metal_tile_right,-"}));
    PlatformElement* crate = world.at<PlatformElement>(chunk, 2, 4);
    ASSERT_NE(crate, nullptr);
    world.step();
    ASSERT_FALSE(crate->falling);
    // The link names the first piece of the group, here at column 0, although the crate was placed
    // at column 2. The length is that of the group too: two pieces of 32 units.
    EXPECT_EQ(crate->platform.get(), world.at<Platform>(chunk, 0, 3));
    EXPECT_FLOAT_EQ(crate->platformLength, 64);
    EXPECT_FLOAT_EQ(crate->speed, 0);
    float x0 = crate->gameObject().position().x;
    ASSERT_FLOAT_EQ(chunk.gameObject().position().x, 0);
    // The crate's position is its centre: cell 2 starts at 32, plus half its width, plus 0.6 from
    // the belt in the one step so far.
    EXPECT_FLOAT_EQ(x0, 32 + crate->width / 2 + 0.6f)
        << "half a width right of its cell, carried once";
    world.step(10);
    // Ten more steps at 0.6 units.
    EXPECT_NEAR(crate->gameObject().position().x, x0 + 6, 1e-3);

    int steps = 0;
    // The belt is 64 units long and carries 0.6 per step, so the crate should leave it well before
    // 100 steps.
    while (!crate->falling && steps < 100) {
        world.step();
        ++steps;
    }
    ASSERT_TRUE(crate->falling);
    // Standing is judged by the trailing edge: the crate stays up until its centre is half a width
    // past the end.
    EXPECT_GT(crate->gameObject().position().x, 64 + crate->width / 2)
        << "half a width beyond the belt's end";
    EXPECT_EQ(crate->standingPlatform(), nullptr);
    EXPECT_EQ(crate->gameObject().parent(), &chunk.gameObject());
    // Leaving the belt must not shake the camera; that is kept for the landing.
    EXPECT_EQ(world.camera->screenShakeXValue, 0);

    // The same counter runs on, so both phases together may take 200 steps.
    while (crate->falling && steps < 200) {
        world.step();
        ++steps;
    }
    ASSERT_FALSE(crate->falling);
    // The crate comes down to the right of x 64, yet the link again names the floor's first piece.
    EXPECT_EQ(crate->platform.get(), world.at<Platform>(chunk, 0, 0));
    EXPECT_FLOAT_EQ(crate->gameObject().position().y, chunk.gameObject().position().y)
        << "on the floor's row";
    EXPECT_EQ(world.camera->screenShakeXValue, 3);
    EXPECT_EQ(world.camera->screenShakeYValue, 3);
}

TEST(PlatformElementTest, AnElementOverAnEmptyColumnDropsUntilItsProbeMeetsGround) {
    ElementWorld world;
    LevelController& chunk =
        world.chunk(chunkText(6, 8,
                              {"-:2,crate_normal,-:3", "-:6", "-:6", "-:6", "-:6", "-:6",
                               "metal_tile_left,-,metal_tile_middle,-,metal_tile_right,-", "-:6"}));
    PlatformElement* crate = world.at<PlatformElement>(chunk, 2, 7);
    // The crate is at y 7 and the floor at y 1, six cells lower and so out of reach of the first
    // probe.
    world.step();
    EXPECT_TRUE(crate->falling) << "nothing within four cells below";
    EXPECT_EQ(crate->standingPlatform(), nullptr);
    for (int i = 0; i < 100 && crate->falling; ++i) {
        world.step();
    }
    EXPECT_FALSE(crate->falling);
    // An element standing on grid row y has its origin at y * 16, so 16 for row 1.
    EXPECT_FLOAT_EQ(crate->gameObject().position().y - chunk.gameObject().position().y, 16);
}

TEST(PlatformElementTest, CratesLetTheRiderThroughFromBelow) {
    ElementWorld world;
    LevelController& chunk = world.chunk(
        chunkText(4, 2, {"-:2,crate_normal,-", "metal_tile_left,-,metal_tile_right,-"}));
    world.step();
    PlatformElement* crate = world.at<PlatformElement>(chunk, 2, 1);
    float top = crate->getYTop();
    EXPECT_FLOAT_EQ(crate->gameObject().position().y, 0) << "standing on the metal piece";
    // The origin is at the crate's foot, here at 0, so the top equals the collider's height.
    EXPECT_FLOAT_EQ(top, crate->col->size().y);
    // Three units below the top counts as coming from below and opens the crate; one unit below is
    // near enough to stand on it.
    world.rider->placeTip({40, top - 3});
    world.step();
    EXPECT_FALSE(crate->col->enabled());
    world.rider->placeTip({40, top - 1});
    world.step();
    EXPECT_TRUE(crate->col->enabled());
    EXPECT_TRUE(crate->hasCloudBehaviour());
}

TEST(PlatformElementTest, TheKindsAnswerTheRider) {
    struct Case {
        PlatformElement::TYPE type;
        LandingElement::Kind kind;
        bool cloud;
    };
    const Case cases[] = {
        {PlatformElement::CRATE, LandingElement::Kind::CRATE, true},
        {PlatformElement::LIFTER, LandingElement::Kind::LIFTER, true},
        {PlatformElement::WALKER_JUMP_ON, LandingElement::Kind::WALKER_JUMP_ON, false},
        {PlatformElement::WALKER_DEADLY, LandingElement::Kind::WALKER_DEADLY, false},
    };
    ElementWorld world;
    // No chunk or step is needed, as both answers follow from the type field alone. One object can
    // therefore run through the cases by changing that field.
    engine::GameObject* o = world.level.world.create("element");
    auto* element = o->addComponent<PlatformElement>();
    for (const Case& c : cases) {
        element->type = c.type;
        EXPECT_EQ(element->elementKind(), c.kind);
        EXPECT_EQ(element->hasCloudBehaviour(), c.cloud);
    }
}

} // namespace
} // namespace skyhop

namespace skyhop {
namespace {

TEST(PlatformElementTest, ACrateRidesAMovingGroupAlongItsPath) {
    test::ElementWorld world;
    std::vector<std::string> rows(8, "-:12");
    rows[5] = "-:2,crate_normal,-:9";
    // Two pieces at columns 1 and 2, with the crate over the second. The path is set on that piece
    // as well.
    rows[6] = "-,moving_platform:2,-:9";
    LevelController& chunk =
        world.chunk(test::chunkText(12, 8, rows, "<path x=\"2\" y=\"6\" pts=\"[2,6]>[6,6]\"/>"));
    world.step();
    PlatformElement* crate = chunk.gameObject().getComponentInChildren<PlatformElement>();
    ASSERT_NE(crate, nullptr);
    // The path is 4 cells, 64 units. At 0.8 per step that is 80 steps, so 300 go far beyond its
    // first end and the crate has to stay on through the turn.
    for (int i = 0; i < 300; ++i) {
        world.step();
        ASSERT_FALSE(crate->falling) << "step " << i;
    }
}

} // namespace
} // namespace skyhop

namespace skyhop {
namespace {

// The screenshot level: every kind of world element once, with the behaviour its template gives.
TEST(PlatformElementTest, TheFixtureLevelWithEveryElementBuildsEachBehaviour) {
    test::ElementWorld world;
    std::ifstream in(std::string(SKYHOP_SOURCE_DIR) + "/tests/elements/fixtures/every_element.xml");
    std::stringstream text;
    text << in.rdbuf();
    LevelController& chunk = world.chunk(text.str());
    // Sixty steps give elements that start without ground time to land before the falling check at
    // the end.
    world.step(60);
    EXPECT_EQ(chunk.problems().count(), 0u) << chunk.problems().first();
    const engine::GameObject& root = chunk.gameObject();
    EXPECT_EQ(root.getComponentsInChildren<CrumblePlatform>().size(), 2u);
    EXPECT_EQ(root.getComponentsInChildren<FallingPlatform>().size(), 3u);
    EXPECT_EQ(root.getComponentsInChildren<MovingPlatform>().size(), 3u);
    EXPECT_EQ(root.getComponentsInChildren<FlyingEnemy>().size(), 2u);
    EXPECT_EQ(root.getComponentsInChildren<Walker>().size(), 2u);
    EXPECT_EQ(root.getComponentsInChildren<Lifter>().size(), 1u);
    EXPECT_EQ(root.getComponentsInChildren<CharacterProp>().size(), 3u);
    EXPECT_EQ(root.getComponentsInChildren<Coin>().size(), 2u);
    EXPECT_EQ(root.getComponentsInChildren<CollectibleLife>().size(), 1u);
    // 48 units are three cells of 16.
    EXPECT_FLOAT_EQ(root.getComponentsInChildren<FallingPlatform>()[0]->maxFallingDist, 48);
    for (PlatformElement* element : root.getComponentsInChildren<PlatformElement>()) {
        // Inactive elements are passed over, since their falling flag says nothing about standing.
        if (element->gameObject().activeInHierarchy()) {
            EXPECT_FALSE(element->falling) << element->gameObject().name() << " stands";
        }
    }
}

} // namespace
} // namespace skyhop

/*
 * Drives a three-piece moving group along paths written in the chunk text and checks how its
 * pieces act together: travelling, falling at a broken rail, carrying riders, and waiting for a
 * first bounce. The group is built by one helper, and the tests then advance the world in fixed
 * steps. A rail break first puts the pieces in the chunk's movingPlatformsToFall list; the chunk
 * empties it on its next step, and from there fallenTimer controls the drop.
 */
#include "element_world.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

// Three moving pieces at cells (2..4, 5) sharing the path set on the middle one.
LevelController& movingRun(ElementWorld& world, const std::string& points,
                           const std::string& extraCells = "-:7",
                           const char* kind = "moving_platform") {
    std::vector<std::string> rows(12, "-:12");
    // Row 6 of 12 from the top is grid y 5, so the path's y 6 and the tests' y 5 name the same
    // row.
    rows[6] = std::string("-:2,") + kind + ":3," + extraCells;
    return world.chunk(chunkText(12, 12, rows, "<path x=\"3\" y=\"6\" pts=\"" + points + "\"/>"));
}

TEST(MovingPlatformTest, ARailBreakOnThePathDropsTheWholeRun) {
    ElementWorld world;
    LevelController& chunk = movingRun(world, "[3,6]>[9,6]", "-,rail_break,-:5");
    ASSERT_TRUE(chunk.gridAt(6, 5)->type & Tile::TYPE::RAIL_BREAK);
    // Piece 3 reaches cell 6 after 2 cells (32 units) at 0.8 per step.
    for (int i = 0; i < 45 && chunk.movingPlatformsToFall.empty(); ++i) {
        world.step();
    }
    // The 32 units take 40 steps, so the loop's limit of 45 leaves a little slack and still ends
    // if nothing breaks. One piece at the break queues its two neighbours as well.
    ASSERT_EQ(chunk.movingPlatformsToFall.size(), 3u);
    for (const std::shared_ptr<Tile>& tile : chunk.movingPlatformsToFall) {
        EXPECT_EQ(tile->type, Tile::TYPE::MOVING);
    }

    // The component pointers are collected now because the next step empties the list.
    std::vector<MovingPlatform*> pieces;
    for (const std::shared_ptr<Tile>& tile : chunk.movingPlatformsToFall) {
        pieces.push_back(tile->go->getComponent<MovingPlatform>());
    }
    MovingPlatform* piece = pieces.front();
    // Height before the first falling step, so that the first entry of drops covers that step too.
    float last = piece->gameObject().localPosition().y;
    // The chunk lets them fall at its next fixed step.
    world.step();
    EXPECT_TRUE(chunk.movingPlatformsToFall.empty());
    for (MovingPlatform* p : pieces) {
        EXPECT_EQ(p->fallenTimer, 2);
        EXPECT_FALSE(p->col->enabled());
    }
    EXPECT_EQ(world.camera->screenShakeXValue, 4);

    float x = piece->gameObject().localPosition().x;
    std::vector<float> drops{last - piece->gameObject().localPosition().y};
    last = piece->gameObject().localPosition().y;
    for (int i = 1; i < 12; ++i) {
        world.step();
        float y = piece->gameObject().localPosition().y;
        drops.push_back(last - y);
        last = y;
    }
    // Three steps of 1.5, five steps of rest, then a fall that gains 0.4 per step from 2.0.
    const std::vector<float> expected{1.5f, 1.5f, 1.5f, 0, 0, 0, 0, 0, 2.0f, 2.4f, 2.8f, 3.2f};
    ASSERT_EQ(drops.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(drops[i], expected[i], 1e-4) << "step " << i + 1;
    }
    EXPECT_FLOAT_EQ(piece->gameObject().localPosition().x, x) << "off the rail, off the path";
    // The counter stood at 2 after the first step and reaches 9 after the eighth, where it stays
    // during the free fall. A restart would set it back.
    piece->fall(false);
    EXPECT_EQ(piece->fallenTimer, 9) << "a second fall does nothing";
}

TEST(MovingPlatformTest, RidersAreCarriedOnlyOnHorizontalLegs) {
    ElementWorld world;
    LevelController& chunk = movingRun(world, "[3,6]>[9,6]>[12,3]");
    MovingPlatform* piece = world.at<MovingPlatform>(chunk, 3, 5);
    world.step(2);
    EXPECT_EQ(piece->direction, EntityOnPath::RIGHT);
    EXPECT_FLOAT_EQ(piece->riderDriftX(), 0.8f);
    // The horizontal leg is 6 cells: 120 steps; then the diagonal up and right.
    world.step(125);
    EXPECT_EQ(piece->direction, EntityOnPath::DOWN) << "the target lies above";
    EXPECT_FLOAT_EQ(piece->riderDriftX(), 0);
}

TEST(MovingPlatformTest, TheRiderPassesThroughFromBelowAndLandsFromAbove) {
    ElementWorld world;
    LevelController& chunk = movingRun(world, "[3,6]>[9,6]");
    MovingPlatform* piece = world.at<MovingPlatform>(chunk, 3, 5);
    world.step();
    float top = piece->gameObject().position().y;
    struct Case {
        float tipAbove;
        bool enabled;
    };
    // The limit lies between 3.5 and 4.5 units below the surface: a tip lower than that switches
    // the collider off, a higher one switches it back on.
    for (Case c : {Case{-4.5f, false}, Case{-3.5f, true}, Case{10, true}}) {
        world.rider->placeTip({piece->gameObject().position().x, top + c.tipAbove});
        world.step();
        // The group keeps moving, so the next case must measure from the height after this step.
        top = piece->gameObject().position().y;
        EXPECT_EQ(piece->col->enabled(), c.enabled) << c.tipAbove;
    }
}

TEST(MovingPlatformTest, AnOrangeGroupWaitsForItsFirstBounce) {
    ElementWorld world;
    LevelController& chunk = movingRun(world, "[3,6]>[9,6]", "-:7", "orange_moving_platform");
    MovingPlatform* first = world.at<MovingPlatform>(chunk, 2, 5);
    MovingPlatform* middle = world.at<MovingPlatform>(chunk, 3, 5);
    world.step(10);
    EXPECT_FLOAT_EQ(middle->gameObject().localPosition().x, 48);
    EXPECT_EQ(middle->cogAnimTimer, 0) << "the cogs stand still too";
    // The bounce lands on the left piece, while the checks look at the middle one: the start has
    // to reach the whole group.
    first->jumpOn(true);
    EXPECT_TRUE(middle->startedMoving);
    world.step(10);
    // Ten steps at 0.8 make 8 units from cell 3, which starts at 48. The cog picture is at index 5
    // when its timer reads 10.
    EXPECT_FLOAT_EQ(middle->gameObject().localPosition().x, 48 + 8);
    EXPECT_EQ(middle->cogAnimTimer, 10);
    EXPECT_EQ(middle->sr->sprite, middle->cogSprites[5]);
}

} // namespace
} // namespace skyhop

/*
 * Follows one lifter through a full trigger cycle: a hit on top primes the rider's next jump, then
 * a timer drives the collider offset and the sprite until both reach their end and the cycle
 * resets. The checks depend on the running total of steps since the hit.
 */
#include "element_world.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

TEST(LifterTest, ATriggerBoostsTheNextJumpThenSinksAndSnapsBack) {
    ElementWorld world;
    LevelController& chunk =
        world.chunk(chunkText(4, 2, {"-:2,lifter,-", "metal_tile_left,-,metal_tile_right,-"}));
    world.step();
    auto* lifter = world.at<Lifter>(chunk, 2, 1);
    ASSERT_NE(lifter, nullptr);
    ASSERT_EQ(lifter->sprites.size(), 25u);
    EXPECT_FLOAT_EQ(lifter->speed, 0);
    lifter->hitOnTop();
    EXPECT_TRUE(world.rider->nextJumpIsPad);
    EXPECT_EQ(lifter->triggerTimer, 1);
    // The flag is cleared by hand so that a second trigger, if it took effect, would show by
    // setting it again.
    world.rider->nextJumpIsPad = false;
    lifter->trigger();
    EXPECT_FALSE(world.rider->nextJumpIsPad) << "no second trigger while one runs";

    world.step(10);
    EXPECT_FLOAT_EQ(lifter->col->offset().y, 16) << "it waits 10 steps";
    world.step();
    EXPECT_EQ(lifter->sr->sprite, lifter->sprites[0]);
    EXPECT_FLOAT_EQ(lifter->col->offset().y, 15);
    world.step(9);
    EXPECT_FLOAT_EQ(lifter->col->offset().y, 6) << "sunk by 10 over steps 11-20";
    // Step 34 in total: the frame index is the step minus 11, so 23, and the timer, which began at
    // 1, reads 35.
    world.step(14);
    EXPECT_EQ(lifter->sr->sprite, lifter->sprites[23]);
    EXPECT_EQ(lifter->triggerTimer, 35);
    world.step();
    EXPECT_EQ(lifter->sr->sprite, lifter->sprites[24]) << "25 frames over steps 11-35";
    EXPECT_EQ(lifter->triggerTimer, 0);
    EXPECT_FLOAT_EQ(lifter->col->offset().y, 16);
    EXPECT_FLOAT_EQ(lifter->col->offset().x, 0);
}

} // namespace
} // namespace skyhop

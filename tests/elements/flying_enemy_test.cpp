/*
 * Checks a hovering and path-following enemy through single fixed steps of a small world parsed
 * from chunk text. A test steps the world first, then fetches the enemy by grid cell and compares
 * its timers, sprite and position with hand-computed values. Contact is fed in directly through
 * onContactBegin, so the hit does not depend on the physics step. The last test looks at the link
 * a platform holds to the enemy above it.
 */
#include "element_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skyhop {
namespace {

using test::chunkText;
using test::ElementWorld;

TEST(FlyingEnemyTest, HoveringEnemiesInEvenColumnsBobFiftyStepsAhead) {
    ElementWorld world;
    LevelController& chunk = world.chunk(
        chunkText(8, 3, {"-:8", "-:2,flying_enemy,flying_enemy,-:4", "metal_tile_left,-,-:6"}));
    world.step();
    FlyingEnemy* even = world.at<FlyingEnemy>(chunk, 2, 1);
    FlyingEnemy* odd = world.at<FlyingEnemy>(chunk, 3, 1);
    ASSERT_TRUE(even && odd);
    EXPECT_TRUE(even->isIdle);
    // Column 2 starts with 50 on its timer and column 3 with 0; the single step adds one to both.
    EXPECT_EQ(even->timer, 51);
    EXPECT_EQ(odd->timer, 1);
    EXPECT_FLOAT_EQ(even->startPosY, 16);
    // Height and sprite come from the timer before it is incremented: 50 here, 0 for the odd
    // column, where cos(0) = 1 gives the full 3 units.
    EXPECT_NEAR(even->gameObject().position().y, 16 + 3 * std::cos(50.0f / 16), 1e-4);
    EXPECT_NEAR(odd->gameObject().position().y, 16 + 3, 1e-4);
    EXPECT_EQ(even->sr->sprite, even->idleSprites[50 % 15]);
}

TEST(FlyingEnemyTest, AFlyerKeepsItsHeightAndFacesItsWay) {
    ElementWorld world;
    LevelController& chunk =
        world.chunk(chunkText(12, 3, {"-:12", "-:2,flying_enemy,-:9", "metal_tile_left,-,-:10"},
                              "<path x=\"2\" y=\"1\" pts=\"[2,1]>[6,1]\"/>"));
    world.step(3);
    FlyingEnemy* enemy = world.at<FlyingEnemy>(chunk, 2, 1);
    EXPECT_FALSE(enemy->isIdle);
    // Cell 2 starts at 2 * 16 = 32, and three steps add 0.9 each.
    EXPECT_FLOAT_EQ(enemy->gameObject().localPosition().x, 32 + 0.9f * 3);
    EXPECT_FLOAT_EQ(enemy->gameObject().localScale().x, -1) << "flying right";
    EXPECT_FLOAT_EQ(enemy->gameObject().position().y, 16);
    // The leg is 4 cells, 64 units, or about 71 steps at 0.9, so step 83 falls on the return.
    world.step(80);
    EXPECT_FLOAT_EQ(enemy->gameObject().localScale().x, 1) << "on its way back";
}

TEST(FlyingEnemyTest, TouchingTheRiderKillsItAndExplodesOnce) {
    ElementWorld world;
    LevelController& chunk = world.chunk(chunkText(8, 3, {"-:8", "-:2,flying_enemy,-:5", "-:8"}));
    world.step();
    FlyingEnemy* enemy = world.at<FlyingEnemy>(chunk, 2, 1);
    engine::Contact contact;
    contact.other = world.rider->gameObject().id();
    contact.points[0] = {30, 20};
    contact.pointCount = 1;
    enemy->onContactBegin(contact);
    ASSERT_EQ(world.rider->deaths.size(), 1u);
    EXPECT_EQ(world.rider->deaths[0], Character::HIT_BY_ENEMY);
    EXPECT_FLOAT_EQ(world.rider->deathImpact.x, 30);
    EXPECT_EQ(enemy->explodeTimer, 1);
    EXPECT_FALSE(enemy->gameObject().getComponent<engine::CircleCollider>()->enabled());
    // The timer is already 1 after the contact, so the step that hides the sprite is the 39th,
    // which takes it to 40.
    world.step(38);
    EXPECT_TRUE(enemy->sr->visible);
    world.step();
    EXPECT_FALSE(enemy->sr->visible) << "hidden after 20 frames over 40 steps";
    // A finished explosion keeps its timer at 40, so a repeated call must not restart it from 1.
    enemy->explode();
    EXPECT_EQ(enemy->explodeTimer, 40);
}

TEST(FlyingEnemyTest, InEndlessPlayItRegistersOverThePlatformBelow) {
    ElementWorld world(true);
    LevelController& chunk =
        world.chunk(chunkText(8, 8,
                              {"-:8", "-:2,flying_enemy,-:5", "-:8", "-:8", "-:8", "-:8", "-:8",
                               "-,metal_tile_left,-,metal_tile_right,-,-:3"}));
    world.step();
    // Text rows run from the top while grid y counts from the bottom: the second of 8 rows is y 6.
    FlyingEnemy* enemy = world.at<FlyingEnemy>(chunk, 2, 6);
    Platform* ground = world.at<Platform>(chunk, 1, 0);
    ASSERT_TRUE(enemy && ground);
    EXPECT_EQ(ground->flyingEnemyOnIt.get(), enemy);
}

} // namespace
} // namespace skyhop

/*
 * Checks the random range helper and the debris that elements borrow from the shared particle
 * pool. Without a pool, a bounce on a rock piece must still work and simply throw nothing. The
 * fixture then installs a pool, and the tests follow the pieces from being thrown to being handed
 * back.
 */
#include "element_world.h"

#include "content/template_parts.h"
#include "elements/element_services.h"
#include "fx/particles.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

using test::ElementWorld;

TEST(ElementServicesTest, ReversedRandomBoundsGiveValuesBetweenThem) {
    ElementWorld world;
    engine::World& w = world.level.world;
    bool sawUpper = false;
    bool sawLower = false;
    // The first bound is included and the second is not, in either order: 0 and -32 give -31 to 0,
    // and 6 and 26 give 6 to 25. With 2000 draws over 32 values, both ends are practically certain
    // to appear if the draws are even.
    for (int i = 0; i < 2000; ++i) {
        int v = ElementServices::randomRange(w, 0, -32);
        ASSERT_LE(v, 0);
        ASSERT_GT(v, -32);
        sawUpper = sawUpper || v == 0;
        sawLower = sawLower || v == -31;
        int forward = ElementServices::randomRange(w, 6, 26);
        ASSERT_GE(forward, 6);
        ASSERT_LT(forward, 26);
    }
    EXPECT_TRUE(sawUpper);
    EXPECT_TRUE(sawLower);
}

TEST(ElementServicesTest, WithoutAPoolNoDebrisIsThrown) {
    ElementWorld world;
    ASSERT_EQ(Particles::instance, nullptr);
    EXPECT_EQ(ElementServices::addParticle(ElementServices::Pool::SMALL_CRUMBLE, 0, {}), nullptr);
    LevelController& chunk =
        world.chunk(test::chunkText(4, 1, {"rock_tile_left,-,rock_tile_right,-"}));
    world.step();
    auto* rock = world.at<CrumblePlatform>(chunk, 0, 0);
    rock->jumpOn(true);
    EXPECT_TRUE(rock->particles.empty());
    EXPECT_EQ(rock->particleTimer, 0);
}

class ElementDebrisTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* o = world.level.world.create("particles");
        pool = o->addComponent<Particles>();
        // The sprite lists are filled before the first step, after which the pool is expected to
        // be the shared instance.
        pool->smallCrumbleSprites = spriteListNamed(world.level.world, "crumble_small");
        pool->bigCrumbleSprites = spriteListNamed(world.level.world, "crumble_big");
        pool->flyerExplodeSprites = spriteListNamed(world.level.world, "flyer_piece");
        world.step();
        ASSERT_EQ(Particles::instance, pool);
    }

    ElementWorld world;
    Particles* pool = nullptr;
};

TEST_F(ElementDebrisTest, CrackDebrisFliesShrinksAndGoesBackToThePool) {
    LevelController& chunk =
        world.chunk(test::chunkText(4, 1, {"rock_tile_left,-,rock_tile_right,-"}));
    world.step();
    auto* rock = world.at<CrumblePlatform>(chunk, 0, 0);
    rock->jumpOn(false);
    ASSERT_GE(rock->particles.size(), 1u);
    ASSERT_LE(rock->particles.size(), 2u);
    // The rock's own list is emptied when the debris ends, so the pointers are kept here to
    // inspect the returned pieces.
    std::vector<engine::GameObject*> pieces;
    for (const engine::ObjectRef& ref : rock->particles) {
        pieces.push_back(ref.get());
        EXPECT_TRUE(ref->activeSelf());
    }
    // Debris keeps its full size for 34 steps, starts shrinking on step 35 and is back in the pool
    // by step 49. Its scale is 1 again by then, ready for the next use.
    world.step(34);
    EXPECT_FLOAT_EQ(pieces[0]->localScale().x, 1) << "flying for 34 steps";
    world.step();
    EXPECT_NEAR(pieces[0]->localScale().x, 0.93f, 1e-5);
    world.step(14);
    EXPECT_TRUE(rock->particles.empty());
    for (engine::GameObject* piece : pieces) {
        EXPECT_FALSE(piece->activeSelf()) << "returned";
        EXPECT_FLOAT_EQ(piece->localScale().x, 1);
    }
    EXPECT_EQ(rock->particleTimer, 0);
}

TEST_F(ElementDebrisTest, AnExplodingFlyerThrowsOnePieceOfEachKind) {
    LevelController& chunk = world.chunk(
        test::chunkText(8, 3, {"-:8", "-:2,flying_enemy,-:5", "metal_tile_left,-,-:6"}));
    world.step();
    world.at<FlyingEnemy>(chunk, 2, 1)->explode();
    int active = 0;
    // Counts active pieces, so idle entries in the pool's list do not matter.
    for (const engine::ObjectRef& ref : pool->flyerExplodeParticles) {
        active += ref->activeSelf();
    }
    EXPECT_EQ(active, 5);
}

} // namespace
} // namespace skyhop

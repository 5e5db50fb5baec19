/*
 * Exercises the pools of ready-made effect objects. The fixture hands the component its sprites
 * and scene lamps, and one fixed update turns them into inactive copies, laid out in each list as
 * consecutive groups, one group per kind. The tests take copies with addParticle, which activates
 * and places them, and give them back with removeParticle, which switches them off. They check
 * that a request stays inside the slots of its own kind and gets null when that group is used up.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "fx/particles.h"
#include "fx/street_light.h"

#include <gtest/gtest.h>

#include <array>

namespace skyhop {
namespace {

// A pool object with three sprites per list and eight scene lamps (four of kind 0, then four of
// kind 1), each with two lights.
class ParticlesTest : public ::testing::Test {
protected:
    engine::World world;
    // The pool test recognises sprites by address, so they live in a fixed array of the fixture
    // that does not move them.
    std::array<engine::Sprite, 5> sprites{};
    Particles* particles = nullptr;

    void SetUp() override {
        engine::GameObject* pool = world.create("particles");
        particles = pool->addComponent<Particles>();
        std::vector<const engine::Sprite*> list;
        for (engine::Sprite& s : sprites) {
            list.push_back(&s);
        }
        particles->smallCrumbleSprites = {list[0], list[1], list[2]};
        particles->bigCrumbleSprites = {list[0], list[1]};
        particles->flyerExplodeSprites = {list[0], list[1]};
        particles->characterPropSprites = {list[0], list[1], list[2]};
        particles->carSprites = list;
        // Outer loop by kind, so that kind 0 fills slots 0 to 3 and kind 1 slots 4 to 7; the other
        // order would mix the kinds within a group.
        for (int kind = 0; kind < 2; ++kind) {
            for (int copy = 0; copy < Particles::streetLightRepeat; ++copy) {
                engine::GameObject* lamp = world.create("lamp " + std::to_string(kind));
                auto* light = lamp->addComponent<StreetLight>();
                for (const char* name : {"glow", "cone"}) {
                    light->lights.emplace_back(world.create(name, lamp));
                }
                particles->streetLights.emplace_back(lamp);
            }
        }
        // The pools are built from the lists filled above, so this step has to come after all of
        // them.
        world.runFixedUpdates();
    }
};

TEST_F(ParticlesTest, BuildsEveryPoolInactiveWithItsCopiesPerKind) {
    EXPECT_EQ(Particles::instance, particles);
    // Each size is sprites times copies per kind: 3 x 5 small pieces, 2 x 5 big ones, 2 x 2 for
    // flyers, 3 x 1 props and 5 x 1 cars.
    EXPECT_EQ(particles->getSmallCrumbleParticles().size(), 15u);
    EXPECT_EQ(particles->getBigCrumbleParticles().size(), 10u);
    EXPECT_EQ(particles->getFlyerParticles().size(), 4u);
    EXPECT_EQ(particles->getCharacterPropParticles().size(), 3u);
    EXPECT_EQ(particles->getCarParticles().size(), 5u);
    EXPECT_EQ(particles->streetLights.size(), 8u);
    const std::vector<engine::ObjectRef>& small = particles->getSmallCrumbleParticles();
    for (std::size_t slot = 0; slot < small.size(); ++slot) {
        engine::GameObject* piece = small[slot].get();
        ASSERT_NE(piece, nullptr);
        EXPECT_FALSE(piece->activeSelf());
        // Whole-number division gives the kind: slots 0 to 4 are kind 0, and slot 7 gives 7 / 5 =
        // 1, the second sprite.
        EXPECT_EQ(piece->name(), "particle " + std::to_string(slot / 5));
        EXPECT_EQ(piece->getComponent<engine::SpriteRenderer>()->sprite, &sprites[slot / 5]);
        ASSERT_NE(piece->getComponent<engine::RigidBody>(), nullptr);
        EXPECT_FLOAT_EQ(piece->getComponent<engine::RigidBody>()->gravityScale(), 3);
    }
    // Car pieces get no body, unlike the crumble pieces above.
    EXPECT_EQ(particles->getCarParticles()[0].get()->getComponent<engine::RigidBody>(), nullptr);
}

TEST_F(ParticlesTest, StreetLightsAreReplacedByInactiveCopiesWithTheirOwnLights) {
    for (const engine::ObjectRef& ref : particles->streetLights) {
        engine::GameObject* lamp = ref.get();
        ASSERT_NE(lamp, nullptr);
        EXPECT_FALSE(lamp->activeSelf());
        auto* light = lamp->getComponent<StreetLight>();
        ASSERT_NE(light, nullptr);
        ASSERT_EQ(light->lights.size(), 2u);
        for (const engine::ObjectRef& l : light->lights) {
            ASSERT_NE(l.get(), nullptr);
            // A copy must refer to its own child lights. Had it kept the references of the lamp it
            // was copied from, the parent here would be that other lamp.
            EXPECT_EQ(l.get()->parent(), lamp);
        }
    }
}

// Kind 1 with five copies owns slots 5 to 9, handed out in that order. Slot 10 is the first of
// kind 2 and must stay inactive even when the sixth request finds nothing left.
TEST_F(ParticlesTest, SixRequestsForOneKindGiveFiveCopiesThenNone) {
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 6; ++i) {
        taken.push_back(
            particles->addParticle(particles->smallCrumbleParticles, 1, {10, 20, 0}, 0));
    }
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(taken[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(taken[static_cast<std::size_t>(i)],
                  particles->smallCrumbleParticles[static_cast<std::size_t>(5 + i)].get());
        EXPECT_TRUE(taken[static_cast<std::size_t>(i)]->activeSelf());
        EXPECT_FLOAT_EQ(taken[static_cast<std::size_t>(i)]->position().x, 10);
        EXPECT_FLOAT_EQ(taken[static_cast<std::size_t>(i)]->position().y, 20);
    }
    EXPECT_EQ(taken[5], nullptr);
    EXPECT_FALSE(particles->smallCrumbleParticles[10].get()->activeSelf());
}

TEST_F(ParticlesTest, AReturnedCopyIsHandedOutAgainAtTheNewPosition) {
    engine::GameObject* first = particles->addParticle(particles->carParticles, 3, {1, 2, 0}, 0);
    ASSERT_NE(first, nullptr);
    // Cars have one copy per kind, so while the first is out a second request for kind 3 has
    // nothing to give.
    EXPECT_EQ(particles->addParticle(particles->carParticles, 3, {1, 2, 0}, 0), nullptr);
    particles->removeParticle(first);
    EXPECT_FALSE(first->activeSelf());
    engine::GameObject* again = particles->addParticle(particles->carParticles, 3, {50, 60, 1}, 0);
    EXPECT_EQ(again, first);
    EXPECT_FLOAT_EQ(again->position().x, 50);
    EXPECT_FLOAT_EQ(again->position().y, 60);
}

TEST_F(ParticlesTest, StreetLightKindOneLooksOnlyAtSlotsFourToSeven) {
    for (int i = 0; i < 4; ++i) {
        // The last argument is 1, yet the group is still four wide: with groups of one, kind 1
        // would start at slot 1 instead of slot 4. For a pool's own list the copies per kind come
        // from the pool.
        engine::GameObject* lamp =
            particles->addParticle(particles->streetLights, 1, {0, 0, -5}, 1);
        EXPECT_EQ(lamp, particles->streetLights[static_cast<std::size_t>(4 + i)].get());
    }
    EXPECT_EQ(particles->addParticle(particles->streetLights, 1, {0, 0, -5}, 1), nullptr);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(particles->streetLights[slot].get()->activeSelf());
    }
}

TEST_F(ParticlesTest, AListOutsideThePoolsUsesTheGivenGroupSize) {
    std::vector<engine::ObjectRef> own;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* o = world.create("debris");
        // Switched off to match the waiting copies of a pool, since addParticle is what activates
        // an object.
        o->setActive(false);
        own.emplace_back(o);
    }
    // With a group size of 3, kind 1 starts at slot 1 x 3 = 3 and ends at slot 5, so the fourth
    // request gets null and slot 0 is not touched.
    EXPECT_EQ(particles->addParticle(own, 1, {}, 3), own[3].get());
    EXPECT_EQ(particles->addParticle(own, 1, {}, 3), own[4].get());
    EXPECT_EQ(particles->addParticle(own, 1, {}, 3), own[5].get());
    EXPECT_EQ(particles->addParticle(own, 1, {}, 3), nullptr);
    EXPECT_FALSE(own[0].get()->activeSelf());
}

// Two sprites with two copies each make four slots, kinds 0 and 1. Kind 2 would start at slot 4,
// just past the end, and kind -1 before the beginning; both must give null rather than read
// outside the list.
TEST_F(ParticlesTest, KindsBeyondThePoolGiveNone) {
    EXPECT_EQ(particles->addParticle(particles->flyerExplodeParticles, 2, {}, 0), nullptr);
    EXPECT_EQ(particles->addParticle(particles->flyerExplodeParticles, -1, {}, 0), nullptr);
}

TEST_F(ParticlesTest, TakingAndReturningCreatesNoObject) {
    const std::size_t before = world.objectCount();
    for (int round = 0; round < 3; ++round) {
        engine::GameObject* o = particles->addParticle(particles->bigCrumbleParticles, 0, {}, 0);
        particles->removeParticle(o);
    }
    // The count is taken after another fixed update and the end of the frame, so that pools built
    // a second time would show up as well.
    world.runFixedUpdates();
    world.endFrame();
    EXPECT_EQ(world.objectCount(), before);
}

} // namespace
} // namespace skyhop

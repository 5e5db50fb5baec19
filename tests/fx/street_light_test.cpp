/*
 * Checks the random states of a lamp's two lights. The init method draws a state for each and
 * switches the light object to match, and fixed updates then make a flickering light go dark and
 * come back. As the draws are random, the tests use many rounds and judge by wide margins or by
 * the shortest time seen.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "fx/street_light.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

class StreetLightTest : public ::testing::Test {
protected:
    engine::World world;
    StreetLight* lamp = nullptr;

    void SetUp() override {
        engine::GameObject* o = world.create("lamp");
        lamp = o->addComponent<StreetLight>();
        lamp->lights.emplace_back(world.create("glow", o));
        lamp->lights.emplace_back(world.create("cone", o));
    }
    engine::GameObject* light(int i) { return lamp->lights[static_cast<std::size_t>(i)].get(); }
};

TEST_F(StreetLightTest, InitMakesHalfOnAQuarterFlickeringAQuarterOff) {
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        lamp->init();
        for (int l = 0; l < 2; ++l) {
            const StreetLight::STATE s = lamp->lightStates[static_cast<std::size_t>(l)];
            ++counts[static_cast<int>(s)];
            // A flickering light starts out lit, so only OFF leaves the object inactive.
            EXPECT_EQ(light(l)->activeSelf(), s != StreetLight::STATE::OFF);
        }
    }
    // 2000 rounds with two lights make 4000 draws, hence 2000, 1000 and 1000 expected. The margins
    // are more than four standard deviations wide, so chance alone hardly ever fails the test.
    EXPECT_NEAR(counts[static_cast<int>(StreetLight::STATE::ON)], 2000, 150);
    EXPECT_NEAR(counts[static_cast<int>(StreetLight::STATE::FLICKERING)], 1000, 120);
    EXPECT_NEAR(counts[static_cast<int>(StreetLight::STATE::OFF)], 1000, 120);
}

TEST_F(StreetLightTest, AFlickeringLightComesBackNoSoonerThanItsFourthDarkStep) {
    lamp->lightStates = {StreetLight::STATE::FLICKERING, StreetLight::STATE::ON};
    int shortestDark = 1000;
    // Dark steps since the light went out, or -1 while none are being counted.
    int dark = -1;
    for (int step = 0; step < 20000; ++step) {
        const bool wasOn = light(0)->activeSelf();
        world.runFixedUpdates();
        const bool on = light(0)->activeSelf();
        if (wasOn && !on) {
            dark = 0;
        } else if (!on && dark >= 0) {
            ++dark;
        } else if (!wasOn && on && dark >= 0) {
            // The step that relights counts too: out at step 10 and back at step 14 leaves `dark`
            // at 3, which gives 4.
            shortestDark = std::min(shortestDark, dark + 1);
            dark = -1;
        }
        EXPECT_TRUE(light(1)->activeSelf());
    }
    EXPECT_GE(shortestDark, 4);
    // Still 1000 would mean that the light never came back and the check above proved nothing.
    EXPECT_LT(shortestDark, 1000);
}

TEST_F(StreetLightTest, LightsBeyondTheSecondAreLeftAlone) {
    engine::GameObject* third = world.create("extra", &lamp->gameObject());
    lamp->lights.emplace_back(third);
    // A light that took part in the draw would be off a quarter of the time; enough rounds make it
    // nearly certain that one would leave it off, though only the last round's result is looked
    // at.
    for (int i = 0; i < 200; ++i) {
        lamp->init();
    }
    EXPECT_TRUE(third->activeSelf());
}

} // namespace
} // namespace skyhop

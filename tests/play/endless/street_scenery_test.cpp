/*
 * Steps a StreetScenery directly, without a camera object, and checks how lamps and cars enter and
 * leave. fixedStep takes the camera's x now and its x before; the difference is the travel that
 * moves the lamps. Lamps and cars are borrowed from the Particles pool by being activated and go
 * back by being deactivated, so the tests look at activeSelf as well as at the street's own lists.
 * Tests overwrite positions and gaps to bring one rule into play at a time.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "fx/particles.h"
#include "fx/street_light.h"
#include "play/street_scenery.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace skyhop {
namespace {

// The particle pool with eight lamps and five cars, and the street started with the camera at
// x 0 and its lowest height at 0 (street level -288 with a 284 half-height).
class StreetSceneryTest : public ::testing::Test {
protected:
    engine::World world;
    // The pool keeps pointers to these pictures, so they live in the fixture and not in SetUp.
    std::array<engine::Sprite, 5> carPictures{};
    Particles* pool = nullptr;
    StreetScenery street;

    void SetUp() override {
        // A fixed seed makes the random places, gaps and cars the same on every run.
        world.random().setSeed(7);
        pool = world.create("particles")->addComponent<Particles>();
        for (engine::Sprite& s : carPictures) {
            pool->carSprites.push_back(&s);
        }
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* lamp = world.create("lamp");
            lamp->addComponent<StreetLight>()->lights.emplace_back(world.create("glow", lamp));
            pool->streetLights.emplace_back(lamp);
        }
        // The pool builds its cars on this step, so the pictures must be in place before it and
        // the street can start only after it.
        world.runFixedUpdates();
        street.lazyStart(world, {}, 0, 0, 284);
    }

    // The newest lamp is last in the list, which must not be empty.
    float lastLampX() const { return street.lamps.back().get()->position().x; }
};

TEST_F(StreetSceneryTest, StartPlacesOneLampAtStreetLevelNearTheCamera) {
    EXPECT_FLOAT_EQ(street.lampHeight, -288);
    ASSERT_EQ(street.lamps.size(), 1u);
    const engine::Vec3 p = street.lamps[0].get()->position();
    EXPECT_GE(p.x, -250);
    EXPECT_LT(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, -288);
    EXPECT_FLOAT_EQ(p.z, -5);
    EXPECT_GE(street.distanceBetweenLamps, 240);
    EXPECT_LT(street.distanceBetweenLamps, 320);
    ASSERT_NE(street.bottomShadow.get(), nullptr);
    EXPECT_FLOAT_EQ(street.bottomShadow.get()->position().y, -160);
}

TEST_F(StreetSceneryTest, ALampIsAddedOnlyWhileTheNextPlaceIsLessThan300RightOfTheCamera) {
    street.lamps.back().get()->setPosition({-290, -288, -5});
    street.distanceBetweenLamps = 200;
    // -290 + 200 < 300: a new lamp at -90; then -90 + 200 = 110 < 300: another at 110; then
    // 310 is not < 300.
    street.fixedStep(world, 0, 0);
    // The lamp at -90 already leaves room for the next at 110, but one step adds no more than one
    // lamp.
    ASSERT_EQ(street.lamps.size(), 2u);
    street.fixedStep(world, 0, 0);
    ASSERT_EQ(street.lamps.size(), 3u);
    EXPECT_FLOAT_EQ(lastLampX(), 110);
    street.fixedStep(world, 0, 0);
    EXPECT_EQ(street.lamps.size(), 3u);
}

// Lamps move by two sevenths of the travel, against it: 7 to the right shifts them by -2, and 7 to
// the left brings them back. The distance covered is signed, so it returns to 100. The gap of 310
// keeps a second lamp from being added.
TEST_F(StreetSceneryTest, CameraTravelDriftsTheLampsBackAndLeftTravelForward) {
    street.lamps.back().get()->setPosition({0, -288, -5});
    street.distanceBetweenLamps = 310;
    street.distanceCovered = 100;
    street.fixedStep(world, 7, 0);
    EXPECT_FLOAT_EQ(street.lamps[0].get()->position().x, -2);
    EXPECT_FLOAT_EQ(street.distanceCovered, 107);
    street.fixedStep(world, 0, 7);
    EXPECT_FLOAT_EQ(street.lamps[0].get()->position().x, 0);
    EXPECT_FLOAT_EQ(street.distanceCovered, 100);
}

// 695 + 10 = 705 passes the limit, and the count restarts at 0 and does not keep the 5 left over.
TEST_F(StreetSceneryTest, TravelBeyond700RedrawsTheGap) {
    street.distanceCovered = 695;
    street.lamps.back().get()->setPosition({0, -288, -5});
    street.fixedStep(world, 10, 0);
    EXPECT_FLOAT_EQ(street.distanceCovered, 0);
}

TEST_F(StreetSceneryTest, ALampBeyond300EitherSideGoesBackToThePool) {
    for (float x : {-301.0f, 301.0f}) {
        engine::GameObject* lamp = street.lamps.back().get();
        lamp->setPosition({x, -288, -5});
        // A gap this wide prevents a replacement, so the list stays empty once the lamp has gone.
        street.distanceBetweenLamps = 10000;
        street.fixedStep(world, 0, 0);
        EXPECT_TRUE(street.lamps.empty()) << x;
        EXPECT_FALSE(lamp->activeSelf()) << x;
        // The street has let go of the lamp, so it is made active and listed again by hand for the
        // other side.
        lamp->setActive(true);
        street.lamps.emplace_back(lamp);
    }
}

// 20000 steps give 200 draws, of which about half should bring a car. The bounds of 60 and 130 are
// wide because the count misses a car that arrives in the same step as another leaves.
TEST_F(StreetSceneryTest, CarsAreDrawnEvery100StepsOnHalfTheDrawsOneOfEachKind) {
    street.distanceBetweenLamps = 100000;
    int draws = 0;
    int added = 0;
    for (int step = 1; step <= 20000; ++step) {
        const std::size_t before = street.cars.size();
        std::set<const engine::GameObject*> kinds;
        street.fixedStep(world, 0, 0);
        if (step % 100 == 0) {
            ++draws;
            added += street.cars.size() > before ? 1 : 0;
        } else {
            // Between draws cars can only leave.
            EXPECT_LE(street.cars.size(), before);
        }
        for (const engine::ObjectRef& car : street.cars) {
            // The set is new on each step, so a failed insert means that the same pooled car is
            // listed twice at once.
            EXPECT_TRUE(kinds.insert(car.get()).second);
        }
        // Speeds are matched to cars by index, so both lists must grow and shrink together.
        ASSERT_EQ(street.cars.size(), street.carSpeeds.size());
        for (float speed : street.carSpeeds) {
            EXPECT_GE(speed, 4.5f);
            EXPECT_LE(speed, 8.0f);
        }
    }
    EXPECT_EQ(draws, 200);
    EXPECT_GT(added, 60);
    EXPECT_LT(added, 130);
}

// At speed 5 the car goes from -295 to -300, which is not yet beyond the limit, and then to -305,
// which is. Its speed must go with it.
TEST_F(StreetSceneryTest, ACarLeavesOnlyOnceMoreThan300LeftOfTheCamera) {
    engine::GameObject* car = pool->addParticle(pool->carParticles, 2, {-295, -288, 1}, 1);
    street.cars.emplace_back(car);
    street.carSpeeds.push_back(5);
    street.fixedStep(world, 0, 0);
    EXPECT_EQ(street.cars.size(), 1u);
    street.fixedStep(world, 0, 0);
    EXPECT_TRUE(street.cars.empty());
    EXPECT_TRUE(street.carSpeeds.empty());
    EXPECT_FALSE(car->activeSelf());
}

} // namespace
} // namespace skyhop

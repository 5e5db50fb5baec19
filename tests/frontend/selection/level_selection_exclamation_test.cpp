#include "frontend/exclamation_bob.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Runs the bob from the level selection's initial values and records, per step, whether the
// exclamation moved (it stands still while pausing).
class ExclamationBobTest : public ::testing::Test {
protected:
    std::vector<bool> movedPerStep(int steps, int startTimer) {
        engine::GameObject* exclamation = world.create("exclamation");
        exclamation->setLocalPosition({7, 0, -0.1f});
        int timer = startTimer;
        int pause = 0;
        int count = 1;
        std::vector<bool> moved;
        for (int i = 0; i < steps; ++i) {
            int before = timer;
            skyhop::bobExclamation(*exclamation, timer, pause, count, 32);
            moved.push_back(timer != before);
        }
        return moved;
    }
    engine::World world;
};

TEST_F(ExclamationBobTest, TwoBobsThenAPauseOfTwentyNineSteps) {
    std::vector<bool> moved = movedPerStep(200, 0);
    // First bob from t = 0 to the second trough at t = 28, a second from 10 to 28.
    int firstPause = 0;
    while (moved[static_cast<std::size_t>(firstPause)]) {
        ++firstPause;
    }
    EXPECT_EQ(firstPause, 29 + 19);
    int pauseLength = 0;
    while (!moved[static_cast<std::size_t>(firstPause + pauseLength)]) {
        ++pauseLength;
    }
    EXPECT_EQ(pauseLength, 29);
}

TEST_F(ExclamationBobTest, HeightFollowsTheCosineAroundTheBaseKeepingXAndDepth) {
    engine::GameObject* exclamation = world.create("exclamation");
    exclamation->setLocalPosition({7, 0, -0.1f});
    int timer = 6;
    int pause = 0;
    int count = 1;
    skyhop::bobExclamation(*exclamation, timer, pause, count, 44);
    engine::Vec3 p = exclamation->localPosition();
    EXPECT_FLOAT_EQ(p.y, 44 + 5 * std::cos(2.0f));
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.z, -0.1f);
    EXPECT_EQ(timer, 7);
}

} // namespace

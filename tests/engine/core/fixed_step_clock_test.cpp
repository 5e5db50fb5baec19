/*
 * Checks how many fixed steps a clock hands out for given frame lengths and time scales.
 */
#include "engine/core/fixed_step_clock.h"

#include <gtest/gtest.h>

using engine::FixedStepClock;

namespace {
int stepsOver(int frames, double scale) {
    FixedStepClock clock;
    int total = 0;
    for (int i = 0; i < frames; ++i) {
        total += clock.advance(1.0 / 60.0, scale);
    }
    return total;
}
} // namespace

TEST(FixedStepClock, StepsPerSixtyFramesFollowTheTimeScale) {
    struct Case {
        double scale;
        int low;
        int high;
    };
    // Sixty frames make one second, or 50 steps of 0.02 s. At scale 1.35 that is 67.5 steps, so
    // rounding may give 67 or 68.
    for (Case c : {Case{1.0, 50, 50}, Case{1.35, 67, 68}, Case{0.5, 25, 25}, Case{0.0, 0, 0}}) {
        int steps = stepsOver(60, c.scale);
        EXPECT_GE(steps, c.low) << "scale " << c.scale;
        EXPECT_LE(steps, c.high) << "scale " << c.scale;
    }
}

TEST(FixedStepClock, LongFrameIsCappedAndBacklogDropped) {
    FixedStepClock clock(5);
    EXPECT_EQ(clock.advance(1.0, 1.0), 5);
    // Carried over, the 45 uncapped steps would show here. One sixtieth is under 0.02 s, so the
    // next call completes a step.
    EXPECT_EQ(clock.advance(1.0 / 60.0, 1.0), 0) << "the backlog does not carry over";
    EXPECT_EQ(clock.advance(0.02, 1.0), 1);
}

TEST(FixedStepClock, NonsenseFrameLengthsRunNoStep) {
    FixedStepClock clock;
    EXPECT_EQ(clock.advance(-1.0, 1.0), 0);
    EXPECT_EQ(clock.advance(0.1, -2.0), 0);
    EXPECT_EQ(clock.advance(1.0 / 0.0, 1.0), 0);
}

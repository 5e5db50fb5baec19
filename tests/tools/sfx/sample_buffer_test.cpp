/*
 * Checks the sample store that sounds are mixed into: adding, wrapping, levelling, fading and
 * measuring.
 */
#include "sfx/sample_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(SampleBuffer, AddDropsFramesPastTheEndAndAddWrappedFoldsThemOntoTheStart) {
    sfx::SampleBuffer b(2, 4);
    // Frame 4 and channel 2 both lie one past the end. The zero peak shows that neither write
    // spilled into another sample.
    b.add(4, 0, 1.0f);
    b.add(1, 2, 1.0f);
    EXPECT_EQ(b.peak(), 0.0f);

    // Starts at the last frame with gain 0.5, so 1 lands on frame 3 as 0.5, then 2 and 3 wrap to
    // frames 0 and 1 as 1.0 and 1.5.
    b.addWrapped(3, 1, {1.0f, 2.0f, 3.0f}, 0.5f);
    EXPECT_EQ(b.at(3, 1), 0.5f);
    EXPECT_EQ(b.at(0, 1), 1.0f);
    EXPECT_EQ(b.at(1, 1), 1.5f);
    EXPECT_EQ(b.at(0, 0), 0.0f);
}

TEST(SampleBuffer, NormaliseReachesTheTargetLoudnessUnlessThePeakWouldPassTheCeiling) {
    sfx::SampleBuffer steady(1, 1000);
    for (std::size_t i = 0; i < 1000; ++i) {
        steady.add(i, 0, i % 2 == 0 ? 0.1f : -0.1f);
    }
    steady.normalise(0.2f, 0.9f, 100);
    EXPECT_NEAR(steady.loudestWindowRms(100), 0.2f, 1e-5f);

    // A lone spike: reaching the target loudness would push it far past the ceiling.
    sfx::SampleBuffer spiky(1, 1000);
    spiky.add(500, 0, 0.5f);
    // The loudest window has an RMS of 0.5 / 10 = 0.05, so the target asks for a gain of 4 and a
    // peak of 2.0. The ceiling holds the gain to 1.68.
    spiky.normalise(0.2f, 0.84f, 100);
    EXPECT_NEAR(spiky.peak(), 0.84f, 1e-6f);

    sfx::SampleBuffer silent(1, 100);
    silent.normalise(0.2f, 0.84f, 10);
    EXPECT_EQ(silent.peak(), 0.0f);
}

TEST(SampleBuffer, FadeEdgesZeroesBothEndsAndLeavesTheMiddle) {
    sfx::SampleBuffer b(2, 100);
    for (std::size_t i = 0; i < 100; ++i) {
        b.add(i, 0, 1.0f);
        b.add(i, 1, -1.0f);
    }
    b.fadeEdges(10, 20);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(b.at(0, c), 0.0f);
        EXPECT_EQ(b.at(99, c), 0.0f);
        EXPECT_EQ(std::abs(b.at(50, c)), 1.0f);
    }
    EXPECT_GT(b.at(5, 0), 0.0f);
    EXPECT_LT(b.at(5, 0), 1.0f);
    // The fade-out covers the last 20 frames, so 75 is still untouched and 90 is well into it.
    EXPECT_LT(b.at(90, 0), b.at(75, 0));
}

TEST(SampleBuffer, MeasuresPeakAndRms) {
    sfx::SampleBuffer b(1, 4);
    b.add(0, 0, 0.5f);
    b.add(1, 0, -0.5f);
    b.add(2, 0, 0.5f);
    b.add(3, 0, -0.75f);
    EXPECT_EQ(b.peak(), 0.75f);
    EXPECT_NEAR(b.rms(), std::sqrt((3 * 0.25 + 0.5625) / 4.0), 1e-6);
    EXPECT_NEAR(b.seconds(), 4.0 / sfx::SAMPLE_RATE, 1e-12);
}

} // namespace

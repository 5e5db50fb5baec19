#include "sfx/oscillator.h"
#include "sfx/sample_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct Shape {
    const char* label;
    sfx::Waveform wave;
    double duty;
};

const Shape SHAPES[] = {
    {"square 50%", sfx::Waveform::SQUARE, 0.5},
    {"square 25%", sfx::Waveform::SQUARE, 0.25},
    {"square 12.5%", sfx::Waveform::SQUARE, 0.125},
    {"triangle", sfx::Waveform::TRIANGLE, 0.5},
    {"saw", sfx::Waveform::SAW, 0.5},
    {"sine", sfx::Waveform::SINE, 0.5},
};

// One second at 441 Hz: the cycle count, the mean and the peak of each waveform. A non-zero mean
// would thump at every note start, and a narrow square is where that is easiest to get wrong.
TEST(Oscillator, RunsAtItsFrequencyWithZeroMeanAndBoundedLevel) {
    for (const Shape& s : SHAPES) {
        sfx::Oscillator osc(s.wave, s.duty);
        double sum = 0.0;
        float peak = 0.0f;
        int risingCrossings = 0;
        float previous = 0.0f;
        for (int i = 0; i < sfx::SAMPLE_RATE; ++i) {
            float v = osc.next(441.0);
            sum += v;
            peak = std::max(peak, std::fabs(v));
            if (i > 0 && previous < 0.0f && v >= 0.0f) {
                ++risingCrossings;
            }
            previous = v;
        }
        EXPECT_NEAR(sum / sfx::SAMPLE_RATE, 0.0, 0.01) << s.label;
        EXPECT_LE(peak, 2.0f) << s.label;
        EXPECT_GT(peak, 0.9f) << s.label;
        EXPECT_NEAR(risingCrossings, 441, 1) << s.label;
    }
}

TEST(Oscillator, ResetRestartsTheSameWave) {
    sfx::Oscillator a(sfx::Waveform::SQUARE, 0.25);
    float firstRun[64];
    for (float& v : firstRun) {
        v = a.next(1000.0);
    }
    a.reset();
    for (float v : firstRun) {
        EXPECT_EQ(a.next(1000.0), v);
    }
}

} // namespace

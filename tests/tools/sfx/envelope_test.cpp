/*
 * Checks the loudness curve of a note, where level takes the time since the note began and how
 * long it was held.
 */
#include "sfx/envelope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const sfx::Envelope SHAPE{0.01, 0.1, 0.5, 0.2};

TEST(Envelope, RisesFromSilenceToFullThenSettlesOnTheSustainLevel) {
    EXPECT_EQ(SHAPE.level(0.0, 1.0), 0.0);
    EXPECT_NEAR(SHAPE.level(0.005, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(SHAPE.level(0.01, 1.0), 1.0, 1e-9);
    EXPECT_LT(SHAPE.level(0.1, 1.0), 1.0);
    EXPECT_NEAR(SHAPE.level(0.9, 1.0), 0.5, 1e-3);
}

// A jump at the note-off or at the end of the release would be an audible click.
TEST(Envelope, ReleasesContinuouslyFromWhereverTheNoteWasAndEndsAtZero) {
    // The three lengths let go during the rise, on the way down to the sustain level, and once
    // settled. At 0.004 of a 0.01 rise the level is only about 0.4, and the release must start
    // from there.
    for (double held : {0.004, 0.05, 0.5}) {
        double before = SHAPE.level(held - 1e-7, held);
        double after = SHAPE.level(held + 1e-7, held);
        EXPECT_NEAR(before, after, 1e-4) << "held " << held;
        EXPECT_NEAR(SHAPE.level(held + SHAPE.release - 1e-7, held), 0.0, 1e-5) << "held " << held;
        EXPECT_EQ(SHAPE.level(held + SHAPE.release, held), 0.0) << "held " << held;
        EXPECT_DOUBLE_EQ(SHAPE.length(held), held + SHAPE.release);
    }
}

TEST(Envelope, NeverLeavesTheRangeZeroToOne) {
    // Runs past the end at 0.7, which is 0.5 held plus 0.2 of release.
    for (double t = 0.0; t < 0.8; t += 0.0005) {
        double v = SHAPE.level(t, 0.5);
        EXPECT_GE(v, 0.0) << t;
        EXPECT_LE(v, 1.0) << t;
    }
}

} // namespace

/*
 * Checks the drum sounds that DrumKit makes for single letters: their level, their silent edges,
 * and that a seed repeats them.
 */
#include "sfx/drum_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(DrumKit, EveryHitStartsAndEndsAtSilenceWithSoundBetween) {
    sfx::DrumKit kit(1);
    for (char letter : {'K', 'S', 'H', 'O', 'C'}) {
        ASSERT_TRUE(sfx::DrumKit::isHit(letter)) << letter;
        std::vector<float> hit = kit.hit(letter);
        ASSERT_GT(hit.size(), 100u) << letter;
        EXPECT_NEAR(hit.front(), 0.0f, 0.01f) << letter;
        EXPECT_NEAR(hit.back(), 0.0f, 1e-4f) << letter;
        float peak = 0.0f;
        for (float v : hit) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.1f) << letter;
        EXPECT_LT(peak, 1.5f) << letter;
    }
}

// Letters are case-sensitive, and an unknown one gives an empty hit rather than an error.
TEST(DrumKit, OtherLettersAreNotDrums) {
    sfx::DrumKit kit(1);
    for (char letter : {'k', 'X', '.', '-', 'A'}) {
        EXPECT_FALSE(sfx::DrumKit::isHit(letter)) << letter;
        EXPECT_TRUE(kit.hit(letter).empty()) << letter;
    }
}

// The second S comes after other hits, so whatever state a kit carries from hit to hit must also
// advance alike.
TEST(DrumKit, SameSeedPlaysTheSameHits) {
    sfx::DrumKit a(7), b(7);
    for (char letter : {'S', 'H', 'S'}) {
        EXPECT_EQ(a.hit(letter), b.hit(letter)) << letter;
    }
}

} // namespace

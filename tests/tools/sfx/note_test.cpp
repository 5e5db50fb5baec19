/*
 * Checks how note names become key numbers and frequencies, and which names are refused.
 */
#include "sfx/note.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Named {
    const char* name;
    double hz;
};

TEST(NoteFrequency, MatchesEqualTemperamentFromA440) {
    const Named cases[] = {{"A4", 440.0},     {"A0", 27.5},      {"C4", 261.6256},
                           {"C#5", 554.3653}, {"Bb2", 116.5409}, {"E6", 1318.5102},
                           {"G#4", 415.3047}, {"C8", 4186.0090}};
    for (const Named& c : cases) {
        auto f = sfx::noteFrequency(c.name);
        ASSERT_TRUE(f.has_value()) << c.name;
        EXPECT_NEAR(*f, c.hz, 1e-3) << c.name;
    }
}

TEST(NoteFrequency, SharpAndFlatSpellingsOfOneKeyAgree) {
    EXPECT_EQ(sfx::noteNumber("C#4"), sfx::noteNumber("Db4"));
    EXPECT_EQ(sfx::noteNumber("F#3"), sfx::noteNumber("Gb3"));
    // The octave number changes between B and C, not at A, so B3 and C4 are neighbours.
    EXPECT_EQ(*sfx::noteNumber("B3") + 1, *sfx::noteNumber("C4"));
    EXPECT_EQ(sfx::noteNumber("A4"), 69);
}

TEST(NoteFrequency, RejectsAnythingThatIsNotANoteName) {
    // C8 is accepted above, while C9 is out of range. A lone "-" or "." is a hold or a rest in the
    // sequencer's patterns, so neither may be read as a note.
    for (const char* bad : {"", "A", "H4", "a4", "C9", "Cx4", "C#", "C##4", "-", ".", "C4 "}) {
        EXPECT_FALSE(sfx::noteNumber(bad).has_value()) << "'" << bad << "'";
        EXPECT_FALSE(sfx::noteFrequency(bad).has_value()) << "'" << bad << "'";
    }
}

} // namespace

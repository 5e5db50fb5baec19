/*
 * Checks how a track's text patterns become timed notes, and how those notes are mixed into a
 * stereo loop. Building a Sequencer reads and checks the whole description and throws if it is
 * broken; events then shows what was read and render produces the sound. The render tests make the
 * same note directly from the instrument and look for it in the mix, scaled by gain and pan.
 */
#include "sfx/note.h"
#include "sfx/sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// One melodic voice at 90 beats a minute, where a sixteenth is exactly 7350 frames.
sfx::Track oneVoice(std::map<std::string, std::string> patterns, std::string arrangement) {
    // The frame count comes from 44100 * 60 / 90 = 29400 frames a beat, with four sixteenths to
    // the beat. A whole number lets the tests below address exact frames.
    sfx::Track t;
    t.name = "test track";
    t.bpm = 90;
    sfx::Voice v;
    v.name = "lead";
    v.instrument = {sfx::Waveform::TRIANGLE, 0.5, sfx::Envelope{0.01, 0.1, 0.6, 0.3}};
    v.gain = 0.5f;
    v.patterns = std::move(patterns);
    v.arrangement = std::move(arrangement);
    t.voices.push_back(v);
    return t;
}

// One bar of sixteen steps.
const std::string REST = ". . . . . . . . . . . . . . . .";

TEST(Sequencer, ReadsNotesHoldsAndRestsIntoTimedEvents) {
    sfx::Sequencer s(oneVoice({{"a", "C4 - - . E4 - . . G4 . . . . . . . |"
                                     ". . . . . . . . . . . . . . . A4"},
                               {"b", "- - . . . . . . . . . . . . . A4"}},
                              "a b*2"));
    // Pattern a has two bars and b has one bar played twice, so 32 + 2 * 16 = 64 steps.
    EXPECT_EQ(s.totalSteps(), 64);
    EXPECT_DOUBLE_EQ(s.framesPerStep(), 7350.0);
    EXPECT_EQ(s.loopFrames(), 64u * 7350u);
    const auto& e = s.events(0);
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].token, "C4");
    EXPECT_EQ(e[0].step, 0);
    EXPECT_EQ(e[0].steps, 3);
    EXPECT_EQ(e[1].step, 4);
    EXPECT_EQ(e[1].steps, 2);
    EXPECT_EQ(e[2].step, 8);
    EXPECT_EQ(e[2].steps, 1);
    // A hold at the start of a pattern ties over from the note that ended the one before.
    EXPECT_EQ(e[3].token, "A4");
    // The A4 on the last step of a is held by the two dashes that open b, which makes 3 steps. The
    // same happens between the two rounds of b, while the final A4 at step 63 has nothing after it
    // and stays at 1.
    EXPECT_EQ(e[3].step, 31);
    EXPECT_EQ(e[3].steps, 3);
    EXPECT_EQ(e[4].step, 47);
    EXPECT_EQ(e[4].steps, 3);
    EXPECT_EQ(e[5].step, 63);
    EXPECT_EQ(e[5].steps, 1);
}

struct Broken {
    const char* what;
    std::map<std::string, std::string> patterns;
    std::string arrangement;
    const char* message;
};

TEST(Sequencer, RejectsBrokenDescriptionsNamingTheFault) {
    const Broken cases[] = {
        {"unknown pattern", {{"a", REST}}, "a b", "unknown pattern 'b'"},
        {"bad note", {{"a", "C4 H4 . . . . . . . . . . . . . ."}}, "a", "bad token 'H4'"},
        {"hold after rest", {{"a", ". - . . . . . . . . . . . . . ."}}, "a", "holds no note"},
        {"short bar", {{"a", "C4 . . ."}}, "a", "not whole bars"},
        {"bar line off",
         {{"a", "C4 . . | . . . . . . . . . . . . . . . . . . . . . . . . . . . . ."}},
         "a",
         "off the bar line"},
        {"bad repeat", {{"a", REST}}, "a*x", "bad repeat"},
        {"empty", {{"a", REST}}, "", "no steps"},
    };
    for (const Broken& c : cases) {
        try {
            // The constructor itself must throw, so reaching the next line means the broken text
            // was accepted.
            sfx::Sequencer s(oneVoice(c.patterns, c.arrangement));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
            // The message must name the track as well as the fault, so that the broken one can be
            // found among several.
            EXPECT_NE(message.find("test track"), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(Sequencer, RejectsVoicesOfDifferentLengths) {
    sfx::Track t = oneVoice({{"a", REST}}, "a*2");
    sfx::Voice drums;
    drums.name = "drums";
    drums.drums = true;
    drums.patterns = {{"beat", "K . H . S . H . K . H . S . H ."}};
    drums.arrangement = "beat";
    t.voices.push_back(drums);
    // The lead plays 2 * 16 steps and the drums only 16. Voices must cover the same number of
    // steps, as they share one loop.
    EXPECT_THROW(sfx::Sequencer{t}, std::invalid_argument);
    t.voices[1].arrangement = "beat*2";
    EXPECT_NO_THROW(sfx::Sequencer{t});
    // The lengths still agree here, so it is the note name in a drum voice that is refused.
    t.voices[1].patterns["beat"] = "K . C4 . S . H . K . H . S . H .";
    EXPECT_THROW(sfx::Sequencer{t}, std::invalid_argument);
}

// A note in the last step rings on past the end of the loop; its tail must come back in at the
// start, sample for sample, so the file repeats without a seam.
TEST(Sequencer, WrapsTailsThatRingPastTheLoopEndOntoItsStart) {
    sfx::Track t = oneVoice({{"a", ". . . . . . . . . . . . . . . A4"}}, "a");
    sfx::Sequencer s(t);
    sfx::SampleBuffer out = s.render();
    ASSERT_EQ(out.channels(), 2);
    ASSERT_EQ(out.frames(), 16u * 7350u);

    // The note is held for one step of 7350 frames and then released for 0.3 seconds, about 20580
    // frames in all. It starts at frame 110250 of 117600, so some 13230 frames wrap round.
    std::vector<float> note = t.voices[0].instrument.render(440.0, 7350.0 / sfx::SAMPLE_RATE);
    ASSERT_GT(note.size(), 7350u + 1000u);
    std::size_t start = 15 * 7350;
    for (std::size_t i = 0; i < note.size(); i += 97) {
        std::size_t frame = (start + i) % out.frames();
        // The factor is the voice's gain alone, because a centred voice reaches both sides at full
        // level.
        EXPECT_NEAR(out.at(frame, 0), 0.5f * note[i], 1e-6f) << "note frame " << i;
        EXPECT_NEAR(out.at(frame, 1), 0.5f * note[i], 1e-6f) << "note frame " << i;
    }
    EXPECT_NE(out.at(500, 0), 0.0f);
    // Ten frames after the wrapped tail ends there must be silence again, so nothing was folded in
    // twice or too late.
    EXPECT_EQ(out.at(note.size() - 7350 + 10, 0), 0.0f);
}

TEST(Sequencer, EchoTapsRepeatTheNoteLaterQuieterAndOnTheirOwnSide) {
    sfx::Track t = oneVoice({{"a", "A4 . . . . . . . . . . . . . . ."}}, "a");
    // A sustain of zero makes the note die away within about 500 frames, long before its echo
    // begins at frame 29400, so each can be measured alone.
    t.voices[0].instrument.envelope = {0.001, 0.01, 0.0, 0.001};
    t.voices[0].pan = -1.0f;
    t.voices[0].echoTaps = 1;
    t.voices[0].echoDelaySteps = 4;
    t.voices[0].echoFeedback = 0.5f;
    t.voices[0].echoPan = 1.0f;
    sfx::SampleBuffer out = sfx::Sequencer(t).render();
    std::vector<float> note = t.voices[0].instrument.render(440.0, 7350.0 / sfx::SAMPLE_RATE);
    std::size_t probe = 200;
    // A silent probe would let the comparisons below pass without proving anything.
    ASSERT_NE(note[probe], 0.0f);
    // Hard left doubles the left gain (constant power, centre at unity) and silences the right.
    EXPECT_NEAR(out.at(probe, 0), 0.5f * std::sqrt(2.0f) * note[probe], 1e-5f);
    EXPECT_NEAR(out.at(probe, 1), 0.0f, 1e-6f);
    // The echo comes four steps later with the gain halved by the feedback, 0.5 * 0.5 = 0.25, and
    // hard right, where the dry note is silent.
    EXPECT_NEAR(out.at(4 * 7350 + probe, 1), 0.25f * std::sqrt(2.0f) * note[probe], 1e-5f);
    EXPECT_NEAR(out.at(4 * 7350 + probe, 0), 0.0f, 1e-6f);
}

} // namespace

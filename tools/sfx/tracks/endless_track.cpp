/*
 * Builds the endless-play track as plain data: each voice gets an instrument, a place in the
 * stereo field, one-bar or eight-bar patterns and an arrangement. Nothing is checked here; the
 * Sequencer does that when it reads the track. With the default 16 steps to a bar, each
 * arrangement has to come to 32 bars, or 512 steps, which at 4410 frames a step lasts 51.2
 * seconds.
 */
#include "sfx/tracks/tracks.h"

namespace sfx {

// Four eight-bar sections over one minor progression: a groove of octave bass, racing arpeggio
// and a full beat, then the hook, then a syncopated variation, then the hook again on a brighter
// lead over a held pad. Every section ends on the major dominant, which pulls back to the start.
Track endlessTrack() {
    Track track;
    track.name = "skyhop_endless";
    track.bpm = 150;

    // The literals join without a space, giving "|G5" at the seams, which the sequencer still
    // splits into a bar line and a note. The whole hook is one pattern of eight bars, so it counts
    // as eight against the one-bar "rest".
    const std::string hook =
        "E5 - - - A5 - - - G5 - E5 - - - C5 - | F5 - - - E5 - C5 - - - A4 - C5 - - - |"
        "G5 - - - E5 - - - C5 - D5 - E5 - G5 - | D5 - - - - - B4 - - - G4 - B4 - D5 - |"
        "E5 - - - A5 - - - B5 - C6 - B5 - A5 - | C6 - - - A5 - - - F5 - - - A5 - - - |"
        "B5 - - - G5 - - - D5 - - - G5 - B5 - | G#5 - - - - - - - E5 - - - B4 - - -";
    const std::string rest = ". . . . . . . . . . . . . . . .";

    Voice lead;
    lead.name = "lead";
    lead.instrument = {Waveform::SQUARE, 0.25, Envelope{0.005, 0.15, 0.6, 0.08}, 0.25, 6.0, 0.18};
    lead.gain = 0.2f;
    lead.pan = 0.1f;
    lead.echoTaps = 2;
    lead.echoDelaySteps = 3;
    lead.echoFeedback = 0.3f;
    lead.echoPan = -0.6f;
    lead.patterns = {
        {"rest", rest},
        {"hook", hook},
        {"jump", "A5 - . A5 . A5 G5 - E5 - . E5 - - C5 - | C6 - . C6 . C6 A5 - F5 - . F5 - - A5 - |"
                 "G5 - . G5 . G5 E5 - C5 - . E5 - - G5 - | B5 - - - A5 - G5 - D5 - - - B4 - D5 - |"
                 "A5 - . A5 . A5 G5 - E5 - . E5 - - C5 - | C6 - . C6 . C6 D6 - C6 - . A5 - - F5 - |"
                 "D6 - - - B5 - - - G5 - - - B5 - D6 - | E6 - - - - - - - B5 - - - G#5 - - -"},
    };
    // 8 + 8 + 8 + 8 bars: silent in the first section, and again in the last, where the bright
    // lead takes over.
    lead.arrangement = "rest*8 hook jump rest*8";

    // The copy takes the patterns and echo settings too, so it must follow the lead's setup; later
    // changes to lead do not reach it. Its final B4 starts at step 508, so the second echo falls
    // on step 514 and wraps to step 2.
    Voice bright = lead;
    bright.name = "bright lead";
    bright.instrument.duty = 0.5;
    bright.pan = -0.1f;
    bright.echoPan = 0.6f;
    bright.arrangement = "rest*24 hook";

    Voice arp;
    arp.name = "arpeggio";
    arp.instrument = {Waveform::SQUARE, 0.125, Envelope{0.002, 0.06, 0.0, 0.05}};
    arp.gain = 0.1f;
    arp.pan = -0.4f;
    arp.patterns = {
        {"Am", "A4 C5 E5 A5 A4 C5 E5 A5 A4 C5 E5 A5 A4 C5 E5 A5"},
        {"F", "F4 A4 C5 F5 F4 A4 C5 F5 F4 A4 C5 F5 F4 A4 C5 F5"},
        {"C", "G4 C5 E5 G5 G4 C5 E5 G5 G4 C5 E5 G5 G4 C5 E5 G5"},
        {"G", "G4 B4 D5 G5 G4 B4 D5 G5 G4 B4 D5 G5 G4 B4 D5 G5"},
        {"E", "E4 G#4 B4 E5 E4 G#4 B4 E5 E4 G#4 B4 E5 E4 G#4 B4 E5"},
    };

    Voice bass;
    bass.name = "bass";
    bass.instrument = {Waveform::TRIANGLE, 0.5, Envelope{0.004, 0.1, 0.7, 0.04}};
    bass.gain = 0.45f;
    bass.patterns = {
        {"Am", "A2 . A3 . A2 . A3 . A2 . A3 . A2 . A3 ."},
        {"F", "F2 . F3 . F2 . F3 . F2 . F3 . F2 . F3 ."},
        {"C", "C3 . C4 . C3 . C4 . C3 . C4 . C3 . C4 ."},
        {"G", "G2 . G3 . G2 . G3 . G2 . G3 . G2 . G3 ."},
        {"E", "E2 . E3 . E2 . E3 . E2 . E3 . B2 . G#2 ."},
    };

    Voice pad;
    pad.name = "pad";
    pad.instrument = {Waveform::SQUARE, 0.5, Envelope{0.15, 0.3, 0.7, 0.3}};
    pad.gain = 0.07f;
    pad.pan = 0.45f;
    pad.patterns = {
        {"rest", rest},
        {"Am", "C5 - - - - - - - - - - - - - - ."},
        {"F", "A4 - - - - - - - - - - - - - - ."},
        {"C", "E5 - - - - - - - - - - - - - - ."},
        {"G", "D5 - - - - - - - - - - - - - - ."},
        {"E", "G#4 - - - - - - - B4 - - - - - - ."},
    };
    // Enters with the third section, under the variation, and stays through the fourth.
    pad.arrangement = "rest*16 Am F C G Am F G E Am F C G Am F G E";

    Voice drums;
    drums.name = "drums";
    drums.drums = true;
    drums.gain = 0.3f;
    drums.patterns = {
        {"beat", "K . H . S . H . K . H K S . H ."},
        {"fill", "K . H . S . H . K . S . S S S S"},
        {"crash", "C . H . S . H . K . H K S . H ."},
    };
    // Each group is 1 + 6 + 1 = 8 bars, so the crash opens a section and the fill closes it.
    drums.arrangement = "crash beat*6 fill crash beat*6 fill crash beat*6 fill crash beat*6 fill";

    // The arpeggio and bass follow the same chords for all four sections.
    std::string chords;
    for (int section = 0; section < 4; ++section) {
        // The trailing space keeps the last chord of one section apart from the first of the next;
        // at the very end it is ignored.
        chords += "Am F C G Am F G E ";
    }
    arp.arrangement = chords;
    bass.arrangement = chords;

    track.voices = {lead, bright, arp, bass, pad, drums};
    return track;
}

} // namespace sfx

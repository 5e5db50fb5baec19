/*
 * Builds the track for normal levels from two eight-bar melodies, a chord sequence shared by
 * arpeggio and bass, and a drum part. Each arrangement has to come to 24 bars, or 384 steps,
 * because the Sequencer rejects voices of unequal length. At 126 beats a minute a step is 5250
 * frames, so the loop lasts about 45.7 seconds.
 */
#include "sfx/tracks/tracks.h"

namespace sfx {

// A skipping major-key tune in three eight-bar sections: the theme, a rising bridge, and the
// theme again on a rounder lead. Root-fifth bass in eighths and a light off-beat kick keep it
// bouncing without the drive of the endless track.
Track normalTrack() {
    Track track;
    track.name = "skyhop_normal";
    track.bpm = 126;

    const std::string rest = ". . . . . . . . . . . . . . . .";
    // Its closing rests leave two steps free before whatever follows: the bridge the first time,
    // the start of the loop the second.
    const std::string theme =
        "D5 - B4 - D5 - G5 - - - F#5 - G5 - A5 - | B5 - - - G5 - - - E5 - - - - - . . |"
        "E5 - C5 - E5 - G5 - - - F#5 - E5 - D5 - | F#5 - - - - - E5 - D5 - - - A4 - - - |"
        "D5 - B4 - D5 - G5 - - - A5 - B5 - C6 - | D6 - - - B5 - - - G5 - - - E5 - - - |"
        "C6 - - - B5 - A5 - - - G5 - E5 - - - | A5 - - - - - - - F#5 - - - - - . .";
    const std::string bridge =
        "G5 - - - E5 - - - G5 - - - C6 - - - | A5 - - - F#5 - - - A5 - - - D6 - - - |"
        "B5 - - - - - A5 - F#5 - - - D5 - - - | E5 - - - G5 - - - B5 - - - - - . . |"
        "C6 - - - B5 - - - A5 - - - G5 - - - | F#5 - - - E5 - - - D5 - - - F#5 - - - |"
        "G5 - - - - - - - B5 - - - - - - - | A5 - - - - - - - C6 - - - - - . .";

    Voice lead;
    lead.name = "lead";
    lead.instrument = {Waveform::SQUARE, 0.25, Envelope{0.005, 0.2, 0.55, 0.1}, 0.2, 5.5, 0.2};
    lead.gain = 0.2f;
    lead.pan = 0.1f;
    lead.echoTaps = 1;
    lead.echoDelaySteps = 3;
    lead.echoFeedback = 0.3f;
    lead.echoPan = -0.5f;
    lead.patterns = {{"rest", rest}, {"theme", theme}, {"bridge", bridge}};
    lead.arrangement = "theme bridge rest*8";

    // Copied once the lead's patterns and echo are set, so both play the same theme from one
    // definition. The two never have notes in the same bar: the lead stops after bar 16 and this
    // voice starts in bar 17. The echo of its last F#5 starts at step 379 and, held for six steps,
    // runs one step past the end and wraps.
    Voice round = lead;
    round.name = "round lead";
    round.instrument.duty = 0.5;
    round.pan = -0.1f;
    round.echoPan = 0.5f;
    round.arrangement = "rest*16 theme";

    Voice arp;
    arp.name = "arpeggio";
    arp.instrument = {Waveform::SQUARE, 0.125, Envelope{0.002, 0.07, 0.0, 0.05}};
    arp.gain = 0.09f;
    arp.pan = -0.35f;
    arp.patterns = {
        {"G", "G4 D5 B4 D5 G4 D5 B4 D5 G4 D5 B4 D5 G4 D5 B4 D5"},
        {"Em", "E4 B4 G4 B4 E4 B4 G4 B4 E4 B4 G4 B4 E4 B4 G4 B4"},
        {"C", "C4 G4 E4 G4 C4 G4 E4 G4 C4 G4 E4 G4 C4 G4 E4 G4"},
        {"D", "D4 A4 F#4 A4 D4 A4 F#4 A4 D4 A4 F#4 A4 D4 A4 F#4 A4"},
        {"Am", "A3 E4 C4 E4 A3 E4 C4 E4 A3 E4 C4 E4 A3 E4 C4 E4"},
        {"Bm", "B3 F#4 D4 F#4 B3 F#4 D4 F#4 B3 F#4 D4 F#4 B3 F#4 D4 F#4"},
        {"D7", "D4 A4 F#4 C5 D4 A4 F#4 C5 D4 A4 F#4 C5 D4 A4 F#4 C5"},
    };
    const std::string themeChords = "G Em C D G Em Am D ";
    // The theme's chords stand on both sides of the bridge, matching the melody's 8 + 8 + 8 bars.
    arp.arrangement = themeChords + "C D Bm Em C D G D7 " + themeChords;

    Voice bass;
    bass.name = "bass";
    bass.instrument = {Waveform::TRIANGLE, 0.5, Envelope{0.004, 0.12, 0.6, 0.05}};
    bass.gain = 0.42f;
    bass.patterns = {
        {"G", "G2 . D3 . G3 . D3 . G2 . D3 . G3 . D3 ."},
        {"Em", "E2 . B2 . E3 . B2 . E2 . B2 . E3 . B2 ."},
        {"C", "C3 . G2 . C3 . G3 . C3 . G2 . C3 . G3 ."},
        {"D", "D3 . A2 . D3 . A3 . D3 . A2 . D3 . A3 ."},
        {"Am", "A2 . E3 . A3 . E3 . A2 . E3 . A3 . E3 ."},
        {"Bm", "B2 . F#3 . B3 . F#3 . B2 . F#3 . B3 . F#3 ."},
        {"D7", "D3 . A2 . C3 . A2 . D3 . F#3 . A3 . C4 ."},
    };
    // Sharing the string keeps the two in step, but it means that a chord name used there needs a
    // pattern in both voices, or the Sequencer throws.
    bass.arrangement = arp.arrangement;

    Voice drums;
    drums.name = "drums";
    drums.drums = true;
    drums.gain = 0.26f;
    drums.patterns = {
        {"skip", "K . H . S . H K . K H . S . H ."},
        {"roll", "K . H . S . H K . K S . S S S S"},
    };
    // Seven bars and a roll, three times, so that each roll falls on the last bar of a section.
    drums.arrangement = "skip*7 roll skip*7 roll skip*7 roll";

    track.voices = {lead, round, arp, bass, drums};
    return track;
}

} // namespace sfx

/*
 * Builds the title track from four voices, each arranged to 16 bars, or 256 steps, as the
 * Sequencer requires them to be equal. At 90 beats a minute a step is 7350 frames, a sixth of a
 * second, and the loop lasts about 42.7 seconds.
 */
#include "sfx/tracks/tracks.h"

namespace sfx {

// Two eight-bar halves over a gentle major-seventh progression; the lead sings long notes with a
// late vibrato and an echo, the arpeggio ripples underneath, the drums only brush the beat.
Track titleTrack() {
    Track track;
    track.name = "skyhop_title";
    track.bpm = 90;

    Voice lead;
    lead.name = "lead";
    lead.instrument = {Waveform::SQUARE, 0.25, Envelope{0.02, 0.4, 0.7, 0.25}, 0.2, 5.0, 0.25};
    lead.gain = 0.2f;
    lead.pan = 0.15f;
    lead.echoTaps = 2;
    lead.echoDelaySteps = 3;
    lead.echoFeedback = 0.35f;
    lead.echoPan = -0.5f;
    lead.patterns = {
        {"first", "F#5 - - - - - E5 - D5 - - - A4 - - - | B4 - - - D5 - - - F#5 - - - E5 - D5 - |"
                  "D5 - - - - - - - B4 - - - A4 - G4 - | A4 - - - - - - - - - - - . . . . |"
                  "F#5 - - - - - E5 - D5 - - - F#5 - A5 - | B5 - - - A5 - - - F#5 - - - D5 - E5 - |"
                  "G5 - - - F#5 - - - E5 - - - D5 - B4 - | C#5 - - - - - - - E5 - - - - - . ."},
        {"second", "B5 - - - - - A5 - G5 - - - D5 - - - | A5 - - - - - G5 - F#5 - - - C#5 - - - |"
                   "G5 - - - F#5 - E5 - D5 - - - B4 - - - | F#5 - - - - - - - A5 - - - - - - - |"
                   "B5 - - - - - D6 - B5 - - - A5 - G5 - | A5 - - - - - - - F#5 - - - E5 - - - |"
                   "G5 - - - F#5 - - - E5 - - - D5 - - - | E5 - - - - - - - - - - - . . . ."},
    };
    // Two patterns of eight bars each. The last note, E5, starts at step 240 and is held for 12
    // steps; its second echo starts at step 246 and so runs two steps past the end, onto the start
    // of the loop.
    lead.arrangement = "first second";

    Voice arp;
    arp.name = "arpeggio";
    arp.instrument = {Waveform::SQUARE, 0.125, Envelope{0.003, 0.25, 0.0, 0.2}};
    arp.gain = 0.12f;
    arp.pan = -0.35f;
    arp.echoTaps = 1;
    // An odd delay puts the echoes into the gaps: the notes fall on even steps and last one step
    // each, so a note at step 0 is repeated at step 3, where the pattern has a rest.
    arp.echoDelaySteps = 3;
    arp.echoFeedback = 0.3f;
    arp.echoPan = 0.4f;
    arp.patterns = {
        {"D", "D4 . F#4 . A4 . C#5 . D5 . C#5 . A4 . F#4 ."},
        {"Bm", "B3 . D4 . F#4 . A4 . B4 . A4 . F#4 . D4 ."},
        {"G", "G3 . B3 . D4 . F#4 . G4 . F#4 . D4 . B3 ."},
        {"A", "A3 . C#4 . E4 . A4 . C#5 . A4 . E4 . C#4 ."},
        {"Em", "E4 . G4 . B4 . D5 . E5 . D5 . B4 . G4 ."},
        {"A7", "A3 . C#4 . E4 . G4 . A4 . G4 . E4 . C#4 ."},
        {"F#m", "F#3 . A3 . C#4 . E4 . F#4 . E4 . C#4 . A3 ."},
        {"D/F#", "F#3 . A3 . D4 . F#4 . A4 . F#4 . D4 . A3 ."},
    };
    arp.arrangement = "D Bm G A D Bm Em A7 G F#m Em D/F# G F#m Em A7";

    Voice bass;
    bass.name = "bass";
    bass.instrument = {Waveform::TRIANGLE, 0.5, Envelope{0.01, 0.4, 0.6, 0.15}};
    bass.gain = 0.4f;
    bass.patterns = {
        {"D", "D2 - - - - - . . A2 - - - - - . ."},
        {"Bm", "B1 - - - - - . . F#2 - - - - - . ."},
        {"G", "G2 - - - - - . . D3 - - - - - . ."},
        {"A", "A2 - - - - - . . E3 - - - - - . ."},
        {"Em", "E2 - - - - - . . B2 - - - - - . ."},
        {"A7", "A2 - - - - - . . E3 - - - C#3 - . ."},
        {"F#m", "F#2 - - - - - . . C#3 - - - - - . ."},
        {"D/F#", "F#2 - - - - - . . A2 - - - D3 - . ."},
    };
    // The bass must define each chord name that the arpeggio's arrangement uses.
    bass.arrangement = arp.arrangement;

    Voice drums;
    drums.name = "drums";
    drums.drums = true;
    drums.gain = 0.22f;
    drums.patterns = {
        {"brush", "K . . . . . H . . . . . . . H ."},
        {"beat", "K . H . S . H . . . K . S . H ."},
        {"turn", "K . H . S . H . K . S . S . O ."},
    };
    // The fuller beat comes in at bar 9, together with the lead's second half.
    drums.arrangement = "brush*7 turn beat*7 turn";

    // The position in this list is the voice's index, from which the sequencer seeds its drum kit.
    track.voices = {lead, arp, bass, drums};
    return track;
}

} // namespace sfx

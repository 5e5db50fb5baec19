#pragma once

#include "sfx/instrument.h"

#include <map>
#include <string>
#include <vector>

namespace sfx {

// One voice of a track. Its music is written as named patterns of step tokens, separated by
// spaces: a note name ("C5", "F#3") starts a note, "-" holds the note before it (also across
// patterns), "." is a rest, "|" marks a bar line for the reader and must fall on one. A drum voice
// uses the letters of DrumKit instead of notes. The arrangement lists pattern names in playing
// order; "name*4" plays a pattern four times.
struct Voice {
    std::string name;
    Instrument instrument;
    bool drums = false;
    float gain = 0.2f;
    // -1 left .. 1 right.
    float pan = 0.0f;
    // Echo taps, each echoDelaySteps later and echoFeedback quieter than the one before.
    int echoTaps = 0;
    int echoDelaySteps = 3;
    float echoFeedback = 0.35f;
    float echoPan = 0.0f;
    std::map<std::string, std::string> patterns;
    std::string arrangement;
};

// A looping track: every voice must add up to the same number of steps, and that many steps is
// the loop. Patterns are whole bars, and a "|" inside one must fall on a bar line, so a miscounted
// bar is caught when the track is read rather than heard as a stumble.
struct Track {
    std::string name;
    int bpm = 120;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    std::vector<Voice> voices;
};

} // namespace sfx

#pragma once

#include "sfx/envelope.h"
#include "sfx/oscillator.h"

#include <vector>

namespace sfx {

// How one melodic voice sounds: a waveform with an envelope, an optional delayed vibrato (the
// singing wobble of a held chip lead) and an optional glide into the note.
struct Instrument {
    Waveform wave = Waveform::SQUARE;
    double duty = 0.5;
    Envelope envelope;
    double vibratoSemitones = 0.0;
    double vibratoHz = 5.5;
    double vibratoDelay = 0.2;
    // The note starts this many semitones off its pitch and glides onto it in slideTime seconds.
    double slideSemitones = 0.0;
    double slideTime = 0.03;

    // Mono samples of one note of `held` seconds, the release included.
    std::vector<float> render(double frequencyHz, double held) const;
};

} // namespace sfx

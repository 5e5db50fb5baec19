#pragma once

#include <optional>
#include <string_view>

namespace sfx {

// Note names as musicians write them: a letter A-G, an optional '#' or 'b', an octave 0-8
// ("A4" is 440 Hz, "C#5", "Bb2"). Returns the MIDI number, or nothing for anything else.
std::optional<int> noteNumber(std::string_view name);
// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz); fractions bend the pitch.
double midiFrequency(double midiNumber);
// Frequency of a named note, or nothing for a bad name.
std::optional<double> noteFrequency(std::string_view name);

} // namespace sfx

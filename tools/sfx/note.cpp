/*
 * Turns a note name into a MIDI number by strict parsing, then into a frequency; a malformed name
 * yields nothing at either stage.
 */
#include "sfx/note.h"

#include <cmath>

namespace sfx {

std::optional<int> noteNumber(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) {
        return std::nullopt;
    }
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = SEMITONES[letter - 'A'];
    std::size_t pos = 1;
    if (name.size() == 3) {
        if (name[1] == '#') {
            semitone += 1;
        } else if (name[1] == 'b') {
            semitone -= 1;
        } else {
            return std::nullopt;
        }
        pos = 2;
    }
    char octave = name[pos];
    if (octave < '0' || octave > '8') {
        return std::nullopt;
    }
    // "A4" gives 12 * 5 + 9 = 69. A flat may cross the octave: "Cb4" gives 60 - 1 = 59, the same
    // as "B3".
    return 12 * (octave - '0' + 1) + semitone;
}

double midiFrequency(double midiNumber) {
    return 440.0 * std::pow(2.0, (midiNumber - 69.0) / 12.0);
}

std::optional<double> noteFrequency(std::string_view name) {
    std::optional<int> n = noteNumber(name);
    if (!n) {
        return std::nullopt;
    }
    return midiFrequency(*n);
}

} // namespace sfx

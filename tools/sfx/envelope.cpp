/*
 * Gives a note's loudness at one moment: the held curve until the note is let go, then a fade from
 * wherever that curve stood.
 */
#include "sfx/envelope.h"

#include <cmath>

namespace sfx {
namespace {

double heldLevel(const Envelope& e, double t) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < e.attack) {
        return t / e.attack;
    }
    if (e.decay <= 0.0) {
        return e.sustain;
    }
    return e.sustain + (1.0 - e.sustain) * std::exp(-(t - e.attack) / e.decay);
}

} // namespace

double Envelope::level(double t, double held) const {
    if (t < held) {
        return heldLevel(*this, t);
    }
    if (release <= 0.0 || t >= held + release) {
        return 0.0;
    }
    // The linear factor brings the tail to exactly zero at x = 1, where the exponential alone
    // would leave about 0.05.
    double x = (t - held) / release;
    return heldLevel(*this, held) * (1.0 - x) * std::exp(-3.0 * x);
}

} // namespace sfx

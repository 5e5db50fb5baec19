#pragma once

namespace sfx {

// Attack, decay, sustain, release, in seconds (sustain is a level 0..1). The decay and release
// fall exponentially, the way a plucked or struck sound dies away, and the release still reaches
// exactly zero at its end.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    // Level `t` seconds after the note started, for a note held for `held` seconds.
    double level(double t, double held) const;
    // How long the note sounds in all, release included.
    double length(double held) const { return held + release; }
};

} // namespace sfx

#pragma once

#include "painter.h"
#include "palette.h"

#include <string>
#include <vector>

namespace art {

// How eyes are drawn. Every kind turns into crosses on the death sprite.
enum class Eye { DOT, BIG, BEAD, CLOSED, WIDE };

// Helpers for drawing one character on its 24 x 24 body canvas (rows grow downwards; the body
// stands on row 23, the canvas's bottom edge).
class CharacterKit {
public:
    static constexpr int SIZE = 24;

    // blink draws every eye closed (for the friends' idle animation).
    CharacterKit(Painter& painter, bool dead, bool blink = false)
        : p(painter), dead_(dead), blink_(blink) {}

    Mask mask() const { return p.mask(); }
    // A round body: the lower part dark, a lit rim along the top and left.
    void body(const Mask& m, const pal::Ramp& ramp) { p.shadeRound(m, ramp); }
    // A flat part (hat, fin, label): two tones in a band along its lower right.
    void part(const Mask& m, const pal::Ramp& ramp, int depth = 1) { p.shade(m, ramp, depth); }
    void eyes(int lx, int rx, int y, Eye style = Eye::DOT);
    void eye(int x, int y, Eye style = Eye::DOT);
    // A mouth centred on cx: a smile of the given width, or an open "o" when dead.
    void smile(int cx, int y, int width);
    void cheeks(int lx, int rx, int y);
    bool dead() const { return dead_; }

    Painter& p;

private:
    bool dead_;
    bool blink_;
};

} // namespace art

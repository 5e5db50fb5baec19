/*
 * Draws the face parts a design asks for straight onto the painter's canvas, letting the kit's two
 * flags override the request. The same design code thus yields the living, blinking or dead face,
 * depending on how the kit was built. `eyes` goes through `eye`, so both flags reach each eye,
 * while `smile` and `cheeks` look only at `dead_`.
 */
#include "character_kit.h"

namespace art {

void CharacterKit::eye(int x, int y, Eye style) {
    if (dead_) {
        p.pixel(x - 1, y - 1, pal::OUTLINE);
        p.pixel(x + 1, y - 1, pal::OUTLINE);
        p.pixel(x, y, pal::OUTLINE);
        p.pixel(x - 1, y + 1, pal::OUTLINE);
        p.pixel(x + 1, y + 1, pal::OUTLINE);
        return;
    }
    // Tested after the death return, so the crosses win when both flags are set.
    if (blink_) {
        style = Eye::CLOSED;
    }
    switch (style) {
    case Eye::DOT:
        p.pixel(x, y, pal::OUTLINE);
        p.pixel(x, y + 1, pal::OUTLINE);
        break;
    case Eye::BEAD:
        p.pixel(x, y, pal::OUTLINE);
        break;
    case Eye::BIG:
        p.rect(x - 1, y - 1, 3, 3, pal::WHITE);
        p.pixel(x, y, pal::OUTLINE);
        p.pixel(x, y + 1, pal::OUTLINE);
        p.pixel(x - 1, y + 1, pal::WHITE);
        p.hline(x - 1, x + 1, y + 2, pal::OUTLINE);
        break;
    case Eye::WIDE:
        p.rect(x - 1, y - 1, 3, 4, pal::WHITE);
        p.rect(x, y, 1, 2, pal::OUTLINE);
        p.pixel(x - 1, y - 1, pal::CREAM.base);
        break;
    case Eye::CLOSED:
        p.hline(x - 1, x + 1, y + 1, pal::OUTLINE);
        p.pixel(x - 1, y, pal::OUTLINE);
        p.pixel(x + 1, y, pal::OUTLINE);
        break;
    }
}

void CharacterKit::eyes(int lx, int rx, int y, Eye style) {
    eye(lx, y, style);
    eye(rx, y, style);
}

void CharacterKit::smile(int cx, int y, int width) {
    if (dead_) {
        p.rect(cx - 1, y, 2, 2, pal::OUTLINE);
        p.pixel(cx, y + 1, pal::RED.base);
        return;
    }
    // Integer halving keeps the mouth symmetrical about cx: widths 4 and 5 both cover columns cx -
    // 2 to cx + 2, corners one row above the line.
    const int half = width / 2;
    p.hline(cx - half + 1, cx + half - 1, y + 1, pal::OUTLINE);
    p.pixel(cx - half, y, pal::OUTLINE);
    p.pixel(cx + half, y, pal::OUTLINE);
}

void CharacterKit::cheeks(int lx, int rx, int y) {
    if (!dead_) {
        p.pixel(lx, y, pal::PINK.light);
        p.pixel(rx, y, pal::PINK.light);
    }
}

} // namespace art

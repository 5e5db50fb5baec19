// The interface: every touch button (up, down and greyed pictures), the popup window pieces and
// overlay, level buttons with their lock and unlocking animation, the exclamation, the steering
// hint, the transition frame, the solid cover, the loading indicator and the counters' holders.

#include "characters.h"
#include "groups.h"
#include "painter.h"
#include "shapes.h"

#include <cmath>
#include <functional>
#include <string>

namespace art {

namespace {

// Draws the interface sprites from code and registers them in the catalog under names built here.
// addInterface drives it all: it calls beginGroup, then adds the pictures belonging to that group.
// Icons share one signature so that a ButtonStyle can carry them; button() paints the raised plate
// and hands the centre of its top to a callback, which paints icon or label. The picture functions
// make an Image, paint it through a Painter bound to it and return it by value. Animation frames
// depend on the frame number alone, so their phase limits must agree with the loop counts in
// addInterface.
constexpr float TAU = 6.2831853F;

using Icon = std::function<void(Painter&, int cx, int cy, Rgba ink)>;

// ---- icons, drawn in one colour around a centre ------------------------------------------------

void iconCog(Painter& p, int cx, int cy, Rgba ink) {
    // The icon's middle is the pixel (cx, cy), so round shapes are centred on cx + 0.5, the middle
    // of that pixel, to come out symmetrical.
    Mask m = shapes::cog(p.width(), p.height(), cx + 0.5F, cy + 0.5F, 8.0F, 6.0F, 8, 0.0F);
    // A trailing false takes the shape out of the mask instead of adding it, so the button's own
    // face shows through the hub.
    m.circle(cx + 0.5F, cy + 0.5F, 3.0F, false);
    p.fill(m, ink);
}

void iconPlay(Painter& p, int cx, int cy, Rgba ink) {
    // The tip reaches 7 to the right and the base only 4 to the left, which keeps the centre of
    // mass near cx: (-4 + 7 - 4) / 3 = -0.33.
    p.fill(
        p.mask().polygon({{cx - 4.0F, cy - 7.0F}, {cx + 7.0F, cy + 0.5F}, {cx - 4.0F, cy + 8.0F}}),
        ink);
}

void iconLevels(Painter& p, int cx, int cy, Rgba ink) {
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Squares of 4 at a step of 5 leave one-pixel gaps; the grid covers cx - 7 to cx + 6.
            p.rect(cx - 7 + x * 5, cy - 7 + y * 5, 4, 4, ink);
        }
    }
}

void iconCharacter(Painter& p, int cx, int cy, Rgba ink) {
    p.fill(p.mask().circle(cx + 0.5F, cy - 2.5F, 4.5F), ink);
    // The shoulders are the upper half of an ellipse: the part from cy + 8 down is cut off. The 64
    // only has to exceed the canvas, which is 34 pixels for a 32-pixel button.
    p.fill(p.mask().ellipse(cx + 0.5F, cy + 8.0F, 7.0F, 5.0F).rect(0, cy + 8, 64, 64, false), ink);
}

void iconShare(Painter& p, int cx, int cy, Rgba ink) {
    p.fill(p.mask()
               .circle(cx - 5.0F, cy + 0.5F, 2.5F)
               .circle(cx + 5.0F, cy - 5.0F, 2.5F)
               .circle(cx + 5.0F, cy + 6.0F, 2.5F),
           ink);
    // The links end on the centres of the dots, so they join them whatever the dot radius.
    p.fill(p.mask()
               .line(cx - 5.0F, cy + 0.5F, cx + 5.0F, cy - 5.0F, 1.5F)
               .line(cx - 5.0F, cy + 0.5F, cx + 5.0F, cy + 6.0F, 1.5F),
           ink);
}

void iconTrophy(Painter& p, int cx, int cy, Rgba ink) {
    Mask cup = p.mask().ellipse(cx + 0.5F, cy - 4.0F, 6.0F, 5.0F);
    // The ellipse is cut flat above cy - 5 before the straight rim is added at cy - 8. In the
    // other order the cut would take the rim away too.
    cup.rect(0, 0, 64, cy - 5, false);
    cup.rect(cx - 5, cy - 8, 11, 4);
    cup.rect(cx - 1, cy, 3, 5).rect(cx - 4, cy + 5, 9, 2);
    Mask handles = p.mask().circle(cx - 6.0F, cy - 4.0F, 2.5F).circle(cx + 7.0F, cy - 4.0F, 2.5F);
    // The handles are hollowed while still a separate mask. Their holes reach slightly into the
    // cup, so subtracting after the union would bite into it.
    handles.subtract(
        p.mask().circle(cx - 6.0F, cy - 4.0F, 1.2F).circle(cx + 7.0F, cy - 4.0F, 1.2F));
    p.fill(cup.unite(handles), ink);
}

void iconCrown(Painter& p, int cx, int cy, Rgba ink) {
    p.fill(p.mask().polygon({{cx - 7.0F, cy + 5.0F},
                             {cx - 7.0F, cy - 5.0F},
                             {cx - 3.5F, cy - 1.0F},
                             {cx + 0.5F, cy - 7.0F},
                             {cx + 4.5F, cy - 1.0F},
                             {cx + 8.0F, cy - 5.0F},
                             {cx + 8.0F, cy + 5.0F}}),
           ink);
    // The crown's points end above row cy + 5, so a band starting at cy + 6 leaves one clear row
    // between them.
    p.rect(cx - 7, cy + 6, 15, 2, ink);
}

void iconCamera(Painter& p, int cx, int cy, Rgba ink) {
    p.fill(p.mask().roundRect(cx - 8, cy - 5, 11, 10, 2), ink);
    p.fill(p.mask().polygon({{cx + 3.0F, cy - 1.0F},
                             {cx + 8.0F, cy - 5.0F},
                             {cx + 8.0F, cy + 5.0F},
                             {cx + 3.0F, cy + 2.0F}}),
           ink);
}

void iconCross(Painter& p, int cx, int cy, Rgba ink) {
    p.fill(p.mask()
               .line(cx - 5.0F, cy - 5.0F, cx + 6.0F, cy + 6.0F, 3.2F)
               .line(cx + 6.0F, cy - 5.0F, cx - 5.0F, cy + 6.0F, 3.2F),
           ink);
}

void iconCheck(Painter& p, int cx, int cy, Rgba ink) {
    p.fill(p.mask()
               .line(cx - 6.0F, cy + 0.5F, cx - 1.5F, cy + 5.0F, 3.2F)
               .line(cx - 1.5F, cy + 5.0F, cx + 7.0F, cy - 5.0F, 3.2F),
           ink);
}

// The extra flag keeps this from fitting Icon directly; addInterface wraps it in a lambda for each
// state, as it does for iconNote.
void iconSpeaker(Painter& p, int cx, int cy, Rgba ink, bool on) {
    p.fill(p.mask()
               .rect(cx - 8, cy - 3, 4, 7)
               .polygon({{cx - 5.0F, cy - 3.0F},
                         {cx + 1.0F, cy - 8.0F},
                         {cx + 1.0F, cy + 9.0F},
                         {cx - 5.0F, cy + 4.0F}}),
           ink);
    if (on) {
        for (const float r : {4.0F, 7.5F}) {
            // Each wave is a ring 1.2 thick. Clearing everything left of cx + 3 leaves the part in
            // front of the cone, which ends at cx + 1.
            Mask arc = p.mask().circle(cx + 1.0F, cy + 0.5F, r + 1.2F);
            arc.subtract(p.mask().circle(cx + 1.0F, cy + 0.5F, r));
            arc.rect(0, 0, cx + 3, 64, false);
            p.fill(arc, ink);
        }
    } else {
        iconCross(p, cx + 5, cy, ink);
    }
}

void iconNote(Painter& p, int cx, int cy, Rgba ink, bool on) {
    p.fill(p.mask()
               .ellipse(cx - 4.0F, cy + 5.0F, 3.0F, 2.5F)
               .ellipse(cx + 5.0F, cy + 3.0F, 3.0F, 2.5F),
           ink);
    p.rect(cx - 2, cy - 7, 2, 12, ink);
    p.rect(cx + 7, cy - 9, 2, 12, ink);
    p.fill(p.mask().polygon({{cx - 2.0F, cy - 7.0F},
                             {cx + 9.0F, cy - 10.0F},
                             {cx + 9.0F, cy - 6.0F},
                             {cx - 2.0F, cy - 3.0F}}),
           ink);
    if (!on) {
        // The slash has its own red and ignores the ink. In addButton's shadow pass it moves one
        // pixel right and down, along its own diagonal, so it grows a little longer but no
        // thicker.
        p.fill(p.mask().line(cx - 8.0F, cy - 8.0F, cx + 9.0F, cy + 9.0F, 2.4F), pal::RED.base);
    }
}

void iconRecycle(Painter& p, int cx, int cy, Rgba ink) {
    Mask ring = p.mask().circle(cx + 0.5F, cy + 0.5F, 7.5F);
    ring.subtract(p.mask().circle(cx + 0.5F, cy + 0.5F, 4.5F));
    // Gaps at the top and bottom split the ring in two. The upper arrowhead then points left and
    // the lower one right, so both run counter-clockwise.
    ring.rect(cx - 1, cy - 8, 3, 6, false);
    ring.rect(cx - 1, cy + 3, 3, 6, false);
    p.fill(ring, ink);
    p.fill(
        p.mask().polygon({{cx + 2.0F, cy - 10.0F}, {cx + 2.0F, cy - 2.0F}, {cx - 3.0F, cy - 6.0F}}),
        ink);
    p.fill(
        p.mask().polygon({{cx - 1.0F, cy + 11.0F}, {cx - 1.0F, cy + 3.0F}, {cx + 4.0F, cy + 7.0F}}),
        ink);
}

void iconMaker(Painter& p, int cx, int cy, Rgba ink) {
    // The maker's mark: a T on a pogo spring.
    p.rect(cx - 7, cy - 8, 15, 4, ink);
    p.rect(cx - 1, cy - 4, 3, 8, ink);
    // Coils on rows cy + 5, 7 and 9 with clear rows between; the stem stops at cy + 3, which
    // leaves row cy + 4 clear as well.
    for (int k = 0; k < 3; ++k) {
        p.hline(cx - 3, cx + 3, cy + 5 + k * 2, ink);
    }
}

void iconCoin(Painter& p, int cx, int cy, Rgba) {
    // The ink is ignored because a coin brings its own colours. addButton therefore draws two
    // coins one pixel apart, the second nearly covering the first.
    shapes::coin(p, cx + 0.5F, cy + 0.5F, 7.0F, 1.0F);
}

void iconFilm(Painter& p, int cx, int cy, Rgba ink) {
    Mask screen = p.mask().roundRect(cx - 9, cy - 7, 19, 14, 2);
    screen.subtract(
        p.mask().polygon({{cx - 2.0F, cy - 4.0F}, {cx + 4.0F, cy + 0.5F}, {cx - 2.0F, cy + 5.0F}}));
    p.fill(screen, ink);
}

void iconInfinity(Painter& p, int cx, int cy, Rgba ink) {
    for (const float ox : {-4.5F, 5.5F}) {
        // The centres lie 10 apart and the outer radius is 5, so the two rings just touch at cx +
        // 0.5.
        Mask ring = p.mask().circle(cx + ox, cy + 0.5F, 5.0F);
        ring.subtract(p.mask().circle(cx + ox, cy + 0.5F, 2.5F));
        p.fill(ring, ink);
    }
}

void iconExit(Painter& p, int cx, int cy, Rgba ink) {
    Mask door = p.mask().rect(cx - 8, cy - 8, 9, 17);
    // A 5 x 13 hole in a 9 x 17 door leaves a frame 2 pixels thick all round. The arrow then
    // starts inside the hole and crosses the right-hand post.
    door.subtract(p.mask().rect(cx - 6, cy - 6, 5, 13));
    p.fill(door, ink);
    p.fill(p.mask().line(cx - 2.0F, cy + 0.5F, cx + 6.0F, cy + 0.5F, 2.6F), ink);
    p.fill(
        p.mask().polygon({{cx + 4.0F, cy - 4.0F}, {cx + 9.0F, cy + 0.5F}, {cx + 4.0F, cy + 5.0F}}),
        ink);
}

void iconRestart(Painter& p, int cx, int cy, Rgba ink) {
    Mask ring = p.mask().circle(cx + 0.5F, cy + 0.5F, 7.5F);
    ring.subtract(p.mask().circle(cx + 0.5F, cy + 0.5F, 4.5F));
    // One bite out of the upper right makes room for a single arrowhead pointing right, so this
    // arrow runs clockwise, unlike the pair in iconRecycle.
    ring.polygon({{cx + 1.0F, cy - 9.0F}, {cx + 9.0F, cy - 9.0F}, {cx + 9.0F, cy - 1.0F}}, false);
    p.fill(ring, ink);
    p.fill(
        p.mask().polygon({{cx + 2.0F, cy - 10.0F}, {cx + 9.0F, cy - 6.0F}, {cx + 3.0F, cy - 1.0F}}),
        ink);
}

void iconSkip(Painter& p, int cx, int cy, Rgba ink) {
    for (const int ox : {-6, 2}) {
        // Adding 0.0F turns the int sum into a float: a braced list refuses to narrow an int
        // variable to a floating type. The triangles are 7 wide and start 8 apart, leaving a gap
        // of one pixel.
        p.fill(p.mask().polygon({{cx + ox + 0.0F, cy - 6.0F},
                                 {cx + ox + 7.0F, cy + 0.5F},
                                 {cx + ox + 0.0F, cy + 7.0F}}),
               ink);
    }
}

void iconGamepad(Painter& p, int cx, int cy, Rgba ink) {
    Mask pad = p.mask().roundRect(cx - 9, cy - 5, 19, 11, 5);
    // Two bars of 5 x 1 and 1 x 5 cross at (cx - 4, cy - 1) to form the direction pad. Like the
    // two round buttons, they are holes that show the face behind.
    pad.rect(cx - 6, cy - 1, 5, 1, false).rect(cx - 4, cy - 3, 1, 5, false);
    pad.circle(cx + 4.5F, cy - 1.5F, 1.0F, false).circle(cx + 6.5F, cy + 1.5F, 1.0F, false);
    p.fill(pad, ink);
}

void iconLock(Painter& p, int cx, int cy, Rgba ink) {
    Mask shackle = p.mask().circle(cx + 0.5F, cy - 3.0F, 5.0F);
    shackle.subtract(p.mask().circle(cx + 0.5F, cy - 3.0F, 3.0F));
    // Only the arch above cy - 2 is kept. The body starts at cy - 3, so the two overlap by a row
    // and no gap opens between them.
    shackle.rect(0, cy - 2, 64, 64, false);
    p.fill(shackle, ink);
    p.fill(p.mask().roundRect(cx - 6, cy - 3, 13, 10, 2), ink);
}

// ---- buttons
// ---------------------------------------------------------------------------------------

// A raised rounded button. Pressed, it sinks onto its lip and darkens.
Image button(int w, int h, const pal::Ramp& ramp, bool down,
             const std::function<void(Painter&, int, int)>& face) {
    const int lip = 3;
    // One spare pixel on each side leaves room for the outline around a w x h button.
    Image img(w + 2, h + 2);
    Painter p(img);
    // For h = 32 the top covers rows 1 to 29 when up and the base shows as 3 rows below it.
    // Pressed, it moves down 2 to rows 3 to 31, so one row of lip remains.
    const int sink = down ? lip - 1 : 0;
    Mask base = p.mask().roundRect(1, 1 + lip, w, h - lip, 6);
    p.fill(base, ramp.dark);
    Mask top = p.mask().roundRect(1, 1 + sink, w, h - lip, 6);
    // The pressed ramp is the normal one moved a step darker: dark is used twice and shine drops
    // out.
    p.shadeRound(top, down ? pal::Ramp{ramp.dark, ramp.dark, ramp.base, ramp.light} : ramp);
    p.hline(6, w - 5, 2 + sink, down ? ramp.base : ramp.shine);
    // The centre includes the sink, so whatever the callback draws moves with the plate: for a 32
    // x 32 button it is (17, 15) up and (17, 17) down. The callback runs before button() returns,
    // which is why callers can capture their locals by reference.
    face(p, 1 + w / 2, 1 + sink + (h - lip) / 2);
    p.outline();
    return img;
}

struct ButtonStyle {
    std::string name;
    pal::Ramp ramp;
    Icon icon;
};

void addButton(SpriteCatalog& catalog, const ButtonStyle& b, int size) {
    // Each style yields four sprites, for example button_play_up, button_play_grey_up,
    // button_play_down and button_play_grey_down. The grey ones are copies of the finished
    // picture, so shape and size match exactly.
    for (const bool down : {false, true}) {
        const Image img = button(size, size, b.ramp, down, [&](Painter& p, int cx, int cy) {
            // The dark copy, one pixel right and down, must come first so that the white icon lies
            // over it as its shadow.
            b.icon(p, cx + 1, cy + 1, b.ramp.dark);
            b.icon(p, cx, cy, pal::WHITE);
        });
        catalog.add("button_" + b.name + (down ? "_down" : "_up"), img, Pivot::centre());
        catalog.add("button_" + b.name + (down ? "_grey_down" : "_grey_up"), img.greyed(),
                    Pivot::centre());
    }
}

void addTextButton(SpriteCatalog& catalog, const std::string& name, const std::string& label,
                   const pal::Ramp& ramp, const Icon& icon) {
    for (const bool down : {false, true}) {
        const Image img = button(76, 28, ramp, down, [&](Painter& p, int cx, int cy) {
            const PixelFont& f = PixelFont::regular();
            // An Icon made from nullptr is empty and tests false. The test is needed because
            // calling an empty std::function throws. With an icon at cx - 25 the label moves 7 to
            // the right to balance it.
            const int textX = icon ? cx + 7 : cx;
            if (icon) {
                icon(p, cx - 25, cy, pal::WHITE);
            }
            p.textCentred(f, label, textX + 1, cy - 3, ramp.dark);
            p.textCentred(f, label, textX, cy - 4, pal::WHITE);
        });
        catalog.add("button_" + name + (down ? "_down" : "_up"), img, Pivot::centre());
        catalog.add("button_" + name + (down ? "_grey_down" : "_grey_up"), img.greyed(),
                    Pivot::centre());
    }
}

// ---- popup window -----------------------------------------------------------------------------

// The popup frame is drawn in 12 x 12 pieces centred on the window's edges: six pixels of border
// outside the centre and six of inner fill.
constexpr int PIECE = 12;
// Shared by the centre piece and the inner part of the border pieces, so that no seam shows where
// they meet.
constexpr Rgba PANEL = Rgba::hex(0x283474);

// Distance-based frame for one corner or edge piece. `dx`, `dy` are -1/0/1: the side(s) of the
// window the piece lies on. The frame line runs on the window's edge, at the piece's centre.
Image popupPiece(int dx, int dy) {
    Image img(PIECE, PIECE);
    Painter p(img);
    for (int y = 0; y < PIECE; ++y) {
        for (int x = 0; x < PIECE; ++x) {
            // Distance outward from the window edge (negative inside), using the rounded corner.
            const float ox = dx == 0 ? -10.0F : (x + 0.5F - 6.0F) * dx;
            // Multiplying by the side makes positive mean outward on either side: for dy = -1 the
            // top row gives (0.5 - 6) * -1 = 5.5. An axis without an edge gets -10, deep inside,
            // so the other axis decides the distance.
            const float oy = dy == 0 ? -10.0F : (y + 0.5F - 6.0F) * dy;
            float d = 0;
            const float r = 4.0F;
            if (dx != 0 && dy != 0 && ox > -r && oy > -r) {
                // The corner is an arc of radius 4 centred 4 pixels in from both edges. At ox = oy
                // = 0.5 the distance is 4.5 * 1.414 - 4 = 2.36, so that pixel is outline where a
                // straight edge would have border. At ox = -4 the formula gives oy, the same as
                // the straight rule, so arc and sides join without a step.
                d = std::sqrt((ox + r) * (ox + r) + (oy + r) * (oy + r)) - r;
            } else {
                d = std::max(ox, oy);
            }
            Rgba c = TRANSPARENT;
            // Across a straight edge the distances run from 5.5 to -5.5 in steps of 1. From the
            // outside in, that makes 3 clear pixels, 1 of outline, 3 of border, 1 dark line and 4
            // of panel, 12 in all. Moving a limit changes these widths in all pieces alike.
            if (d < -2.0F) {
                c = PANEL;
            } else if (d < -1.0F) {
                c = pal::NAVY.dark;
            } else if (d < 2.0F) {
                // The border: lit along the top and the sides, shaded along the bottom.
                const bool bottom = dy > 0 && (dx == 0 || oy >= ox);
                // In a bottom corner the diagonal oy = ox divides the light: the part running up
                // the side stays lit and the part along the bottom is shaded, matching the edge
                // pieces on either side.
                c = bottom ? pal::LILAC.dark : pal::LILAC.light;
                if (d < 0.0F) {
                    c = bottom ? pal::LILAC.base : pal::WHITE;
                }
            } else if (d < 3.0F) {
                c = pal::OUTLINE;
            }
            p.pixel(x, y, c);
        }
    }
    return img;
}

// ---- level buttons
// --------------------------------------------------------------------------------

Image levelButton(const pal::Ramp& ramp, bool down, bool selected) {
    return button(52, 52, ramp, down, [&](Painter& p, int cx, int cy) {
        Mask plate = p.mask().roundRect(cx - 18, cy - 17, 37, 24, 4);
        p.fill(plate, ramp.dark);
        p.edge(plate, pal::OUTLINE);
        // Being selected adds only the glints here. The gold look comes from the ramp, so the
        // caller has to pass both together.
        if (selected) {
            shapes::sparkle(p, cx - 20, cy - 20, 2, pal::WHITE);
            shapes::sparkle(p, cx + 19, cy + 12, 1, pal::WHITE);
        }
        // Room under the plate for the coin count.
        p.hline(cx - 14, cx + 14, cy + 12, ramp.light);
    });
}

Image padlock(float shackleLift, float tilt, float fade) {
    // The canvas is much larger than the closed lock, whose body fills rows 18 to 33, to give the
    // shackle room to rise 9 pixels. It has the same size for all frames, so the lock stays in
    // place from one to the next.
    const int w = 32;
    const int h = 40;
    Image img(w, h);
    Painter p(img);
    const float cx = w / 2.0F;
    const float bodyTop = 18.0F;
    Mask shackle = p.mask().circle(cx, bodyTop - shackleLift, 7.0F);
    shackle.subtract(p.mask().circle(cx, bodyTop - shackleLift, 4.0F));
    shackle.rect(0, static_cast<int>(bodyTop - shackleLift), w, h, false);
    // The left leg grows with the lift and always ends inside the body. For a lift of 1.5 it
    // starts at row 16 and is 1 + 3 = 4 tall, reaching row 19, while the body begins at 18.
    shackle.rect(static_cast<int>(cx) - 7, static_cast<int>(bodyTop - shackleLift), 3,
                 static_cast<int>(shackleLift) + 3);
    // The right leg exists only while the lock is shut. Once the lift reaches 1 it is gone and the
    // shackle stands open on that side.
    if (shackleLift < 1.0F) {
        shackle.rect(static_cast<int>(cx) + 4, static_cast<int>(bodyTop), 3, 3);
    }
    p.shade(shackle, pal::GREY, 1);
    // Painted after the shackle, so the body hides the ends of the legs; the keyhole goes on top
    // of both.
    Mask body = p.mask().roundRect(static_cast<int>(cx) - 10, static_cast<int>(bodyTop), 20, 16, 3);
    p.shadeRound(body, pal::GOLD);
    p.fill(p.mask()
               .circle(cx, bodyTop + 6.0F, 2.2F)
               .rect(static_cast<int>(cx) - 1, static_cast<int>(bodyTop) + 6, 2, 5),
           pal::OUTLINE);
    p.outline();
    // The outline is already in the picture and turns with it, about the middle of the body at row
    // 26. Without a tilt the nearest-neighbour rotation is skipped and the pixels stay as drawn.
    Image out = tilt != 0.0F ? img.rotated(tilt, cx, bodyTop + 8.0F) : img;
    return fade < 1.0F ? out.faded(fade) : out;
}

// The lock opening: a wait, shakes, the shackle springs up, the lock drops away and fades, and
// sparkles are left (the last frame, kept on screen, is empty but for two fading glints).
Image unlockFrame(int f) {
    if (f < 8) {
        // A step of 1.6 radians is close to a quarter turn, so the tilt goes roughly 0, 0.18, 0,
        // -0.18 and round again: the lock rocks to one side, rights itself and rocks to the other.
        return padlock(0.0F, std::sin(f * 1.6F) * 0.18F, 1.0F);
    }
    if (f < 14) {
        // The lift runs from 1.5 at frame 8 to 9 at frame 13, the value the falling phase carries
        // on with.
        return padlock((f - 7) * 1.5F, 0.0F, 1.0F);
    }
    // The opacity reaches 0 at frame 28. The max holds it there, as the later frames would
    // otherwise give a negative value.
    Image img = padlock(9.0F, (f - 14) * 0.05F, std::max(0.0F, 1.0F - (f - 14) / 14.0F));
    if (f >= 14) {
        Image shifted(img.width(), img.height());
        // The lock falls a pixel per frame and stops at 10. By then the body reaches past row 39,
        // and draw drops what lies below the canvas.
        shifted.draw(img, 0, std::min((f - 14) * 1, 10));
        img = shifted;
    }
    Painter p(img);
    const int sparkles = f < 30 ? 4 : 2;
    for (int k = 0; k < sparkles; ++k) {
        const float a = k * TAU / 4.0F + f * 0.15F;
        // The glints circle the middle of the canvas in a widening ring, from 6 pixels out at
        // frame 14 to 19.2 at frame 36. They start a quarter turn apart; from frame 30 only the
        // first two remain.
        const float d = 6.0F + (f - 14) * 0.6F;
        const int r = f < 24 ? 2 : 1;
        if (f < 37) {
            shapes::sparkle(p, static_cast<int>(16 + std::cos(a) * d),
                            static_cast<int>(20 + std::sin(a) * d), r,
                            k % 2 == 0 ? pal::YELLOW.light : pal::WHITE);
        }
    }
    // 37 is the last index of the loop in addInterface. If that count changes, this test and the
    // one that stops the sparkles have to change with it.
    if (f == 37) {
        p.pixel(9, 13, pal::YELLOW.light.withAlpha(140));
        p.pixel(23, 27, pal::WHITE.withAlpha(140));
    }
    return img;
}

Image skull() {
    Image img(14, 14);
    Painter p(img);
    Mask head = p.mask().circle(7.0F, 6.0F, 5.5F).rect(4, 9, 7, 4);
    p.shadeRound(head, pal::CREAM);
    p.rect(4, 5, 2, 3, pal::OUTLINE);
    p.rect(8, 5, 2, 3, pal::OUTLINE);
    p.pixel(6, 9, pal::OUTLINE);
    p.vline(5, 11, 12, pal::OUTLINE);
    p.vline(8, 11, 12, pal::OUTLINE);
    p.outline();
    return img;
}

Image exclamation() {
    Image img(18, 24);
    Painter p(img);
    // Bubble and tail form a single mask, so the shading runs over both with no seam between them.
    Mask bubble = p.mask().roundRect(1, 1, 16, 18, 6).polygon({{5, 17}, {10, 17}, {4, 23}});
    p.shadeRound(bubble, pal::RED);
    p.rect(7, 4, 4, 8, pal::WHITE);
    p.rect(7, 13, 4, 3, pal::WHITE);
    p.outline();
    return img;
}

// ---- steering hint
// -----------------------------------------------------------------------------------

// The rider of the hint: lox on the stick, turned about the tip of the stick.
Image miniRider(float tilt) {
    const Image rider = riderFigure(characterDesigns()[0]);
    // rotated() keeps the size of its source, so the rider is first centred on a wider canvas; on
    // its own narrow picture the leaning head would be cut off.
    Image img(64, rider.height());
    img.draw(rider, (img.width() - rider.width()) / 2, 0);
    return img.rotated(tilt, img.width() / 2.0F, static_cast<float>(img.height()));
}

Image finger(float press) {
    // The height leaves exactly one row for the press: pressed, the hand ends at 8 + 1 + 11 = 20.
    Image img(14, 20);
    Painter p(img);
    Mask hand = p.mask()
                    .roundRect(4, static_cast<int>(press), 5, 12, 2)
                    .roundRect(2, 8 + static_cast<int>(press), 11, 11, 4);
    p.shade(hand, pal::CREAM, 1);
    p.hline(4, 11, 12 + static_cast<int>(press), pal::CREAM.dark);
    p.outline();
    return img;
}

// Frame f of the hint: the finger slides right (0-13), left (14-22), back to the middle (23-31),
// lifts off (32-36) and comes back (37-41); the rider leans with it.
Image hintFrame(int f) {
    const int w = 120;
    const int h = 88;
    Image img(w, h);
    Painter p(img);
    float offset = 0.0F;
    float alpha = 1.0F;
    if (f <= 13) {
        offset = f / 13.0F;
    } else if (f <= 22) {
        // Each phase starts where the one before ended: the offset is 1 at frame 13, -1 at 22 and
        // 0 at 31. The opacity then falls to 0 at frame 36 and is back at 1 at 41, so the last
        // frame matches frame 0 and the loop has no jump.
        offset = 1.0F - (f - 13) / 9.0F * 2.0F;
    } else if (f <= 31) {
        offset = -1.0F + (f - 22) / 9.0F;
    } else if (f <= 36) {
        alpha = 1.0F - (f - 31) / 5.0F;
    } else {
        alpha = (f - 36) / 5.0F;
    }
    // The track the finger slides along, with arrow heads.
    const int trackY = h - 12;
    p.hline(20, w - 21, trackY, pal::LILAC.light.withAlpha(160));
    p.fill(p.mask().polygon({{14, trackY + 0.5F}, {20, trackY - 4.5F}, {20, trackY + 5.5F}}),
           pal::LILAC.light);
    p.fill(
        p.mask().polygon(
            {{w - 14.0F, trackY + 0.5F}, {w - 20.0F, trackY - 4.5F}, {w - 20.0F, trackY + 5.5F}}),
        pal::LILAC.light);
    // Dragging right tilts the rider clockwise, which aims the launch to the right.
    const Image rider = miniRider(-offset * 0.5F);
    img.draw(rider, (w - rider.width()) / 2, 0);
    // The finger sits one pixel lower only at full opacity, so it rises as soon as it begins to
    // fade.
    const Image hand = finger(alpha < 1.0F ? 0.0F : 1.0F);
    // The offset moves the hand 38 pixels either way, which puts the fingertip at about x = 21 to
    // 97, within the track drawn from 20 to 99. The bottom two rows of the hand fall below the
    // picture and are dropped.
    img.drawFaded(hand, static_cast<int>(w / 2.0F - 7 + offset * 38.0F), trackY - 6, alpha);
    return img;
}

// ---- transitions
// -----------------------------------------------------------------------------------------

// The frame that shrinks and zooms away when a scene is revealed: a dark border round a window
// a little larger than the view, trimmed with a row of lights.
Image transitionFrame() {
    const int w = 400;
    const int h = 840;
    Image img(w, h, pal::SKY_1);
    Painter p(img);
    const int hw = 168;
    const int hh = 324;
    Mask hole = p.mask().roundRect(w / 2 - hw, h / 2 - hh, hw * 2, hh * 2, 28);
    Mask ring = p.mask().roundRect(w / 2 - hw - 6, h / 2 - hh - 6, hw * 2 + 12, hh * 2 + 12, 32);
    // Taking out the hole leaves a band 6 pixels wide, whose outer corners have the larger radius
    // so that it follows the curve of the hole.
    ring.subtract(hole);
    p.fill(ring, pal::NAVY.base);
    p.edge(ring, pal::OUTLINE);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (hole.test(x, y)) {
                // The hole is made with set, which replaces the pixel. Blending a transparent
                // colour over it would leave the background as it was.
                img.set(x, y, TRANSPARENT);
            } else if (!ring.test(x, y) && Painter::bayer(x, y, 2)) {
                img.set(x, y, pal::SKY_2);
            }
        }
    }
    // Bulbs along the straight sides of the trim.
    int k = 0;
    // Starting and stopping 28 short of the corners, the radius of the hole, keeps the bulbs on
    // the straight runs. Here x goes from 60 to 332, 18 places, and k carries on into the vertical
    // sides. Opposite bulbs share one k and so one colour.
    for (int x = w / 2 - hw + 28; x <= w / 2 + hw - 28; x += 16, ++k) {
        for (const int y : {h / 2 - hh - 4, h / 2 + hh + 2}) {
            p.rect(x, y, 2, 2, k % 2 == 0 ? pal::WINDOW : pal::NEON_PINK);
        }
    }
    for (int y = h / 2 - hh + 28; y <= h / 2 + hh - 28; y += 16, ++k) {
        for (const int x : {w / 2 - hw - 4, w / 2 + hw + 2}) {
            p.rect(x, y, 2, 2, k % 2 == 0 ? pal::WINDOW : pal::NEON_PINK);
        }
    }
    return img;
}

Image loadingFrame(int f) {
    Image img(24, 24);
    Painter p(img);
    // The two loading frames differ only in this last argument; the round hub hole is the same in
    // both.
    Mask cog = shapes::cog(24, 24, 12.0F, 12.0F, 10.0F, 7.5F, 8, f * 0.5F);
    cog.circle(12.0F, 12.0F, 3.5F, false);
    p.shade(cog, pal::LILAC, 1);
    p.outline();
    return img;
}

Image hudPanel() {
    Image img(64, 20);
    Painter p(img);
    Mask panel = p.mask().roundRect(1, 1, 62, 18, 6);
    // Not fully opaque, so a little of the scene shows through behind the counter.
    p.fill(panel, pal::NAVY.dark.withAlpha(200));
    p.edge(panel, pal::NAVY.light);
    return img;
}

} // namespace

void addInterface(SpriteCatalog& catalog) {
    catalog.beginGroup("buttons");
    // Several names share one picture function, such as close and no, or play and resume, yet each
    // becomes a set of sprites of its own. The name is part of the sprite's key, so changing it
    // here changes what the catalog holds.
    const std::vector<ButtonStyle> buttons = {
        {"cog", pal::GREY, iconCog},
        {"play", pal::GREEN, iconPlay},
        {"levels", pal::BLUE, iconLevels},
        {"character", pal::ORANGE, iconCharacter},
        {"share", pal::TEAL, iconShare},
        {"achievements", pal::GOLD, iconTrophy},
        {"highscore", pal::PURPLE, iconCrown},
        {"video_recording", pal::RED, iconCamera},
        {"video_edit", pal::RED, iconFilm},
        {"close", pal::RED, iconCross},
        {"yes", pal::GREEN, iconCheck},
        {"no", pal::RED, iconCross},
        {"sound_on", pal::BLUE,
         [](Painter& p, int x, int y, Rgba c) { iconSpeaker(p, x, y, c, true); }},
        {"sound_off", pal::GREY,
         [](Painter& p, int x, int y, Rgba c) { iconSpeaker(p, x, y, c, false); }},
        {"music_on", pal::BLUE,
         [](Painter& p, int x, int y, Rgba c) { iconNote(p, x, y, c, true); }},
        {"music_off", pal::GREY,
         [](Painter& p, int x, int y, Rgba c) { iconNote(p, x, y, c, false); }},
        {"recycle", pal::ORANGE, iconRecycle},
        {"tarnwick", pal::PINK, iconMaker},
        {"pay", pal::GOLD, iconCoin},
        {"watch", pal::BLUE, iconFilm},
        {"endless", pal::PURPLE, iconInfinity},
        {"exit", pal::RED, iconExit},
        {"restart", pal::ORANGE, iconRestart},
        {"resume", pal::GREEN, iconPlay},
        {"skip", pal::GREY, iconSkip},
        {"sign_in", pal::GREEN, iconGamepad},
        {"game_services", pal::TEAL, iconGamepad},
    };
    for (const ButtonStyle& b : buttons) {
        // Icon sizes are fixed in pixels. Another button size would move the icon's centre but not
        // scale the icon.
        addButton(catalog, b, 32);
    }
    addTextButton(catalog, "select", "SELECT", pal::GREEN, nullptr);
    addTextButton(catalog, "unlock", "UNLOCK", pal::GOLD, iconLock);
    {
        // Laid over the watch button when no video can be shown.
        Image cover(34, 34);
        // The canvas is 32 + 2, the same as a 32-pixel button's, and both have a centre pivot, so
        // the cover lines up with the button beneath.
        Painter p(cover);
        p.fill(p.mask().roundRect(1, 1, 32, 32, 6), pal::BLACK.withAlpha(150));
        Mask no = p.mask().circle(17.0F, 16.0F, 9.0F);
        no.subtract(p.mask().circle(17.0F, 16.0F, 6.5F));
        // The slash joins after the ring has been hollowed; added earlier, its middle would be cut
        // out with the hole.
        no.unite(p.mask().line(11, 10, 23, 22, 2.5F));
        p.fill(no, pal::RED.light);
        catalog.add("watch_greyed_out", cover, Pivot::centre());
    }

    catalog.beginGroup("popups");
    const Pivot c = Pivot::centre();
    catalog.add("popup_center", Image(PIECE, PIECE, PANEL), c);
    // The shading in popupPiece depends on top and bottom but not on left and right, so a left
    // piece mirrored is exactly the matching right piece.
    catalog.add("popup_top_left_corner", popupPiece(-1, -1), c);
    catalog.add("popup_bottom_left_corner", popupPiece(-1, 1), c);
    catalog.add("popup_top_middle", popupPiece(0, -1), c);
    catalog.add("popup_bottom_middle", popupPiece(0, 1), c);
    catalog.add("popup_left_middle", popupPiece(-1, 0), c);
    // White, so that the game's tint (black, 65 %) decides its colour.
    catalog.add("popup_overlay", Image(PIECE, PIECE, pal::WHITE), c);

    catalog.beginGroup("level_select");
    for (const bool down : {false, true}) {
        const std::string state = down ? "_down" : "_up";
        catalog.add("level_button" + state, levelButton(pal::STEEL, down, false), c);
        catalog.add("level_button_selected" + state, levelButton(pal::GOLD, down, true), c);
        catalog.add("level_button_extreme" + state, levelButton(pal::RED, down, false), c);
    }
    catalog.add("level_extreme_marker", skull(), c);
    // The same picture as frame 0 of the unlocking, where the tilt is sin(0) = 0, so going from
    // the still lock to the animation shows no jump.
    catalog.add("level_lock", padlock(0.0F, 0.0F, 1.0F), c);
    std::vector<Image> unlock;
    for (int f = 0; f < 38; ++f) {
        unlock.push_back(unlockFrame(f));
    }
    catalog.addList("level_unlock", unlock, c);
    catalog.add("exclamation", exclamation(), Pivot::bottomCentre());
    catalog.add("hud_panel", hudPanel(), c);
    {
        Image coinIcon(18, 18);
        Painter p(coinIcon);
        shapes::coin(p, 9.0F, 9.0F, 7.0F, 1.0F);
        p.outline();
        catalog.add("hud_coin", coinIcon, c);
        Image heart(18, 18);
        Painter h(heart);
        h.shadeRound(shapes::heart(18, 18, 9.0F, 9.5F, 7.0F, 1.0F), pal::RED);
        h.pixel(6, 6, pal::RED.shine);
        h.outline();
        catalog.add("hud_life", heart, c);
    }

    catalog.beginGroup("hint_and_transitions");
    std::vector<Image> hint;
    // 42 frames end on the one where the finger is fully back. Frame 42 would give an opacity of
    // 1.2, so hintFrame has to be extended before this count is raised.
    for (int f = 0; f < 42; ++f) {
        hint.push_back(hintFrame(f));
    }
    catalog.addList("tutorial_hint", hint, Pivot::bottomCentre());
    catalog.add("transition_frame", transitionFrame(), c);
    // The same colour the transition frame is filled with before its dither is laid on.
    catalog.add("solid_cover", Image(16, 16, pal::SKY_1), c);
    catalog.addList("loading", {loadingFrame(0), loadingFrame(1)}, c);
}

} // namespace art

// What stands or flies on the platforms: the stompable walker, the deadly dog, crates, the spring
// lifter, the flying enemy, the end platforms, the fan and the machines built into the walls, and
// the danger sign. Walkers, dogs and flying enemies face left, as the game expects before it
// mirrors them.

#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

#include <cmath>
#include <string>

namespace art {

namespace {

constexpr float PI = 3.14159265F;
constexpr float TAU = 6.2831853F;

using P = std::vector<std::pair<float, float>>;

// Pads a picture by one pixel on each side and outlines it.
Image outlined(const Image& img) {
    // Callers must count this border in their pivots: a walker drawn on 26 by 38 comes out as 28
    // by 40, with its drawing moved one pixel right and down.
    Image out(img.width() + 2, img.height() + 2);
    out.draw(img, 1, 1);
    Painter(out).outline();
    return out;
}

// ---- walker ------------------------------------------------------------------------------------

struct WalkerPose {
    // Used through sines and cosines of whole turns, so 0 and 1 give the same picture and a loop
    // should stop one step short of 1.
    float phase = 0;  // walk cycle 0..1
    float crouch = 0; // 0 standing, 1 squashed flat
    // Moves the eye to the middle and spreads the legs evenly. When falling is set as well, the
    // falling legs win.
    bool front = false;
    bool falling = false;
    // Any value from 0 up also swaps the eye for a zigzag; the number itself sets how far the
    // stars have turned.
    int dizzy = -1; // frame of the dizzy stars, -1 for none
};

// Draws the leg as two strokes that meet at a knee, placed halfway between hip and foot and pushed
// 4 pixels sideways: to the right when kneeBack is true, to the left otherwise. The foot is a
// plate 6 wide and 3 high whose middle row is footY, so it reaches one row below the point that is
// passed in.
void leg(Painter& p, float hipX, float hipY, float footX, float footY, bool kneeBack,
         const pal::Ramp& ramp) {
    const float midX = (hipX + footX) / 2.0F + (kneeBack ? 4.0F : -4.0F);
    const float midY = (hipY + footY) / 2.0F;
    Mask m = p.mask().line(hipX, hipY, midX, midY, 2.6F).line(midX, midY, footX, footY, 2.2F);
    p.shade(m, ramp, 1);
    Mask foot =
        p.mask().roundRect(static_cast<int>(footX) - 3, static_cast<int>(footY) - 1, 6, 3, 1);
    p.shade(foot, pal::DARK, 1);
}

// A chicken-legged walking machine: a round hazard-orange cab with one big eye, on two long legs.
// It is tall, 35 units to the top of its cab, and squashes to half that when stomped.
Image walkerFrame(const WalkerPose& pose) {
    const int w = 26;
    const int h = 38;
    // The foot plate reaches one row below this, so ground 36 puts its lowest row on 37, the last
    // row of the picture.
    const float ground = h - 2.0F;
    Image img(w, h);
    Painter p(img);
    const float cx = w / 2.0F;
    // Crouching lowers the hips from row 20 to 34 while the cab flattens from a half height of 8
    // to 5.2 and widens from 10 to 12. The cab's centre is derived from the hips so that its lower
    // edge stays 3 pixels below them at any crouch, which keeps the tops of the legs hidden inside
    // the cab.
    const float hipY = 20.0F + pose.crouch * 14.0F;
    const float bodyRy = 8.0F * (1.0F - pose.crouch * 0.35F);
    const float bodyRx = 10.0F + pose.crouch * 2.0F;
    const float bodyY = hipY - bodyRy + 3.0F;
    const float bob =
        pose.falling || pose.front ? 0.0F : std::fabs(std::sin(pose.phase * TAU)) * -1.0F;

    if (pose.falling) {
        leg(p, cx - 3, hipY, cx - 7, ground - 1, false, pal::GREY);
        leg(p, cx + 3, hipY, cx + 7, ground - 1, true, pal::GREY);
    } else if (pose.front) {
        leg(p, cx - 4, hipY, cx - 6, ground, false, pal::GREY);
        leg(p, cx + 4, hipY, cx + 6, ground, true, pal::GREY);
    } else {
        // The two legs run half a cycle apart, and the dark one is painted first so that it reads
        // as the far leg. A foot is raised while its cosine is positive and stays on the ground
        // for the other half: at phase 0 the first foot is 3 pixels up and the second is planted.
        // Full crouch brings both stride and lift to zero, so a squashed walker keeps its feet
        // still.
        for (int side = 0; side < 2; ++side) {
            const float a = (pose.phase + side * 0.5F) * TAU;
            const float stride = 5.0F * (1.0F - pose.crouch);
            const float footX = cx + std::sin(a) * stride + (side == 0 ? -1.0F : 1.0F);
            const float lift = std::max(0.0F, std::cos(a)) * 3.0F * (1.0F - pose.crouch);
            leg(p, cx + (side == 0 ? -2.0F : 2.0F), hipY + bob, footX, ground - lift, true,
                side == 0 ? pal::DARK : pal::GREY);
        }
    }
    // Cab.
    Mask cab = p.mask().ellipse(cx, bodyY + bob, bodyRx, bodyRy);
    Mask antenna = p.mask().line(cx + 4, bodyY - bodyRy + 2, cx + 6, bodyY - bodyRy - 3, 1.2F);
    // The antenna is painted before the cab, although the cab's mask already exists, so the cab
    // covers its root.
    p.fill(antenna, pal::GREY.base);
    p.fill(p.mask().circle(cx + 6, bodyY - bodyRy - 3.5F, 1.3F), pal::RED.light);
    p.shadeRound(cab, pal::ORANGE);
    // Hazard stripe along the bottom of the cab.
    for (int x = 0; x < w; ++x) {
        const int y = static_cast<int>(bodyY + bob + bodyRy * 0.55F);
        // Testing against the cab's mask cuts the stripe off at the curved sides. Halving x first
        // makes dashes two pixels long with gaps of two.
        if (cab.test(x, y) && (x / 2) % 2 == 0) {
            p.pixel(x, y, pal::OUTLINE);
        }
    }
    // The eye: a visor with a white eye and a grumpy lid.
    const float eyeX = pose.front ? cx : cx - 4.0F;
    const float eyeY = bodyY + bob - bodyRy * 0.15F;
    Mask visor = p.mask().ellipse(eyeX, eyeY, 4.5F, 3.5F * (1.0F - pose.crouch * 0.4F));
    p.fill(visor, pal::BLACK);
    if (pose.dizzy >= 0) {
        p.pixel(static_cast<int>(eyeX) - 2, static_cast<int>(eyeY), pal::WHITE);
        p.pixel(static_cast<int>(eyeX) - 1, static_cast<int>(eyeY) - 1, pal::WHITE);
        p.pixel(static_cast<int>(eyeX), static_cast<int>(eyeY), pal::WHITE);
        p.pixel(static_cast<int>(eyeX) + 1, static_cast<int>(eyeY) - 1, pal::WHITE);
    } else {
        // Walking, the eye looks one pixel to the left, the way the machine faces. Falling, it is
        // centred and the lid is left out, which gives a wide stare.
        const float pupil = pose.falling ? 0.0F : -1.0F;
        p.fill(p.mask().circle(eyeX + pupil, eyeY, 2.0F), pal::WHITE);
        p.rect(static_cast<int>(eyeX + pupil) - 1, static_cast<int>(eyeY), 2, 2, pal::RED.base);
        if (!pose.falling) {
            p.hline(static_cast<int>(eyeX) - 4, static_cast<int>(eyeX) + 3,
                    static_cast<int>(eyeY) - 3, pal::ORANGE.dark);
            p.hline(static_cast<int>(eyeX) - 3, static_cast<int>(eyeX) + 2,
                    static_cast<int>(eyeY) - 2, pal::BLACK);
        }
    }
    Image out = outlined(img);
    if (pose.dizzy >= 0) {
        // Stars circling over the squashed cab.
        Painter q(out);
        // The stars go on after the outlining, so they get no dark rim of their own. They sit a
        // third of a turn apart on a flat ellipse, 9 pixels to the sides and 2.5 up and down, and
        // move half a radian per frame, about twelve and a half frames for a full circle. The
        // added 1 in x makes up for the border.
        for (int k = 0; k < 3; ++k) {
            const float a = pose.dizzy * 0.5F + k * TAU / 3.0F;
            const int sx = static_cast<int>(cx + 1 + std::cos(a) * 9.0F);
            const int sy = static_cast<int>(bodyY - bodyRy - 3 + std::sin(a) * 2.5F);
            shapes::sparkle(q, sx, sy, 1, pal::YELLOW.light);
        }
    }
    return out;
}

// ---- dog ---------------------------------------------------------------------------------------

// A spiked robot hound: deadly whichever way it is touched.
Image dogFrame(float phase, bool front, bool falling) {
    const int w = 36;
    const int h = 22;
    const float ground = h - 1.0F;
    Image img(w, h);
    Painter p(img);
    // The front view is complete in itself and returns early; phase and falling have no effect on
    // it.
    if (front) {
        Mask legs = p.mask().rect(12, 13, 3, 8).rect(21, 13, 3, 8);
        p.shade(legs, pal::GREY, 1);
        Mask head = p.mask().ellipse(18.0F, 11.0F, 8.0F, 7.0F);
        // These spikes are painted before the head, so the head covers their bases and just the
        // tips stick out.
        Mask spikes = p.mask();
        for (int k = -2; k <= 2; ++k) {
            const float x = 18.0F + k * 3.5F;
            spikes.polygon({{x - 1.8F, 6}, {x + 1.8F, 6}, {x, 0.5F}});
        }
        p.shade(spikes, pal::GREY, 1);
        p.shadeRound(head, pal::RED);
        p.rect(13, 9, 3, 2, pal::YELLOW.light);
        p.rect(20, 9, 3, 2, pal::YELLOW.light);
        for (int x = 14; x <= 22; x += 2) {
            p.pixel(x, 15, pal::WHITE);
        }
        p.hline(14, 22, 14, pal::BLACK);
        return outlined(img);
    }
    // Legs: two pairs galloping.
    const float hips[] = {10.0F, 13.0F, 24.0F, 27.0F};
    // Legs 0 and 1 are the front pair, since the dog faces left, and 2 and 3 the rear pair. The
    // remainder sets the two legs of a pair half a cycle apart, and the whole-number division
    // delays the rear pair by a quarter: leg 3 runs 0.75 of a cycle ahead of phase. Even legs are
    // red and odd ones grey, so the two sides can be told apart.
    for (int k = 0; k < 4; ++k) {
        const float a = (phase + (k % 2) * 0.5F + (k / 2) * 0.25F) * TAU;
        float fx = hips[k] + std::sin(a) * 3.5F;
        float fy = ground - std::max(0.0F, std::cos(a)) * 2.5F;
        // In a fall the gallop is replaced by legs spread 3 pixels outwards, the front pair to the
        // left and the rear pair to the right.
        if (falling) {
            fx = hips[k] + (k < 2 ? -3.0F : 3.0F);
            fy = ground;
        }
        Mask m = p.mask().line(hips[k], 12.0F, fx, fy - 1.0F, 2.4F);
        p.shade(m, k % 2 == 0 ? pal::RED : pal::GREY, 1);
        p.hline(static_cast<int>(fx) - 1, static_cast<int>(fx) + 1, static_cast<int>(fy),
                pal::GREY.dark);
    }
    // The body bobs twice per gallop cycle. Two whole waves fit in one cycle, so the loop still
    // closes.
    const float bob = falling ? 0.0F : std::sin(phase * TAU * 2) * 0.8F;
    Mask tail = p.mask().line(30.0F, 9.0F + bob, 34.0F, 3.0F + bob, 1.8F);
    p.shade(tail, pal::GREY, 1);
    p.fill(p.mask().circle(34.0F, 2.5F + bob, 1.4F), pal::YELLOW.light);
    // Tail and back spikes come before the body, which then hides their lower ends. The tips lean
    // 0.8 pixel towards the tail.
    Mask spikes = p.mask();
    for (int k = 0; k < 5; ++k) {
        const float x = 13.0F + k * 3.6F;
        spikes.polygon({{x - 1.8F, 7.0F + bob}, {x + 1.8F, 7.0F + bob}, {x + 0.8F, 1.5F + bob}});
    }
    p.shade(spikes, pal::GREY, 1);
    // The cast drops the fraction, so with a bob between -0.8 and 0.8 the top of the body switches
    // between rows 5 and 6. The masks that take fractions move more finely.
    Mask body = p.mask().roundRect(9, static_cast<int>(6 + bob), 23, 9, 4);
    p.shadeRound(body, pal::RED);
    Mask head = p.mask().ellipse(7.5F, 9.0F + bob, 6.5F, 5.0F);
    // The snout is added to the head's own mask, so the two are shaded as one shape with no seam
    // between them.
    head.polygon({{0.5F, 9.0F + bob}, {4, 7.0F + bob}, {4, 13.0F + bob}, {0.5F, 12.0F + bob}});
    p.shadeRound(head, pal::RED);
    Mask ear = p.mask().polygon({{8, 5.0F + bob}, {12, 4.5F + bob}, {11, 0.5F + bob}});
    p.shade(ear, pal::GREY, 1);
    p.rect(4, static_cast<int>(7 + bob), 3, 2, pal::YELLOW.light);
    p.pixel(4, static_cast<int>(7 + bob), pal::WHITE);
    p.hline(1, 6, static_cast<int>(11 + bob), pal::BLACK);
    for (int x = 1; x <= 6; x += 2) {
        p.pixel(x, static_cast<int>(12 + bob), pal::WHITE);
    }
    p.hline(11, 29, static_cast<int>(12 + bob), pal::RED.dark);
    return outlined(img);
}

// ---- crates
// --------------------------------------------------------------------------------------

Image woodCrate(int size) {
    // Sizes vary but the planks stay 3 pixels wide. The smallest crate made here, 14, still leaves
    // a field of 6 by 6 inside its inner frame.
    Image img(size, size);
    Painter p(img);
    Mask box = p.mask().rect(0, 0, size, size);
    p.shadeOutlined(box, pal::WOOD, 2);
    // Planks and the diagonal brace.
    Mask frame = p.mask().rect(1, 1, size - 2, 3).rect(1, size - 4, size - 2, 3);
    frame.rect(1, 1, 3, size - 2).rect(size - 4, 1, 3, size - 2);
    p.shade(frame, pal::WOOD, 1);
    // The brace is a wide light stroke with a thin dark one a pixel further right and down, which
    // gives it a shaded edge. The inner frame is painted afterwards and tidies the ends of both
    // strokes.
    p.fill(p.mask().line(4, size - 5.0F, size - 5.0F, 4, 2.5F), pal::WOOD.light);
    p.fill(p.mask().line(5, size - 4.0F, size - 4.0F, 5, 1.0F), pal::WOOD.dark);
    p.frame(4, 4, size - 8, size - 8, pal::WOOD.dark);
    for (const auto& n :
         {std::pair<int, int>{2, 2}, {size - 3, 2}, {2, size - 3}, {size - 3, size - 3}}) {
        p.pixel(n.first, n.second, pal::GREY.light);
    }
    return img;
}

Image metalCrate(int size) {
    Image img(size, size);
    Painter p(img);
    Mask box = p.mask().rect(0, 0, size, size);
    p.shadeOutlined(box, pal::STEEL, 2);
    p.frame(2, 2, size - 4, size - 4, pal::STEEL.dark);
    // A groove is a dark row with a light row right below it. At size 22 they start on rows 5, 8,
    // 11 and 14, and the limit keeps them clear of the lower border.
    for (int y = 5; y < size - 5; y += 3) {
        p.hline(5, size - 6, y, pal::STEEL.dark);
        p.hline(5, size - 6, y + 1, pal::STEEL.light);
    }
    for (const auto& n :
         {std::pair<int, int>{3, 3}, {size - 4, 3}, {3, size - 5}, {size - 4, size - 5}}) {
        shapes::rivet(p, n.first, n.second, pal::STEEL);
    }
    return img;
}

Image oilDrum(int width, int height) {
    Image img(width, height);
    Painter p(img);
    Mask drum = p.mask().roundRect(0, 0, width, height, 2);
    p.shadeOutlined(drum, pal::RED, 2);
    // The hoops sit at one and two thirds of the height, rounded down: rows 8 and 17 on a drum 26
    // high, 6 and 12 on one 18 high. The light row above a hoop makes it look raised.
    for (const int y : {height / 3, height * 2 / 3}) {
        p.hline(1, width - 2, y, pal::RED.dark);
        p.hline(1, width - 2, y - 1, pal::RED.light);
    }
    p.vline(2, 2, height - 3, pal::RED.shine);
    p.fill(p.mask().ellipse(width / 2.0F, 1.5F, width / 2.0F - 1.5F, 1.2F), pal::RED.dark);
    // The drop on the label.
    const int cx = width / 2;
    const int cy = height / 2;
    p.rect(cx - 1, cy - 1, 3, 3, pal::YELLOW.base);
    p.pixel(cx, cy - 2, pal::YELLOW.base);
    return img;
}

Image longCrate() {
    Image img(32, 16);
    Painter p(img);
    p.shadeOutlined(p.mask().rect(0, 0, 32, 16), pal::WOOD, 2);
    // Seams at columns 8, 16 and 24 divide the crate into four boards. The lettering comes last so
    // that it runs across them.
    for (int x = 8; x < 32; x += 8) {
        p.vline(x, 1, 14, pal::WOOD.dark);
        p.vline(x + 1, 1, 14, pal::WOOD.light);
    }
    p.text(PixelFont::tiny(), "FRAGILE", 2, 6, pal::RED.dark);
    return img;
}

// ---- lifter
// --------------------------------------------------------------------------------------

// A spring on a base; `stretch` is how far its pad stands above the rest height (negative while
// pressed down).
Image lifterFrame(float stretch) {
    const int w = 24;
    const int h = 44;
    Image img(w, h);
    Painter p(img);
    const int restTop = h - 32;
    // The pad rests on row 12 and a positive stretch moves it up, to a smaller row: 8 gives row 4,
    // and -10 gives row 22. The 12 rows above the rest position are the room for a launch, so a
    // stretch beyond 12 would push the pad out of the picture.
    const int padY = static_cast<int>(std::lround(restTop - stretch));
    Mask base = p.mask().roundRect(1, h - 6, 22, 6, 2);
    p.shadeOutlined(base, pal::DARK);
    p.hline(3, 20, h - 4, pal::YELLOW.base);
    for (int x = 3; x <= 20; x += 3) {
        p.pixel(x, h - 4, pal::OUTLINE);
    }
    // Coils between the base and the pad.
    const int coilTop = padY + 5;
    const int coilBottom = h - 6;
    const int coils = 5;
    // Five coils share whatever height is left, so they spread and close with the pad: 21 pixels
    // at rest make 4.2 per coil, 11 pixels when fully pressed make 2.2. A light stroke going right
    // and a dark one coming back form the front and back of the wire. The cast to float matters,
    // since k / coils in whole numbers would be 0 for every coil.
    for (int k = 0; k < coils; ++k) {
        const float y0 = coilTop + (coilBottom - coilTop) * (k / static_cast<float>(coils));
        const float y1 = coilTop + (coilBottom - coilTop) * ((k + 0.5F) / coils);
        const float y2 = coilTop + (coilBottom - coilTop) * ((k + 1.0F) / coils);
        p.fill(p.mask().line(5, y0, 19, y1, 2.0F), pal::STEEL.light);
        p.fill(p.mask().line(19, y1, 5, y2, 2.0F), pal::STEEL.dark);
    }
    // The coils begin one row inside the pad, which is painted over them, so no gap opens at the
    // joint.
    Mask pad = p.mask().roundRect(0, padY, 24, 6, 2);
    p.shadeOutlined(pad, pal::RED);
    p.hline(3, 20, padY + 2, pal::RED.shine);
    // An arrow on the pad: this one sends you up.
    p.pixel(12, padY + 1, pal::YELLOW.light);
    p.hline(11, 13, padY + 2, pal::YELLOW.light);
    p.hline(10, 14, padY + 3, pal::YELLOW.light);
    // Room is added at the sides but not above or below. The base therefore stays on the bottom
    // row, and the pivot in addElements can sit on the lower edge of the picture.
    Image out(w + 2, h);
    out.draw(img, 1, 0);
    Painter(out).outline();
    return out;
}

// ---- flying enemy
// --------------------------------------------------------------------------------

// A bat-winged drone with one angry eye. `flap` is the wing position (-1 down .. 1 up), `blink`
// closes the eye.
Image flyerFrame(float flap, float bob, bool blink) {
    const int w = 36;
    const int h = 28;
    Image img(w, h);
    Painter p(img);
    const float cx = w / 2.0F;
    // The whole drone hangs from this centre, so bob moves wings, horns, body and eye together.
    const float cy = h / 2.0F + bob;
    // Both wings come from one set of points, mirrored by side. The tip is 11 pixels above the
    // centre at flap 1 and 5 below it at -1. The wings start inside the body's radius of 7 and are
    // painted first, so the body hides their roots.
    for (const float side : {-1.0F, 1.0F}) {
        const float tipX = cx + side * 16.0F;
        const float tipY = cy - 3.0F - flap * 8.0F;
        Mask wing = p.mask().polygon({{cx + side * 4.0F, cy - 3.0F},
                                      {tipX, tipY},
                                      {cx + side * 13.0F, tipY + 5.0F + flap * 2.0F},
                                      {cx + side * 10.0F, cy + 1.0F},
                                      {cx + side * 6.0F, cy + 3.0F}});
        p.shade(wing, pal::LILAC, 1);
        p.line(static_cast<int>(cx + side * 4), static_cast<int>(cy - 3), static_cast<int>(tipX),
               static_cast<int>(tipY), pal::PURPLE.base);
    }
    Mask horns = p.mask().polygon({{cx - 5, cy - 5}, {cx - 3, cy - 6}, {cx - 5, cy - 10}});
    horns.polygon({{cx + 5, cy - 5}, {cx + 3, cy - 6}, {cx + 5, cy - 10}});
    p.shade(horns, pal::CREAM, 1);
    Mask body = p.mask().circle(cx, cy, 7.0F);
    p.shadeRound(body, pal::PINK);
    Mask eye = p.mask().circle(cx - 1.5F, cy - 0.5F, 3.5F);
    // A closed eye is a single red row across the body; the eye's mask is then left unpainted.
    if (blink) {
        p.hline(static_cast<int>(cx) - 4, static_cast<int>(cx) + 1, static_cast<int>(cy),
                pal::RED.light);
    } else {
        p.fill(eye, pal::WHITE);
        p.rect(static_cast<int>(cx) - 4, static_cast<int>(cy) - 1, 2, 3, pal::RED.base);
        p.hline(static_cast<int>(cx) - 5, static_cast<int>(cx) + 1, static_cast<int>(cy) - 4,
                pal::PINK.dark);
    }
    // Fangs.
    p.pixel(static_cast<int>(cx) - 3, static_cast<int>(cy) + 4, pal::WHITE);
    p.pixel(static_cast<int>(cx) + 1, static_cast<int>(cy) + 4, pal::WHITE);
    return outlined(img);
}

Image flyerExplosion(int frame) {
    const int size = 40;
    const float c = size / 2.0F;
    Image img(size, size);
    Painter p(img);
    // Goes from 0 to 1 over frames 0 to 19, so it relies on addElements asking for exactly 20
    // frames.
    const float t = frame / 19.0F;
    // The first two frames still show the drone, eye closed, under a white star that grows from a
    // radius of 8 to 14. The body picture is 38 by 30 with its border and is centred on the 40 by
    // 40 canvas, which lets a centre pivot keep it in place when the explosion takes over.
    if (frame < 2) {
        Image body = flyerFrame(0.0F, 0.0F, true);
        img.draw(body, (size - body.width()) / 2, (size - body.height()) / 2);
        Mask flash = shapes::star(size, size, c, c, 8.0F + frame * 6.0F, 4.0F + frame * 2.0F, 0.4F);
        p.fill(flash, pal::WHITE);
        return img;
    }
    Mask cloud = p.mask();
    // The generator is created again with the same seed for each frame, so a puff keeps its own
    // angle throughout and drifts smoothly outwards. A generator shared between frames would make
    // the cloud flicker.
    Rng rng(77);
    for (int k = 0; k < 7; ++k) {
        const float a = k * TAU / 7.0F + rng.unit();
        const float d = 3.0F + t * 9.0F;
        cloud.circle(c + std::cos(a) * d, c + std::sin(a) * d - t * 5.0F, 5.0F + t * 4.0F);
    }
    if (frame < 9) {
        p.shadeRound(cloud, pal::PINK);
        // The hot core loses a pixel of radius per frame and is gone at frame 7; the clamp stops
        // the radius from going negative at frame 8.
        p.fill(p.mask().circle(c, c - t * 3.0F, std::max(0.0F, 7.0F - frame)), pal::YELLOW.light);
        p.edge(cloud, pal::PURPLE.dark);
    } else {
        // From frame 9 on, the smoke fades by losing pixels in an ordered pattern instead of
        // turning transparent. The level falls from 16 at frame 9 to 15 at frame 10 and 1 at frame
        // 19. The multiplication must come before the division, because 3 / 2 alone would be 1 and
        // the fade would be slower.
        const int level = std::max(1, 16 - (frame - 9) * 3 / 2);
        Mask thin = p.mask();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (cloud.test(x, y) && Painter::bayer(x, y, level)) {
                    thin.set(x, y);
                }
            }
        }
        p.shadeRound(thin, pal::LILAC);
    }
    // The sparks fly ahead of the cloud, from 6 pixels out, shrink at frame 10 and stop at frame
    // 16, so the last four frames hold smoke alone.
    for (int k = 0; k < 6; ++k) {
        const float a = k * TAU / 6.0F + 0.5F;
        const float d = 6.0F + t * 16.0F;
        if (frame < 16) {
            shapes::sparkle(p, static_cast<int>(c + std::cos(a) * d),
                            static_cast<int>(c + std::sin(a) * d), frame < 10 ? 2 : 1,
                            pal::YELLOW.light);
        }
    }
    return img;
}

// ---- end platforms -----------------------------------------------------------------------------

// The finish gate: two chequered poles from the goal platform up to a banner. Its top-left corner
// is the end platform's cell; the goal platform's top is 128 units (8 rows) further down.
Image endGate() {
    const int w = 80;
    const int h = 128;
    Image img(w, h);
    Painter p(img);
    // Left edges at 4 and 70 with a width of 6 leave the same margin of 4 on both sides of the 80
    // pixel gate.
    for (const int px : {4, w - 10}) {
        Mask pole = p.mask().rect(px, 20, 6, h - 20);
        p.shadeOutlined(pole, pal::CREAM);
        for (int y = 22; y < h - 1; ++y) {
            // Bands of five rows alternate, dark on 22 to 26 and plain on 27 to 31. They cover the
            // four inner columns, leaving the pole's own outline visible.
            if (((y - 22) / 5) % 2 == 0) {
                p.hline(px + 1, px + 4, y, pal::OUTLINE);
            }
        }
        Mask knob = p.mask().circle(px + 3.0F, 18.0F, 4.0F);
        p.shadeRound(knob, pal::GOLD);
        p.edge(knob, pal::OUTLINE);
    }
    // Banner with a waving lower edge and bunting strung under it.
    P banner;
    banner.push_back({8.0F, 4.0F});
    banner.push_back({static_cast<float>(w - 8), 4.0F});
    // The lower edge runs from right to left because the two top corners were added from left to
    // right. Going round in one direction keeps the polygon from crossing itself.
    for (int x = w - 8; x >= 8; x -= 2) {
        banner.push_back({static_cast<float>(x), 30.0F + std::sin(x * 0.25F) * 2.0F});
    }
    Mask cloth = p.mask().polygon(banner);
    p.shadeOutlined(cloth, pal::RED, 2);
    // The dark copy, one pixel right and down, is the shadow and has to be painted before the
    // white letters.
    p.textCentred(PixelFont::regular(), "GOAL", w / 2 + 1, 11, pal::RED.dark, 2);
    p.textCentred(PixelFont::regular(), "GOAL", w / 2, 10, pal::WHITE, 2);
    const Rgba flags[] = {pal::YELLOW.base, pal::TEAL.light, pal::PINK.light, pal::BLUE.light};
    // Eight flags, 8 pixels apart, repeat four colours. The sine lifts or drops a flag by at most
    // one row after the cast, so the row looks hand-hung.
    for (int k = 0; k < 8; ++k) {
        const int fx = 12 + k * 8;
        const int fy = 38 + static_cast<int>(std::sin(k * 0.9F) * 1.5F);
        Mask flag = p.mask().polygon({{static_cast<float>(fx), static_cast<float>(fy)},
                                      {fx + 6.0F, static_cast<float>(fy)},
                                      {fx + 3.0F, fy + 6.0F}});
        p.fill(flag, flags[k % 4]);
        p.edge(flag, pal::OUTLINE);
    }
    // The string comes last and covers the upper edges of the flags, tying them together.
    p.line(8, 37, w - 8, 37, pal::OUTLINE);
    return img;
}

// The game-ending platform: a golden trophy on a lit billboard, 96 units (6 rows) above the last
// platform, on two girder legs.
Image endGameGate() {
    const int w = 96;
    const int h = 96;
    Image img(w, h);
    Painter p(img);
    // The legs start at row 56 and the board, painted later, reaches down to row 57, so their tops
    // disappear behind it.
    for (const int lx : {14, w - 20}) {
        Mask legm = p.mask().rect(lx, 56, 6, h - 56);
        p.shadeOutlined(legm, pal::STEEL);
        for (int y = 60; y < h - 2; y += 8) {
            p.line(lx + 1, y, lx + 4, y + 4, pal::STEEL.dark);
        }
    }
    Mask board = p.mask().roundRect(2, 24, w - 4, 34, 3);
    p.shadeOutlined(board, pal::NAVY, 2);
    for (int x = 5; x < w - 5; x += 4) {
        // The columns advance by 4, so x / 4 grows by one per bulb and the colours alternate. The
        // bottom row uses the opposite order.
        p.pixel(x, 26, (x / 4) % 2 == 0 ? pal::YELLOW.light : pal::PINK.light);
        p.pixel(x, 55, (x / 4) % 2 == 0 ? pal::PINK.light : pal::YELLOW.light);
    }
    p.textCentred(PixelFont::regular(), "THE END", w / 2, 38, pal::NEON_CYAN, 1);
    p.textCentred(PixelFont::regular(), "THE END", w / 2 - 1, 37, pal::WHITE, 1);
    // A trophy on top of the board.
    const float cx = w / 2.0F;
    // The bowl is built in steps on one mask. The ellipse gives the round bottom, its top six rows
    // are erased, and a straight block on rows 1 to 5 replaces them. Stem and foot follow, the
    // foot ending on row 23, directly above the board's first row.
    Mask cup = p.mask().ellipse(cx, 6.0F, 9.0F, 10.0F);
    cup.rect(0, 0, w, 6, false);
    cup.rect(static_cast<int>(cx) - 9, 1, 18, 5);
    cup.rect(static_cast<int>(cx) - 2, 15, 4, 5).rect(static_cast<int>(cx) - 6, 20, 12, 4);
    Mask handles = p.mask().circle(cx - 9, 7.0F, 3.5F).circle(cx + 9, 7.0F, 3.5F);
    // The handles become rings on a mask of their own before they join the cup. Cutting the inner
    // circles after the union would also bite into the sides of the bowl, which they overlap.
    handles.subtract(p.mask().circle(cx - 9, 7.0F, 1.8F).circle(cx + 9, 7.0F, 1.8F));
    cup.unite(handles);
    p.shadeRound(cup, pal::GOLD);
    p.edge(cup, pal::OUTLINE);
    p.fill(p.mask().circle(cx, 8.0F, 2.5F), pal::GOLD.shine);
    shapes::sparkle(p, static_cast<int>(cx) - 13, 3, 1, pal::WHITE);
    shapes::sparkle(p, static_cast<int>(cx) + 14, 14, 1, pal::WHITE);
    return img;
}

// ---- wall machines
// -----------------------------------------------------------------------------------

Image housing(int w, int h) {
    // The common riveted plate under the fan and the three machines. Their frame functions paint
    // straight onto the returned picture, so the casing is identical from frame to frame and just
    // the insides move.
    Image img(w, h);
    Painter p(img);
    Mask box = p.mask().roundRect(0, 0, w, h, 2);
    p.shadeOutlined(box, pal::GREY, 2);
    for (const auto& r : {std::pair<int, int>{2, 2}, {w - 3, 2}, {2, h - 4}, {w - 3, h - 4}}) {
        shapes::rivet(p, r.first, r.second, pal::GREY);
    }
    return img;
}

Image fanFrame(int frame) {
    Image img = housing(32, 32);
    Painter p(img);
    Mask hole = p.mask().circle(16.0F, 16.0F, 13.0F);
    p.fill(hole, pal::BLACK);
    // Three equal blades look the same after a third of a turn, so the loop needs to cover no more
    // than that: 24 degrees for each of five frames, and a sixth would repeat the first.
    const float turn = frame * (TAU / 3.0F) / 5.0F;
    Mask blades = p.mask();
    // A blade is a triangle from the hub to two points at 12 and 12.5 pixels, within the hole's
    // radius of 13. The angles differ on either side of a, which gives the blade a slant.
    for (int k = 0; k < 3; ++k) {
        const float a = turn + k * TAU / 3.0F;
        blades.polygon(
            {{16.0F, 16.0F},
             {16.0F + std::cos(a - 0.35F) * 12.0F, 16.0F + std::sin(a - 0.35F) * 12.0F},
             {16.0F + std::cos(a + 0.25F) * 12.5F, 16.0F + std::sin(a + 0.25F) * 12.5F}});
    }
    p.shade(blades, pal::STEEL, 1);
    p.fill(p.mask().circle(16.0F, 16.0F, 3.0F), pal::GREY.base);
    p.pixel(15, 15, pal::GREY.shine);
    // Guard bars across the hole.
    for (int y = 6; y <= 26; y += 5) {
        // Five bars on rows 6, 11, 16, 21 and 26, painted over the blades and clipped by the
        // hole's mask, so that the fan turns behind them.
        for (int x = 3; x < 29; ++x) {
            if (hole.test(x, y)) {
                p.pixel(x, y, pal::GREY.dark);
            }
        }
    }
    return img;
}

// Machine 1: a control panel whose lamps blink between two patterns.
Image panelFrame(int frame) {
    Image img = housing(32, 32);
    Painter p(img);
    p.fill(p.mask().rect(4, 4, 24, 10), pal::NAVY.dark);
    p.frame(4, 4, 24, 10, pal::OUTLINE);
    for (int x = 6; x < 26; ++x) {
        // The second frame shows the same wave moved by five columns. The swing of at most 3 rows
        // around row 9 keeps the trace inside the screen, which covers rows 4 to 13.
        const int y = 9 + static_cast<int>(std::sin((x + frame * 5) * 0.7F) * 3.0F);
        p.pixel(x, y, pal::NEON_CYAN);
    }
    const Rgba lamps[] = {pal::RED.light, pal::YELLOW.light, pal::GREEN.light, pal::NEON_CYAN};
    // Two rows of four lamps. With four in a row, a lamp and the one below it share the same
    // parity and colour, so frame 0 lights the red and green columns and frame 1 the yellow and
    // cyan ones.
    for (int k = 0; k < 8; ++k) {
        const bool on = ((k + frame) % 2) == 0;
        const int x = 5 + (k % 4) * 6;
        const int y = 17 + (k / 4) * 6;
        p.rect(x, y, 4, 4, on ? lamps[k % 4] : pal::DARK.base);
        p.frame(x, y, 4, 4, pal::OUTLINE);
        if (on) {
            p.pixel(x + 1, y + 1, pal::WHITE);
        }
    }
    return img;
}

// Machine 2: two pistons pumping in turn over a gear.
Image pistonFrame(int frame) {
    Image img = housing(32, 32);
    Painter p(img);
    p.fill(p.mask().rect(3, 3, 26, 26), pal::DARK.dark);
    const float a = frame * TAU / 12.0F;
    Mask gear = shapes::cog(32, 32, 16.0F, 22.0F, 6.5F, 5.0F, 8, frame / 12.0F);
    // Passing false erases, which leaves the axle hole open to the dark recess behind the gear.
    gear.circle(16.0F, 22.0F, 1.5F, false);
    p.shade(gear, pal::COPPER, 1);
    p.edge(gear, pal::OUTLINE);
    for (int k = 0; k < 2; ++k) {
        // Adding half a turn for the second piston makes the two move in opposition. The value is
        // added to the top row, so a larger one sits lower: at frame 0 both heads are at row 9,
        // and at frame 3 the first is near row 13 while the second is near row 5.
        const float lift = (std::sin(a + k * PI) + 1.0F) * 4.0F;
        const int x = k == 0 ? 6 : 21;
        const int top = 5 + static_cast<int>(lift);
        // The rod's height shrinks as its head moves down, so its lower end stays at row 25 for
        // any position.
        Mask rod = p.mask().rect(x + 1, top + 5, 3, 20 - top);
        p.shade(rod, pal::GREY, 1);
        Mask head = p.mask().rect(x - 1, top, 7, 5);
        p.shadeOutlined(head, pal::STEEL);
    }
    return img;
}

// Machine 3: a round gauge with a sweeping needle and a blinking lamp.
Image gaugeFrame(int frame) {
    Image img = housing(32, 32);
    Painter p(img);
    Mask dial = p.mask().circle(16.0F, 14.0F, 11.0F);
    p.fill(dial, pal::CREAM.light);
    p.edge(dial, pal::OUTLINE);
    // Nine ticks cover 1.4 half turns from lower left, over the top, to lower right, 31.5 degrees
    // apart. Angles grow clockwise here because rows count downwards. The last two ticks form the
    // red zone.
    for (int k = 0; k < 9; ++k) {
        const float a = PI * 0.8F + k * PI * 1.4F / 8.0F;
        p.pixel(static_cast<int>(16 + std::cos(a) * 8.5F),
                static_cast<int>(14 + std::sin(a) * 8.5F), k >= 7 ? pal::RED.base : pal::OUTLINE);
    }
    // The sine is mapped to 0 to 1 and put on the same arc as the ticks, so the needle turns back
    // exactly at the first and last tick. Frame 0 gives 0.5, pointing straight up, and 16 frames
    // make one sweep there and back.
    const float sweep = (std::sin(frame * TAU / 16.0F) + 1.0F) / 2.0F;
    const float a = PI * 0.8F + sweep * PI * 1.4F;
    p.fill(p.mask().line(16, 14, 16 + std::cos(a) * 7.5F, 14 + std::sin(a) * 7.5F, 1.3F),
           pal::RED.base);
    p.rect(15, 13, 2, 2, pal::OUTLINE);
    // Four frames lit and four dark, which makes two blinks in the 16 frame loop.
    const bool on = frame % 8 < 4;
    p.rect(13, 26, 6, 3, on ? pal::GREEN.light : pal::GREEN.dark);
    p.frame(12, 25, 8, 5, pal::OUTLINE);
    return img;
}

// ---- danger sign
// ----------------------------------------------------------------------------------------

Image dangerSign() {
    // Three triangles are painted from the largest to the smallest, so what remains of the outer
    // ones forms the dark rim and the yellow border around the red field. The two white blocks,
    // with one row between them, make the exclamation mark.
    Image img(26, 24);
    Painter p(img);
    Mask sign = p.mask().polygon({{13.0F, 0.5F}, {25.5F, 22.5F}, {0.5F, 22.5F}});
    p.fill(sign, pal::OUTLINE);
    Mask face = p.mask().polygon({{13.0F, 3.5F}, {23.0F, 21.0F}, {3.0F, 21.0F}});
    p.shade(face, pal::YELLOW, 1);
    p.fill(p.mask().polygon({{13.0F, 5.5F}, {21.0F, 20.0F}, {5.0F, 20.0F}}), pal::RED.base);
    p.rect(12, 9, 3, 6, pal::WHITE);
    p.rect(12, 16, 3, 2, pal::WHITE);
    return img;
}

} // namespace

// The frame counts in the loops below must agree with the cycle lengths inside the frame
// functions, for instance 5 for the fan, 12 for the pistons and 16 for the gauge. The pivots
// written in pixels likewise repeat the final picture sizes, borders included, so a change of
// canvas size has to be made in both places.
void addElements(SpriteCatalog& catalog) {
    catalog.beginGroup("walkers");
    // The middle of the 28 by 40 picture, on the lower edge of the feet: row 39 holds nothing but
    // the outline, which thus hangs below the standing point.
    const Pivot feet = Pivot::pixel(14.0F, 39.0F, 28, 40);
    std::vector<Image> walk;
    for (int f = 0; f < 16; ++f) {
        WalkerPose pose;
        pose.phase = f / 16.0F;
        walk.push_back(walkerFrame(pose));
    }
    catalog.add("walker_basic", walk[0], feet);
    catalog.addList("walker_walk", walk, feet);
    WalkerPose front;
    front.front = true;
    catalog.addList("walker_turn", {walkerFrame(front)}, feet);
    std::vector<Image> stomp;
    // Frames 0 to 3 squash the walker in quarter steps, 4 to 34 hold it flat with circling stars,
    // and the rest raise it again. The last three frames stand at exactly 0, so returning to the
    // walk shows no jump in height.
    for (int f = 0; f < 45; ++f) {
        WalkerPose pose;
        if (f < 4) {
            pose.crouch = (f + 1) / 4.0F;
        } else if (f < 35) {
            pose.crouch = 1.0F;
            pose.dizzy = f;
        } else {
            // Springs back up, overshooting a little before it settles.
            const float t = (f - 34) / 10.0F;
            pose.crouch = std::max(-0.12F, 1.0F - t * 1.4F);
            if (f >= 42) {
                pose.crouch = 0.0F;
            }
        }
        stomp.push_back(walkerFrame(pose));
    }
    catalog.addList("walker_stomp", stomp, feet);
    WalkerPose fall;
    fall.falling = true;
    catalog.add("walker_fall", walkerFrame(fall), feet);

    std::vector<Image> dogWalk;
    for (int f = 0; f < 16; ++f) {
        dogWalk.push_back(dogFrame(f / 16.0F, false, false));
    }
    // Same idea as for the walker: the dog's 36 by 22 drawing gains a border, and the outline row
    // lies below the pivot.
    const Pivot paws = Pivot::pixel(19.0F, 23.0F, 38, 24);
    catalog.add("walker_dog", dogWalk[0], paws);
    catalog.addList("dog_walk", dogWalk, paws);
    catalog.addList("dog_turn", {dogFrame(0.0F, true, false)}, paws);
    catalog.add("dog_fall", dogFrame(0.0F, false, true), paws);

    catalog.beginGroup("elements");
    // Crates and drums differ in size, and a pivot at the bottom centre lets them all stand on the
    // same floor position.
    const Pivot bottom = Pivot::bottomCentre();
    catalog.add("crate_normal", woodCrate(22), bottom);
    catalog.add("crate_small", woodCrate(14), bottom);
    catalog.add("crate_big", woodCrate(30), bottom);
    catalog.add("crate_metal", metalCrate(22), bottom);
    catalog.add("crate_long", longCrate(), bottom);
    catalog.add("crate_small_oil", oilDrum(14, 18), bottom);
    catalog.add("crate_oil", oilDrum(18, 26), bottom);

    // The lifter's frames after a trigger: pressed down over ten frames, a launch that overshoots,
    // then a damped wobble back to rest (the last frame is the rest pose).
    std::vector<Image> lifter;
    // The press goes one pixel per frame down to -10 at frame 9, and frame 10 jumps straight to
    // +8, which makes the launch feel sudden. After that the swing decays: at frame 14 it is about
    // -2.9, so the pad sits three rows below rest.
    for (int f = 0; f < 25; ++f) {
        float stretch = 0.0F;
        if (f < 10) {
            stretch = -(f + 1.0F);
        } else {
            const float t = (f - 10) / 14.0F;
            stretch = (f == 24) ? 0.0F : 8.0F * std::exp(-t * 3.5F) * std::cos(t * 11.0F);
        }
        lifter.push_back(lifterFrame(stretch));
    }
    const Pivot base = Pivot::pixel(13.0F, 44.0F, 26, 44);
    catalog.add("lifter", lifterFrame(0.0F), base);
    catalog.addList("lifter_spring", lifter, base);

    std::vector<Image> fly;
    std::vector<Image> idle;
    // Both loops share one wing cycle of 15 frames. Idling uses 0.45 of the swing and closes the
    // eye for the single frame 9.
    for (int f = 0; f < 15; ++f) {
        fly.push_back(flyerFrame(std::sin(f * TAU / 15.0F), 0.0F, false));
        idle.push_back(flyerFrame(std::sin(f * TAU / 15.0F) * 0.45F, 0.0F, f == 9));
    }
    catalog.add("flying_enemy", fly[0], Pivot::centre());
    catalog.addList("flying_enemy_fly", fly, Pivot::centre());
    catalog.addList("flying_enemy_idle", idle, Pivot::centre());
    std::vector<Image> boom;
    for (int f = 0; f < 20; ++f) {
        boom.push_back(flyerExplosion(f));
    }
    catalog.addList("flying_enemy_explode", boom, Pivot::centre());

    catalog.add("end_platform", endGate(), Pivot::topLeft());
    catalog.add("end_game_platform", endGameGate(), Pivot::topLeft());

    std::vector<Image> fan;
    for (int f = 0; f < 5; ++f) {
        fan.push_back(fanFrame(f));
    }
    catalog.add("fan", fan[0], Pivot::topLeft());
    catalog.addList("fan_anim", fan, Pivot::topLeft());
    std::vector<Image> m1;
    for (int f = 0; f < 2; ++f) {
        m1.push_back(panelFrame(f));
    }
    std::vector<Image> m2;
    for (int f = 0; f < 12; ++f) {
        m2.push_back(pistonFrame(f));
    }
    std::vector<Image> m3;
    for (int f = 0; f < 16; ++f) {
        m3.push_back(gaugeFrame(f));
    }
    catalog.add("embedded_machine_1", m1[0], Pivot::topLeft());
    catalog.addList("embedded_machine_1_anim", m1, Pivot::topLeft());
    catalog.add("embedded_machine_2", m2[0], Pivot::topLeft());
    catalog.addList("embedded_machine_2_anim", m2, Pivot::topLeft());
    catalog.add("embedded_machine_3", m3[0], Pivot::topLeft());
    catalog.addList("embedded_machine_3_anim", m3, Pivot::topLeft());

    catalog.add("danger_sign", dangerSign(), Pivot::centre());
}

} // namespace art

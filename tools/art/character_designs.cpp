// The 40 riders. Each is drawn on a 24 x 24 canvas, standing on its bottom row, loosely after its
// name; the same function draws the death sprite, where the kit turns eyes into crosses and
// mouths into a gasp.

#include "character_designs.h"
#include "shapes.h"

#include <cmath>

namespace art {

namespace {

using P = std::vector<std::pair<float, float>>;

// Paint order is depth order here and in the other designs: whatever is drawn later covers what
// lies beneath, so tail and ears go down before the body that hides their roots, and the face
// comes last. Moving a call changes what is in front.
void lox(CharacterKit& k) {
    // A fox cub with a bushy tail.
    Painter& p = k.p;
    Mask tail = k.mask().ellipse(19.5F, 14.5F, 3.5F, 5.5F);
    k.part(tail, pal::ORANGE);
    // The white tip is clipped to the tail because its ellipse starts at y = 8 while the tail only
    // starts at y = 9; unclipped, white would spill above the tail.
    p.fill(k.mask().ellipse(20.5F, 10.0F, 2.5F, 2.0F).intersect(tail), pal::WHITE);
    // The two ears mirror each other about x = 11.5, the centre of the body, so paired x values
    // add up to 23: 4 and 19, 5.5 and 17.5, 10 and 13. The dark inner ears and the eyes at 8 and
    // 15 keep the same sum.
    Mask ears =
        k.mask().polygon(P{{4, 12}, {5.5F, 2}, {10, 9}}).polygon(P{{19, 12}, {17.5F, 2}, {13, 9}});
    k.part(ears, pal::ORANGE);
    p.fill(k.mask().polygon(P{{4.5F, 6}, {5.5F, 2}, {7.5F, 5}}), pal::BROWN.dark);
    p.fill(k.mask().polygon(P{{18.5F, 6}, {17.5F, 2}, {15.5F, 5}}), pal::BROWN.dark);
    Mask body = k.mask().ellipse(11.5F, 15.0F, 8.0F, 7.5F);
    k.body(body, pal::ORANGE);
    Mask muzzle = k.mask().ellipse(11.5F, 19.5F, 6.0F, 3.5F).intersect(body);
    p.fill(muzzle, pal::CREAM.light);
    p.fill(k.mask().ellipse(11.5F, 21.5F, 5.0F, 1.5F).intersect(body), pal::CREAM.base);
    k.eyes(8, 15, 13);
    p.rect(11, 17, 2, 1, pal::OUTLINE);
    k.smile(12, 18, 4);
}

void noodle(CharacterKit& k) {
    // A purple noodle creature, wiggling upwards, with a curl on top.
    Painter& p = k.p;
    Mask body = k.mask();
    // The body is a stack of flat ellipses, one per row, whose centre follows a sine of amplitude
    // 2.2. Each ellipse is 3 high while the step is 1, so neighbours overlap and no gap opens. At
    // y = 10 the sine is about -0.98, which puts the centre near x = 9.8.
    for (int y = 6; y <= 22; ++y) {
        const float cx = 12.0F + 2.2F * std::sin(y * 0.45F);
        body.ellipse(cx, y + 0.5F, 5.5F, 1.5F);
    }
    body.circle(12.5F, 8.0F, 6.0F);
    Mask curl = k.mask().line(12, 3, 15, 0.5F, 2.0F).line(15, 0.5F, 17.5F, 2, 2.0F);
    k.part(curl, pal::PURPLE);
    k.body(body, pal::PURPLE);
    for (int y = 13; y <= 21; y += 3) {
        // The stripes repeat the sine of the body loop, so the two formulas must change together
        // or the stripes slide off the wiggle. At y = 13 the centre is about 11.08, cut to 11, and
        // the stripe runs from 9 to 13.
        const int cx = static_cast<int>(12.0F + 2.2F * std::sin(y * 0.45F));
        p.hline(cx - 2, cx + 2, y, pal::PURPLE.light);
    }
    k.eyes(10, 15, 7, Eye::BIG);
    k.smile(12, 11, 4);
}

void bramble(CharacterKit& k) {
    // A round thorny bush with berries.
    Painter& p = k.p;
    Mask body = k.mask();
    // All six circles are gathered in one mask before the kit sees them, so the bush is handled as
    // a single silhouette and not as six overlapping balls.
    body.circle(12.0F, 15.0F, 7.5F);
    body.circle(6.5F, 12.0F, 4.0F).circle(17.5F, 12.0F, 4.0F).circle(12.0F, 7.5F, 4.5F);
    body.circle(5.5F, 18.0F, 3.5F).circle(18.5F, 18.0F, 3.5F);
    k.body(body, pal::GREEN);
    // Leaf highlights and thorns.
    const int leaves[][2] = {{7, 9}, {13, 5}, {17, 10}, {5, 16}, {19, 16}, {10, 19}, {15, 20}};
    // Each entry lights two pixels, the listed one and its right neighbour, so an entry's x has to
    // stay at 22 or less to keep both on the canvas.
    for (const auto& l : leaves) {
        p.pixel(l[0], l[1], pal::GREEN.light);
        p.pixel(l[0] + 1, l[1], pal::GREEN.shine);
    }
    const int thorns[][2] = {{2, 12}, {21, 11}, {8, 3}, {16, 4}, {1, 18}, {22, 19}};
    // The thorns lie just beyond the circles so that they stick out of the silhouette. The one at
    // x = 2, for example, stands next to the left circle, whose edge is at 6.5 - 4 = 2.5.
    for (const auto& t : thorns) {
        p.pixel(t[0], t[1], pal::BROWN.light);
    }
    p.rect(15, 17, 2, 2, pal::RED.base);
    p.pixel(15, 17, pal::RED.light);
    p.rect(6, 14, 2, 2, pal::RED.base);
    p.pixel(6, 14, pal::RED.light);
    k.eyes(10, 14, 12, Eye::BIG);
}

void fizz(CharacterKit& k) {
    // A soda can with bubbles.
    Painter& p = k.p;
    Mask can = k.mask().roundRect(6, 6, 12, 17, 2);
    k.part(can, pal::TEAL, 2);
    // The label starts at row 12 and is 6 rows high, so it ends at row 17; the light and dark
    // lines below sit on exactly those first and last rows and must move with it.
    p.fill(k.mask().rect(6, 12, 12, 6).intersect(can), pal::PINK.base);
    p.hline(6, 17, 12, pal::PINK.light);
    p.hline(6, 17, 17, pal::PINK.dark);
    // The lid covers rows 4 to 6 and the can begins at row 6, so the lid has to be painted after
    // the can to lie over its top row.
    Mask lid = k.mask().roundRect(7, 4, 10, 3, 1);
    k.part(lid, pal::GREY);
    p.rect(13, 2, 3, 2, pal::GREY.light);
    p.pixel(14, 2, pal::OUTLINE);
    // Only the first pair spells out its type, because the element type of the braced list is
    // deduced from it; a bare {19, 1} could not supply one. Adding 0.5 moves a bubble from the
    // pixel's corner to its middle.
    for (const auto& b : {std::pair<int, int>{5, 3}, {19, 1}, {3, 8}, {20, 7}}) {
        p.fill(k.mask().circle(b.first + 0.5F, b.second + 0.5F, 1.2F), pal::CREAM.light);
    }
    // The highlight comes after the label so that it runs unbroken down both the can and the
    // label.
    p.vline(8, 7, 21, pal::TEAL.light);
    k.eyes(10, 14, 14, Eye::BIG);
    k.smile(12, 18, 2);
}

void dot(CharacterKit& k) {
    // An arcade cabinet whose screen is its face.
    Painter& p = k.p;
    Mask cabinet = k.mask().rect(5, 3, 14, 20);
    // This second rectangle is one column wider than the cabinet, reaching x = 19 instead of 18,
    // which makes the control panel jut out on the right. The light line on row 14 follows its top
    // edge.
    cabinet.rect(5, 14, 15, 4);
    k.part(cabinet, pal::PURPLE, 2);
    Mask marquee = k.mask().rect(5, 2, 14, 3);
    k.part(marquee, pal::PINK);
    p.hline(7, 16, 3, pal::NEON_PINK);
    Mask screen = k.mask().rect(7, 6, 10, 7);
    p.fill(screen, pal::NAVY.dark);
    p.edge(screen, pal::OUTLINE);
    const Rgba glowing = pal::NEON_CYAN;
    // The face is made of lit pixels and not of the kit's eyes and mouth, so the death look has to
    // be drawn by hand. Alive, the mouth line on row 11 has raised ends on row 10; dead, the line
    // is flat and each eye is a three-pixel V.
    if (k.dead()) {
        p.pixel(9, 8, glowing);
        p.pixel(11, 8, glowing);
        p.pixel(10, 9, glowing);
        p.pixel(13, 8, glowing);
        p.pixel(15, 8, glowing);
        p.pixel(14, 9, glowing);
        p.hline(10, 14, 11, glowing);
    } else {
        p.rect(9, 8, 2, 2, glowing);
        p.rect(13, 8, 2, 2, glowing);
        p.hline(10, 13, 11, glowing);
        p.pixel(9, 10, glowing);
        p.pixel(14, 10, glowing);
    }
    // Control panel: a stick and two buttons.
    p.hline(5, 19, 14, pal::PURPLE.light);
    // The stick is drawn first and the red knob second, so the knob covers the stick's top pixel
    // on row 12. Both reach into the screen's lowest rows and therefore have to follow the screen
    // fill.
    p.vline(8, 12, 14, pal::GREY.light);
    p.rect(7, 11, 3, 2, pal::RED.base);
    p.rect(13, 15, 2, 1, pal::YELLOW.base);
    p.rect(16, 15, 2, 1, pal::TEAL.light);
    p.rect(10, 19, 4, 2, pal::OUTLINE);
    p.pixel(11, 19, pal::GOLD.base);
}

void marlo(CharacterKit& k) {
    // A swordfish, all fins and bill.
    Painter& p = k.p;
    // Fin, tail and bill all run some way into the body ellipse, which spans x = 3.5 to 20.5. The
    // bill's base at x = 5 and the tail's point at x = 18 both end up covered once the body is
    // painted.
    Mask fin = k.mask().polygon(P{{9, 9}, {15, 2}, {16, 10}});
    Mask tail = k.mask().polygon(P{{18, 15}, {23, 8}, {23, 22}});
    k.part(fin, pal::NAVY);
    k.part(tail, pal::NAVY);
    Mask body = k.mask().ellipse(12.0F, 15.0F, 8.5F, 6.5F);
    Mask bill = k.mask().polygon(P{{0, 14.5F}, {5, 13}, {5, 16}});
    k.part(bill, pal::GREY);
    k.body(body, pal::BLUE);
    p.fill(k.mask().ellipse(12.0F, 19.0F, 7.0F, 2.5F).intersect(body), pal::BLUE.light);
    for (int x = 10; x <= 16; x += 3) {
        p.vline(x, 11, 13, pal::BLUE.dark);
    }
    // The fish is seen from the side, so it gets a single eye, placed near the bill.
    k.eye(7, 12, Eye::BIG);
    k.smile(7, 16, 2);
}

void quill(CharacterKit& k) {
    // A porcupine: a fan of quills behind a round face.
    Painter& p = k.p;
    Mask quills = k.mask();
    // The angles run from 3.3 to 3.3 + 10 * 0.28 = 6.1 radians, which stays between pi and 2 pi.
    // The sine is negative there and y grows downwards, so every quill points up, at least
    // slightly, and the fan stays above its centre at y = 14.
    for (int i = 0; i < 11; ++i) {
        const float a = 3.3F + i * 0.28F;
        quills.line(12, 14, 12 + std::cos(a) * 11.5F, 14 + std::sin(a) * 11.5F, 1.6F);
    }
    p.fill(quills, pal::BROWN.dark);
    // The same angles are walked again at radius 10.5 instead of 11.5, which puts a bright pixel
    // just inside each quill's end. For i = 5 the angle is 4.7 and the pixel lands on (11, 3).
    // Count, start and step must match the first loop.
    for (int i = 0; i < 11; ++i) {
        const float a = 3.3F + i * 0.28F;
        p.pixel(static_cast<int>(12 + std::cos(a) * 10.5F),
                static_cast<int>(14 + std::sin(a) * 10.5F), pal::CREAM.light);
    }
    Mask body = k.mask().ellipse(12.0F, 16.0F, 8.0F, 6.5F);
    k.body(body, pal::BROWN);
    // The face ellipse lies wholly on top of the body, and the darker chin is clipped to the face,
    // not to the body, so it cannot stain the brown fur around it.
    Mask face = k.mask().ellipse(12.0F, 17.5F, 5.5F, 4.5F);
    p.fill(face, pal::PAPER.light);
    p.fill(k.mask().ellipse(12.0F, 20.0F, 4.5F, 2.0F).intersect(face), pal::PAPER.base);
    k.eyes(10, 14, 15);
    p.rect(11, 17, 2, 2, pal::OUTLINE);
    k.smile(12, 19, 2);
}

void wobble(CharacterKit& k) {
    // A jelly pudding on a plate, cherry on top.
    Painter& p = k.p;
    Mask plate = k.mask().ellipse(12.0F, 21.5F, 10.0F, 2.0F);
    k.part(plate, pal::CREAM);
    Mask jelly = k.mask().polygon(P{{5, 21}, {19, 21}, {17, 7}, {7, 7}});
    // The polygon alone would end in a hard edge at y = 7; this ellipse has the same width there,
    // 7 to 17, and rounds the top up to y = 5. The cherry reaches down to y = 6, so painted later
    // it rests in front of the jelly.
    jelly.ellipse(12.0F, 7.5F, 5.0F, 2.5F);
    k.body(jelly, pal::PINK);
    p.vline(8, 9, 19, pal::PINK.shine);
    p.vline(9, 8, 12, pal::PINK.light);
    p.hline(6, 18, 14, pal::PINK.light);
    Mask cherry = k.mask().circle(12.5F, 3.5F, 2.5F);
    k.part(cherry, pal::RED);
    p.line(13, 1, 15, 0, pal::GREEN.base);
    k.eyes(10, 15, 11, Eye::BIG);
    k.smile(12, 16, 4);
}

void sirPlume(CharacterKit& k) {
    // A gentleman bird in a top hat with a great plume.
    Painter& p = k.p;
    // The longer feather starts at (14, 5), inside the area of the hat's crown, and is painted
    // first so that the hat hides its root.
    Mask plume = k.mask().line(14, 5, 20, 0.5F, 3.0F).line(16, 5, 22, 3, 2.0F);
    k.part(plume, pal::RED);
    Mask body = k.mask().ellipse(12.0F, 16.0F, 7.5F, 7.0F);
    k.body(body, pal::CREAM);
    Mask hat = k.mask().rect(7, 2, 9, 6).rect(5, 7, 13, 2);
    k.part(hat, pal::DARK);
    p.hline(7, 15, 6, pal::RED.base);
    Mask beak = k.mask().polygon(P{{10, 15}, {14, 15}, {12, 18}});
    k.part(beak, pal::ORANGE);
    k.eyes(9, 15, 12);
    // The monocle is a disc of radius 2.2 with a disc of radius 1.3 cut out, which leaves the eye
    // painted just before visible through the hole. The death sprite goes without it.
    if (!k.dead()) {
        Mask monocle = k.mask().circle(15.5F, 12.5F, 2.2F);
        monocle.subtract(k.mask().circle(15.5F, 12.5F, 1.3F));
        p.fill(monocle, pal::GOLD.base);
        p.pixel(17, 15, pal::GOLD.dark);
    }
    p.fill(k.mask().polygon(P{{9, 20}, {15, 20}, {12, 23}}).intersect(body), pal::RED.base);
}

void blueShade(CharacterKit& k) {
    // A cool blue blob with a quiff and shades.
    Painter& p = k.p;
    Mask quiff = k.mask().ellipse(13.5F, 5.0F, 5.5F, 3.0F).polygon(P{{9, 6}, {19, 1}, {17, 7}});
    k.part(quiff, pal::NAVY);
    Mask body = k.mask().ellipse(12.0F, 15.0F, 8.0F, 8.0F);
    k.body(body, pal::BLUE);
    // A living rider has no eyes drawn at all, since the shades take their place. The death branch
    // therefore has to call the kit for the eyes, and leaves two short dark strokes lower on the
    // face instead of the shades.
    if (k.dead()) {
        k.eyes(9, 15, 13);
        p.line(6, 17, 9, 19, pal::OUTLINE);
        p.line(10, 20, 12, 21, pal::DARK.base);
    } else {
        // One bar on rows 12 to 14 spans both lenses, and two short pieces on row 15 extend them
        // downwards. The columns 11 and 12 left free between the pieces make the bridge.
        Mask shades = k.mask().rect(5, 12, 14, 3).rect(6, 15, 5, 1).rect(13, 15, 5, 1);
        p.fill(shades, pal::BLACK);
        p.hline(6, 9, 13, pal::NAVY.light);
        p.hline(13, 16, 13, pal::NAVY.light);
    }
    // This mouth is drawn directly, raised only at its right end, so it is the same in the living
    // and the death sprite.
    p.hline(11, 15, 19, pal::OUTLINE);
    p.pixel(16, 18, pal::OUTLINE);
}

void cannonCube(CharacterKit& k) {
    // A riveted steel cube with a cannon on top.
    Painter& p = k.p;
    // The barrel starts at y = 9, one unit below the cube's upper edge, so the cube painted
    // afterwards covers its foot and the cannon seems to grow out of the top.
    Mask barrel = k.mask().line(13, 9, 19, 2, 5.0F);
    k.part(barrel, pal::DARK);
    p.fill(k.mask().circle(19.5F, 2.5F, 1.6F), pal::BLACK);
    Mask cube = k.mask().rect(4, 8, 16, 15);
    k.part(cube, pal::GREY, 2);
    p.hline(4, 19, 8, pal::GREY.shine);
    // The rivets are symmetric on the cube, which covers columns 4 to 19 and rows 8 to 22: 6 + 17
    // equals 4 + 19, and 10 + 20 equals 8 + 22. Resizing the cube means moving all four.
    for (const auto& r : {std::pair<int, int>{6, 10}, {17, 10}, {6, 20}, {17, 20}}) {
        shapes::rivet(p, r.first, r.second, pal::GREY);
    }
    Mask slit = k.mask().rect(7, 13, 10, 4);
    p.fill(slit, pal::BLACK);
    // Living eyes are plain red squares glowing in the slit; the kit is called only for the death
    // sprite, where its crosses are wanted.
    if (k.dead()) {
        k.eyes(9, 14, 15);
    } else {
        p.rect(9, 14, 2, 2, pal::RED.light);
        p.rect(14, 14, 2, 2, pal::RED.light);
    }
}

void taro(CharacterKit& k) {
    // A raccoon dog with a leaf on its head.
    Painter& p = k.p;
    Mask ears = k.mask().circle(6.0F, 7.0F, 3.0F).circle(18.0F, 7.0F, 3.0F);
    k.part(ears, pal::BROWN);
    Mask body = k.mask().ellipse(12.0F, 15.0F, 8.5F, 7.5F);
    k.body(body, pal::BROWN);
    p.fill(k.mask().ellipse(12.0F, 19.5F, 6.0F, 3.5F).intersect(body), pal::PAPER.light);
    // The dark patches must come before the eyes, which are placed at x = 9 and 15 to fall inside
    // them.
    Mask mask = k.mask().ellipse(8.5F, 13.0F, 3.5F, 2.2F).ellipse(15.5F, 13.0F, 3.5F, 2.2F);
    p.fill(mask, pal::BROWN.dark);
    Mask leaf = k.mask().ellipse(12.0F, 5.0F, 3.5F, 2.0F);
    k.part(leaf, pal::GREEN);
    // The stem bridges leaf and head: the leaf ends at y = 7 and the head begins at 7.5, so a line
    // from row 6 to row 8 touches both.
    p.line(12, 6, 12, 8, pal::GREEN.dark);
    // The eye style depends on the state here, whereas most designs pass one style and leave the
    // change to the kit.
    k.eyes(9, 15, 12, k.dead() ? Eye::DOT : Eye::BIG);
    p.rect(11, 17, 2, 1, pal::OUTLINE);
    k.smile(12, 18, 2);
}

void ferris(CharacterKit& k) {
    // A little ferris wheel on its stand, a face at the hub.
    Painter& p = k.p;
    Mask stand = k.mask().line(12, 12, 6, 23, 2.0F).line(12, 12, 18, 23, 2.0F);
    k.part(stand, pal::GREY);
    // Cutting a disc of radius 8 out of one of radius 9.5 leaves a rim 1.5 thick. The spokes are
    // 8.5 long, so they end inside the rim and no gap shows.
    Mask rim = k.mask().circle(12.0F, 11.0F, 9.5F);
    rim.subtract(k.mask().circle(12.0F, 11.0F, 8.0F));
    p.fill(rim, pal::PINK.base);
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.785398F;
        p.fill(k.mask().line(12, 11, 12 + std::cos(a) * 8.5F, 11 + std::sin(a) * 8.5F, 1.0F),
               pal::PINK.light);
    }
    const Rgba cabins[] = {pal::YELLOW.base, pal::TEAL.base, pal::ORANGE.base, pal::BLUE.light};
    // The added 0.39 is about half of the spoke step of 0.785, so the cabins hang between the
    // spokes. Rounding keeps them near the true circle: for i = 0 the point (20.79, 14.61) becomes
    // (21, 15), where a plain cast would give (20, 14). With i % 4, opposite cabins share a
    // colour.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.785398F + 0.39F;
        const int cx = static_cast<int>(std::lround(12 + std::cos(a) * 9.5F));
        const int cy = static_cast<int>(std::lround(11 + std::sin(a) * 9.5F));
        p.rect(cx - 1, cy, 3, 2, cabins[i % 4]);
        p.pixel(cx, cy - 1, pal::OUTLINE);
    }
    // All spokes begin at the wheel's centre; the hub goes on top of that crossing and gives the
    // face a clear ground.
    Mask hub = k.mask().circle(12.0F, 11.0F, 4.0F);
    k.body(hub, pal::YELLOW);
    k.eyes(11, 13, 10, Eye::BEAD);
    k.smile(12, 12, 2);
}

void q(CharacterKit& k) {
    // The letter Q come alive: a thick ring with a tail.
    Painter& p = k.p;
    // The middle of the ring is a hole of radius 3.5, so the face cannot sit at the centre. The
    // eyes on row 7 use the upper band, from y = 4.5 to 10, and the mouth on row 20 the lower one,
    // from 17 to 22.5.
    Mask ring = k.mask().circle(11.5F, 13.5F, 9.0F);
    ring.subtract(k.mask().circle(11.5F, 13.5F, 3.5F));
    ring.line(15, 18, 21, 23, 3.5F);
    k.body(ring, pal::YELLOW);
    k.eyes(8, 15, 7);
    k.smile(11, 20, 4);
    p.pixel(6, 10, pal::YELLOW.shine);
}

void dukeAlden(CharacterKit& k) {
    // A duke in a crown and an ermine collar, with a proud moustache.
    Painter& p = k.p;
    Mask collar = k.mask().ellipse(12.0F, 21.0F, 10.0F, 3.0F);
    k.part(collar, pal::CREAM);
    // Six spots go on the collar, at x = 4, 7, 10, 13, 16 and 19. The cape painted next covers
    // those at 10 and 13, so the ones towards the ends remain.
    for (int x = 4; x <= 20; x += 3) {
        p.pixel(x, 21, pal::OUTLINE);
    }
    Mask cape = k.mask().ellipse(12.0F, 19.0F, 8.0F, 3.0F);
    k.part(cape, pal::RED);
    Mask head = k.mask().ellipse(12.0F, 12.5F, 6.5F, 6.5F);
    k.body(head, pal::SKIN);
    Mask crown =
        k.mask().polygon(P{{6, 7}, {6, 2}, {8.5F, 4}, {12, 0.5F}, {15.5F, 4}, {18, 2}, {18, 7}});
    k.part(crown, pal::GOLD);
    p.pixel(12, 4, pal::RED.light);
    Mask stache = k.mask().ellipse(9.0F, 15.5F, 3.0F, 1.5F).ellipse(15.0F, 15.5F, 3.0F, 1.5F);
    p.fill(stache, pal::BROWN.dark);
    p.pixel(5, 14, pal::BROWN.dark);
    p.pixel(18, 14, pal::BROWN.dark);
    k.eyes(10, 14, 11);
    // The moustache stands in for a mouth while the rider lives. Only the death sprite asks the
    // kit for one, on row 17, just below the moustache, where the gasp can be seen.
    if (k.dead()) {
        k.smile(12, 17, 2);
    }
}

void mystic(CharacterKit& k) {
    // A wizard: starry hat, white beard, purple robe.
    Painter& p = k.p;
    Mask robe = k.mask().polygon(P{{4, 23}, {20, 23}, {15, 12}, {9, 12}});
    k.part(robe, pal::PURPLE, 2);
    Mask beard = k.mask().polygon(P{{7, 13}, {17, 13}, {12, 22}});
    k.part(beard, pal::CREAM);
    // The face is a plain strip over the beard's top row, and the hat then covers its upper edge.
    // What stays visible between brim and beard is a narrow band, and the eyes on row 11 must stay
    // inside it.
    Mask face = k.mask().rect(8, 10, 8, 4);
    p.fill(face, pal::SKIN.base);
    Mask hat = k.mask().polygon(P{{4, 10.5F}, {20, 10.5F}, {15, 0}, {11, 3}});
    k.part(hat, pal::BLUE);
    shapes::sparkle(p, 12, 6, 1, pal::YELLOW.light);
    p.pixel(16, 3, pal::YELLOW.light);
    k.eyes(10, 14, 11, Eye::BEAD);
}

void pebble(CharacterKit& k) {
    // A smooth grey stone with a tuft of moss.
    Painter& p = k.p;
    Mask stone = k.mask().ellipse(12.0F, 16.5F, 9.5F, 6.5F);
    k.body(stone, pal::GREY);
    const int specks[][2] = {{6, 16}, {16, 19}, {18, 14}, {9, 20}, {14, 12}};
    for (const auto& s : specks) {
        p.pixel(s[0], s[1], pal::GREY.dark);
    }
    // The moss reaches up to y = 9 while the stone begins at y = 10, so it has to be painted after
    // the stone to lie over its upper edge and still stick out above it.
    Mask moss = k.mask().ellipse(11.0F, 10.5F, 4.0F, 1.5F);
    k.part(moss, pal::GREEN);
    k.eyes(9, 15, 15, Eye::CLOSED);
    k.smile(12, 18, 2);
}

void ned(CharacterKit& k) {
    // A bookish lad: parted hair, round glasses, sweater.
    Painter& p = k.p;
    Mask sweater = k.mask().ellipse(12.0F, 22.0F, 8.0F, 4.0F);
    k.part(sweater, pal::GREEN);
    p.fill(k.mask().polygon(P{{9, 18}, {15, 18}, {12, 21}}), pal::WHITE);
    Mask head = k.mask().ellipse(12.0F, 11.5F, 7.0F, 7.0F);
    k.body(head, pal::SKIN);
    Mask hair = k.mask().ellipse(12.0F, 6.5F, 7.0F, 3.5F).rect(5, 6, 2, 4);
    // Cutting column 10 out of the hair from row 7 down uncovers the head painted earlier, which
    // makes the parting without a separate skin-coloured stroke.
    hair.subtract(k.mask().rect(10, 7, 1, 3));
    k.part(hair, pal::BROWN);
    // Each lens is a ring, radius 2.5 outside and 1.5 inside, so the bead eyes show through. The
    // outer discs end at x = 11.5 and begin again at 12.5; the small rectangle on row 11 closes
    // that gap as the bridge.
    Mask glasses = k.mask().circle(9.0F, 12.0F, 2.5F).circle(15.0F, 12.0F, 2.5F);
    glasses.subtract(k.mask().circle(9.0F, 12.0F, 1.5F).circle(15.0F, 12.0F, 1.5F));
    glasses.rect(11, 11, 2, 1);
    p.fill(glasses, pal::OUTLINE);
    k.eyes(9, 15, 11, Eye::BEAD);
    k.smile(12, 15, 2);
}

void hush(CharacterKit& k) {
    // A ninja: black hood, a slit for the eyes, red headband tails.
    Painter& p = k.p;
    Mask tails = k.mask().line(17, 8, 23, 5, 2.0F).line(17, 9, 22, 11, 2.0F);
    k.part(tails, pal::RED);
    Mask body = k.mask().ellipse(12.0F, 14.5F, 8.0F, 8.5F);
    k.body(body, pal::DARK);
    // The band is given as 16 columns wide, but the hood is only about 10 wide at that height, so
    // clipping trims it to the hood. The tails start at x = 17, where the clipped band ends, and
    // were painted first so that they hang behind.
    p.fill(k.mask().rect(4, 7, 16, 2).intersect(body), pal::RED.base);
    Mask slit = k.mask().roundRect(6, 11, 12, 4, 1);
    p.fill(slit, pal::SKIN.base);
    k.eyes(9, 15, 12);
}

void snooze(CharacterKit& k) {
    // A sleepy one in a striped night cap.
    Painter& p = k.p;
    Mask body = k.mask().ellipse(12.0F, 15.5F, 8.0F, 7.5F);
    k.body(body, pal::LILAC);
    Mask cap = k.mask().polygon(P{{4, 11}, {20, 11}, {21, 3}, {12, 5}});
    k.part(cap, pal::BLUE);
    for (int x = 6; x < 20; x += 4) {
        p.line(x, 10, x + 2, 5, pal::BLUE.light);
    }
    Mask pom = k.mask().circle(21.0F, 3.5F, 2.2F);
    k.part(pom, pal::CREAM);
    k.eyes(9, 15, 14, Eye::CLOSED);
    // Only the living rider sleeps: the open mouth and the letter Z in the top left corner are
    // left out of the death sprite, which takes its mouth from the kit instead.
    if (!k.dead()) {
        p.rect(11, 18, 2, 2, pal::OUTLINE);
        p.text(PixelFont::tiny(), "Z", 1, 1, pal::WHITE);
    } else {
        k.smile(12, 18, 2);
    }
}

void alarmDroid(CharacterKit& k) {
    // A round robot with a siren on its head.
    Painter& p = k.p;
    p.line(3, 3, 5, 5, pal::RED.light);
    p.line(20, 3, 18, 5, pal::RED.light);
    p.hline(1, 3, 7, pal::RED.light);
    p.hline(20, 22, 7, pal::RED.light);
    Mask siren = k.mask().roundRect(9, 2, 6, 6, 2);
    k.part(siren, pal::RED);
    p.rect(10, 3, 2, 2, pal::RED.shine);
    Mask body = k.mask().ellipse(12.0F, 16.0F, 8.5F, 7.0F);
    k.body(body, pal::GREY);
    p.hline(4, 20, 19, pal::YELLOW.base);
    for (int x = 5; x < 20; x += 3) {
        p.pixel(x, 19, pal::OUTLINE);
    }
    Mask visor = k.mask().roundRect(6, 11, 12, 5, 2);
    p.fill(visor, pal::NAVY.dark);
    // As the visor is nearly as dark as an outline, living eyes are bright bars on top of it; the
    // kit's eyes appear only in death.
    if (k.dead()) {
        k.eyes(9, 15, 13);
    } else {
        p.rect(8, 13, 3, 2, pal::NEON_CYAN);
        p.rect(13, 13, 3, 2, pal::NEON_CYAN);
    }
}

void sacky(CharacterKit& k) {
    // A paper bag with a face cut into it.
    Painter& p = k.p;
    P outline{{5, 23}, {19, 23}, {19, 6}};
    // The bag's torn top is a zigzag: even columns give y = 4, odd ones y = 6. The loop runs right
    // to left because the outline has just come up the right side; the other direction would make
    // it cross itself. Both end columns, 19 and 5, are odd, so they meet the corners at y = 6, and
    // the repeated corner points add no area.
    for (int x = 19; x >= 5; --x) {
        outline.emplace_back(static_cast<float>(x), x % 2 == 0 ? 4.0F : 6.0F);
    }
    outline.emplace_back(5.0F, 6.0F);
    Mask bag = k.mask().polygon(outline);
    k.part(bag, pal::PAPER, 2);
    p.vline(15, 8, 21, pal::PAPER.dark);
    p.hline(6, 18, 8, pal::PAPER.dark);
    if (k.dead()) {
        k.eyes(9, 13, 12);
    } else {
        p.rect(8, 11, 2, 3, pal::OUTLINE);
        p.rect(12, 11, 2, 3, pal::OUTLINE);
    }
    p.fill(k.mask().ellipse(11.0F, 17.5F, 2.5F, 1.5F), pal::OUTLINE);
}

void tomAndTim(CharacterKit& k) {
    // Twins sharing one seat: two heads, two caps.
    Mask shirt = k.mask().ellipse(12.0F, 21.0F, 10.0F, 3.0F);
    k.part(shirt, pal::CREAM);
    Mask left = k.mask().circle(7.0F, 14.5F, 5.5F);
    Mask right = k.mask().circle(17.0F, 14.5F, 5.5F);
    // The heads overlap slightly, the left one ending at x = 12.5 and the right one starting at
    // 11.5. Each is painted as a body of its own, so the right twin comes out in front.
    k.body(left, pal::SKIN);
    k.body(right, pal::SKIN);
    Mask capL = k.mask().ellipse(7.0F, 10.0F, 5.5F, 2.5F).rect(1, 10, 4, 2);
    Mask capR = k.mask().ellipse(17.0F, 10.0F, 5.5F, 2.5F).rect(19, 10, 4, 2);
    // Keeping only rows 0 to 11 cuts both caps off flat, which gives a straight lower edge across
    // dome and peak. The uncut ellipses would reach y = 12.5.
    capL.intersect(k.mask().rect(0, 0, 24, 12));
    capR.intersect(k.mask().rect(0, 0, 24, 12));
    k.part(capL, pal::RED);
    k.part(capR, pal::BLUE);
    k.eyes(5, 9, 14, Eye::BEAD);
    k.eyes(15, 19, 14, Eye::BEAD);
    k.smile(7, 16, 2);
    k.smile(17, 16, 2);
}

void longPup(CharacterKit& k) {
    // A sausage dog, long in the body, with a floppy ear and a red collar.
    Painter& p = k.p;
    Mask tail = k.mask().line(21, 15, 23, 10, 2.0F);
    k.part(tail, pal::BROWN);
    Mask body = k.mask().roundRect(6, 13, 17, 9, 4);
    k.body(body, pal::BROWN);
    p.hline(9, 20, 20, pal::BROWN.light);
    // Head and snout form one mask and go over the front of the body; the ear then goes over the
    // head. This is a side view, so only one eye follows.
    Mask head = k.mask().ellipse(7.0F, 11.0F, 5.5F, 4.5F);
    head.ellipse(2.5F, 13.0F, 2.5F, 2.0F);
    k.part(head, pal::ORANGE);
    p.rect(0, 12, 2, 2, pal::OUTLINE);
    p.hline(2, 5, 15, pal::ORANGE.dark);
    Mask ear = k.mask().ellipse(10.0F, 12.0F, 1.8F, 3.5F);
    k.part(ear, pal::BROWN);
    k.eye(6, 10, Eye::BIG);
    p.fill(k.mask().rect(11, 14, 2, 7), pal::RED.base);
    p.pixel(11, 19, pal::GOLD.light);
    // There is no call for a kit mouth here, so besides the eye this is the only change in death:
    // two red pixels replace the middle of the mouth line on row 15, like a tongue.
    if (k.dead()) {
        p.rect(3, 15, 2, 1, pal::RED.light);
    }
}

void goo(CharacterKit& k) {
    // A dripping slime with bubbles inside.
    Painter& p = k.p;
    // Inside this function the name goo means the mask and hides the function itself.
    Mask goo = k.mask().ellipse(12.0F, 15.0F, 9.0F, 7.5F);
    goo.rect(3, 15, 18, 8);
    // The two circles have their centres at y = 24, the lower edge of the canvas, so only their
    // tops bite into the slime's bottom row. The block added afterwards reaches row 23, one row
    // below the rest, and becomes the middle drip.
    goo.subtract(k.mask().circle(7.0F, 24.0F, 1.8F).circle(16.5F, 24.0F, 2.2F));
    goo.rect(10, 21, 3, 3);
    k.body(goo, pal::MINT);
    p.fill(k.mask().circle(16.5F, 16.5F, 1.5F), pal::MINT.light);
    p.fill(k.mask().circle(7.5F, 19.0F, 1.0F), pal::MINT.light);
    p.rect(7, 10, 2, 1, pal::WHITE);
    p.pixel(6, 11, pal::WHITE);
    k.eyes(9, 15, 13, Eye::BIG);
    k.smile(12, 17, 4);
}

void kip(CharacterKit& k) {
    // A chick still in its egg shell.
    Mask body = k.mask().ellipse(12.0F, 12.5F, 7.5F, 7.5F);
    k.body(body, pal::YELLOW);
    Mask tuft = k.mask().line(12, 5, 10, 1, 1.6F).line(12, 5, 14, 1.5F, 1.6F);
    k.part(tuft, pal::YELLOW);
    P shell{{3, 14}, {21, 14}, {21, 21}, {18, 23}, {6, 23}, {3, 21}};
    Mask egg = k.mask().polygon(shell);
    // The crack is made by cutting a zigzag strip out of the shell's top. Where the strip dips to
    // y = 17 or 17.5 the shell is low, and at x = 8, 13 and 18 it rises to 14, leaving teeth at
    // full height. The chick was painted first, so it shows through the notches.
    egg.subtract(k.mask().polygon(P{{3, 13},
                                    {5.5F, 17},
                                    {8, 14},
                                    {10.5F, 17.5F},
                                    {13, 14},
                                    {15.5F, 17.5F},
                                    {18, 14},
                                    {21, 17},
                                    {21, 13}}));
    k.part(egg, pal::CREAM, 2);
    Mask beak = k.mask().polygon(P{{10, 12}, {14, 12}, {12, 15}});
    k.part(beak, pal::ORANGE);
    k.eyes(9, 15, 9);
}

void petal(CharacterKit& k) {
    // A flower face in a ring of petals.
    Mask petals = k.mask();
    // Eight circles stand 45 degrees apart on a radius of 6.5. Neighbouring centres are about 5
    // apart and each circle is 7.2 across, so the petals join into a closed ring. The petals leave
    // at most a small hole in the middle, which the face of radius 5 covers.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.785398F;
        petals.circle(12 + std::cos(a) * 6.5F, 12.5F + std::sin(a) * 6.5F, 3.6F);
    }
    k.body(petals, pal::PINK);
    Mask leaves = k.mask().ellipse(6.0F, 21.5F, 4.0F, 1.8F).ellipse(18.0F, 21.5F, 4.0F, 1.8F);
    k.part(leaves, pal::GREEN);
    Mask face = k.mask().circle(12.0F, 12.5F, 5.0F);
    k.body(face, pal::YELLOW);
    k.eyes(10, 14, 11);
    k.smile(12, 14, 4);
    k.cheeks(8, 16, 14);
}

void raiderOlaf(CharacterKit& k) {
    // A viking: horned helmet and a braided red beard.
    Painter& p = k.p;
    Mask horns =
        k.mask().polygon(P{{3, 10}, {1, 2}, {6, 8}}).polygon(P{{21, 10}, {23, 2}, {18, 8}});
    k.part(horns, pal::CREAM);
    Mask face = k.mask().ellipse(12.0F, 13.0F, 7.0F, 6.5F);
    k.body(face, pal::SKIN);
    Mask beard = k.mask().ellipse(12.0F, 18.5F, 7.5F, 4.5F);
    // The cut opens the beard around (12, 15) so that the skin behind it shows and the mouth,
    // drawn there at the end, is not lost in the hair.
    beard.subtract(k.mask().ellipse(12.0F, 15.0F, 3.0F, 1.2F));
    k.part(beard, pal::ORANGE, 2);
    p.vline(9, 19, 22, pal::ORANGE.dark);
    p.vline(15, 19, 22, pal::ORANGE.dark);
    Mask helmet = k.mask().ellipse(12.0F, 9.0F, 8.0F, 5.0F);
    // The final false makes this rectangle erase instead of add. Everything from row 10 down goes,
    // and only the dome on the rows above is left as a helmet.
    helmet.rect(0, 10, 24, 14, false);
    k.part(helmet, pal::GREY, 2);
    p.hline(4, 19, 9, pal::GOLD.base);
    p.rect(11, 9, 2, 5, pal::GREY.base);
    k.eyes(9, 15, 12);
    k.smile(12, 15, 2);
}

void goggles(CharacterKit& k) {
    // An aviator: leather cap, big goggles, a scarf.
    Painter& p = k.p;
    Mask scarf = k.mask().ellipse(12.0F, 21.0F, 8.5F, 2.5F).line(16, 21, 22, 17, 2.5F);
    k.part(scarf, pal::RED);
    Mask head = k.mask().ellipse(12.0F, 13.0F, 7.5F, 7.5F);
    k.body(head, pal::BROWN);
    p.fill(k.mask().ellipse(12.0F, 16.0F, 5.5F, 3.5F).intersect(head), pal::SKIN.base);
    // The strap runs straight across the head and is painted before the lenses, which then
    // interrupt it.
    p.hline(4, 19, 11, pal::DARK.base);
    Mask lenses = k.mask().circle(9.0F, 11.5F, 3.0F).circle(15.0F, 11.5F, 3.0F);
    p.fill(lenses, pal::GREY.light);
    p.edge(lenses, pal::OUTLINE);
    Mask glass = k.mask().circle(9.0F, 11.5F, 1.8F).circle(15.0F, 11.5F, 1.8F);
    p.fill(glass, pal::TEAL.light);
    // Alive, the glass hides the eyes and only two white glints are drawn; the death sprite puts
    // the kit's eyes on the glass instead.
    if (k.dead()) {
        k.eyes(9, 15, 11);
    } else {
        p.pixel(8, 10, pal::WHITE);
        p.pixel(14, 10, pal::WHITE);
    }
    k.smile(12, 16, 2);
}

void smiley(CharacterKit& k) {
    // A plain happy yellow ball.
    Painter& p = k.p;
    Mask ball = k.mask().circle(12.0F, 14.5F, 8.5F);
    k.body(ball, pal::YELLOW);
    if (k.dead()) {
        k.eyes(9, 15, 11);
        p.hline(9, 15, 18, pal::OUTLINE);
    } else {
        p.rect(8, 10, 2, 3, pal::OUTLINE);
        p.rect(14, 10, 2, 3, pal::OUTLINE);
        Mask grin = k.mask().ellipse(12.0F, 16.0F, 5.0F, 3.5F);
        // Erasing rows 0 to 15 halves the ellipse, so a half-moon with a flat top remains from row
        // 16 down. The red line on row 18 lies inside it as the tongue.
        grin.rect(0, 0, 24, 16, false);
        p.fill(grin, pal::OUTLINE);
        p.hline(10, 13, 18, pal::RED.base);
    }
}

void gill(CharacterKit& k) {
    // An axolotl with frilly gills.
    Painter& p = k.p;
    Mask frills = k.mask();
    // The sign mirrors three strokes to either side of x = 12. Each rises outwards by 3: the first
    // on the left goes from (6, 11) to (1, 8). The inner ends fall within the head, which is
    // painted next and hides them.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            const float y = 8.0F + i * 3.5F;
            frills.line(12 + side * 6.0F, y + 3, 12 + side * 11.0F, y, 2.2F);
        }
    }
    k.part(frills, pal::RED);
    Mask head = k.mask().ellipse(12.0F, 14.5F, 8.0F, 7.5F);
    k.body(head, pal::PINK);
    p.fill(k.mask().ellipse(12.0F, 19.0F, 5.5F, 2.5F).intersect(head), pal::PINK.light);
    k.eyes(8, 16, 12, Eye::BEAD);
    k.smile(12, 15, 8);
}

void mango(CharacterKit& k) {
    // A ripe mango, blushing red at the top.
    Painter& p = k.p;
    Mask fruit = k.mask().ellipse(12.0F, 14.5F, 8.0F, 8.5F);
    // A second, lower ellipse shifted to the right makes the fruit lopsided, widening it to x =
    // 21.5 while the first one ends at 20.
    fruit.ellipse(15.0F, 17.0F, 6.5F, 5.5F);
    k.body(fruit, pal::ORANGE);
    // The blush reaches beyond the fruit at the upper left, so it is clipped to the fruit before
    // dithering; otherwise loose red dots would float beside it.
    p.dither(k.mask().ellipse(9.0F, 9.0F, 5.0F, 3.5F).intersect(fruit), pal::RED.base, 8);
    Mask leaf = k.mask().ellipse(15.5F, 4.0F, 4.0F, 1.8F);
    k.part(leaf, pal::GREEN);
    p.vline(12, 3, 6, pal::BROWN.base);
    k.eyes(9, 15, 13);
    k.smile(12, 17, 4);
}

void croaker(CharacterKit& k) {
    // A frog: eyes on top, wide mouth.
    Painter& p = k.p;
    Mask bumps = k.mask().circle(7.0F, 8.5F, 4.0F).circle(17.0F, 8.5F, 4.0F);
    Mask body = k.mask().ellipse(12.0F, 16.0F, 10.0F, 6.5F);
    // The eye bumps are merged into the body before painting, so head and bumps come out as one
    // shape without a seam. The eyes on row 8 then sit on the bumps.
    body.unite(bumps);
    k.body(body, pal::GREEN);
    p.fill(k.mask().ellipse(12.0F, 20.0F, 7.0F, 2.5F).intersect(body), pal::GREEN.light);
    k.eyes(7, 17, 8, Eye::WIDE);
    // The wide living mouth spans columns 4 to 20 and is drawn by hand, with its ends one row
    // higher. Death switches to the kit's mouth, since a hand-drawn line would not turn into a
    // gasp.
    if (k.dead()) {
        k.smile(12, 15, 2);
    } else {
        p.hline(5, 19, 15, pal::OUTLINE);
        p.pixel(4, 14, pal::OUTLINE);
        p.pixel(20, 14, pal::OUTLINE);
    }
}

void tinKnight(CharacterKit& k) {
    // A knight's helmet with a cross-shaped visor.
    Painter& p = k.p;
    Mask helm = k.mask().roundRect(5, 4, 14, 19, 6);
    k.body(helm, pal::STEEL);
    p.vline(8, 6, 18, pal::STEEL.shine);
    Mask visor = k.mask().rect(7, 11, 10, 2).rect(11, 8, 2, 10);
    p.fill(visor, pal::BLACK);
    if (k.dead()) {
        k.eyes(9, 15, 12);
    } else {
        p.pixel(9, 11, pal::RED.light);
        p.pixel(15, 11, pal::RED.light);
    }
    p.hline(5, 18, 20, pal::STEEL.dark);
    // The rivets share row 20 with the dark seam and come after it, so they sit on top of the
    // line.
    shapes::rivet(p, 7, 20, pal::STEEL);
    shapes::rivet(p, 16, 20, pal::STEEL);
    Mask crest = k.mask().rect(11, 1, 2, 4);
    k.part(crest, pal::GOLD);
}

void mite(CharacterKit& k) {
    // A tiny red bug on six legs, smaller than anyone.
    Painter& p = k.p;
    // Leg pairs start on rows 15, 17 and 19 and end two rows lower. Their inner ends at x = 7 and
    // 16 lie under the body ellipse, so the legs have to be drawn before it.
    for (int i = 0; i < 3; ++i) {
        p.line(7, 15 + i * 2, 3, 17 + i * 2, pal::OUTLINE);
        p.line(16, 15 + i * 2, 20, 17 + i * 2, pal::OUTLINE);
    }
    p.line(10, 11, 8, 7, pal::OUTLINE);
    p.line(13, 11, 15, 7, pal::OUTLINE);
    p.pixel(8, 7, pal::RED.light);
    p.pixel(15, 7, pal::RED.light);
    Mask body = k.mask().ellipse(11.5F, 16.5F, 6.0F, 5.0F);
    k.body(body, pal::RED);
    p.vline(11, 13, 21, pal::RED.dark);
    p.pixel(9, 17, pal::OUTLINE);
    p.pixel(14, 18, pal::OUTLINE);
    k.eyes(9, 14, 14, Eye::BIG);
}

void highFive(CharacterKit& k) {
    // An open hand, fingers up, face on the palm.
    Painter& p = k.p;
    Mask hand = k.mask().roundRect(5, 11, 14, 12, 4);
    const float fingers[][3] = {
        {6.5F, 4.5F, 7}, {9.5F, 2.5F, 9}, {12.5F, 2.0F, 9}, {15.5F, 3.5F, 8}};
    // The casts drop the fractions, so 6.5 and 4.5 become 6 and 4. Adding 4 to the length sinks
    // each finger into the palm, which begins at row 11: the first covers 4 + 11 rows and ends at
    // row 14, as do the other three.
    for (const auto& f : fingers) {
        hand.roundRect(static_cast<int>(f[0]), static_cast<int>(f[1]), 3,
                       static_cast<int>(f[2]) + 4, 1);
    }
    hand.line(17, 17, 22, 11, 3.0F);
    k.body(hand, pal::SKIN);
    // The fingers are 3 wide and start at columns 6, 9, 12 and 15, so they touch with no gap.
    // These dark lines on the first column of the last three are what tells them apart.
    p.vline(9, 6, 11, pal::SKIN.dark);
    p.vline(12, 4, 11, pal::SKIN.dark);
    p.vline(15, 5, 11, pal::SKIN.dark);
    k.eyes(9, 14, 15);
    k.smile(11, 18, 4);
}

void cousin(CharacterKit& k) {
    // A shaggy hairball in a bowler hat.
    Painter& p = k.p;
    Mask hair = k.mask();
    // Nine thick strands fan out from (12, 12) to the bottom row. Their ends are 2 apart and each
    // is 3 thick, so they merge into one shaggy skirt.
    for (int x = 4; x <= 20; x += 2) {
        hair.line(12, 12, static_cast<float>(x), 23, 3.0F);
    }
    hair.ellipse(12.0F, 13.0F, 8.5F, 7.5F);
    k.body(hair, pal::LILAC);
    for (int x = 5; x <= 19; x += 2) {
        // Strands left of x = 12 lean one pixel to the left and the others one to the right,
        // following the spread of the hair.
        p.line(x, 15, x + (x < 12 ? -1 : 1), 21, pal::LILAC.dark);
    }
    Mask hat = k.mask().ellipse(12.0F, 5.5F, 5.0F, 4.0F);
    // The lower part of the hat's ellipse is erased from row 6 down, and only then is the brim
    // added on rows 6 and 7. In the reverse order the erasing would take the brim away too.
    hat.rect(0, 6, 24, 18, false);
    hat.rect(4, 6, 16, 2);
    k.part(hat, pal::DARK);
    if (k.dead()) {
        k.eyes(9, 15, 11);
    } else {
        p.rect(8, 11, 3, 2, pal::WHITE);
        p.rect(13, 11, 3, 2, pal::WHITE);
        p.pixel(9, 12, pal::OUTLINE);
        p.pixel(14, 12, pal::OUTLINE);
    }
}

void nightMoth(CharacterKit& k) {
    // A moth with spotted wings and feathered feelers.
    Painter& p = k.p;
    // All four wings share one mask, so upper and lower pairs join without a line between them.
    // The body follows and covers the inner edges.
    Mask wings = k.mask().ellipse(5.0F, 12.0F, 5.0F, 7.5F).ellipse(19.0F, 12.0F, 5.0F, 7.5F);
    wings.ellipse(6.0F, 19.5F, 4.0F, 3.5F).ellipse(18.0F, 19.5F, 4.0F, 3.5F);
    k.part(wings, pal::LILAC, 2);
    Mask spots = k.mask().circle(5.0F, 11.0F, 2.0F).circle(19.0F, 11.0F, 2.0F);
    p.fill(spots, pal::PURPLE.base);
    p.pixel(5, 11, pal::YELLOW.light);
    p.pixel(19, 11, pal::YELLOW.light);
    Mask body = k.mask().ellipse(12.0F, 15.0F, 4.5F, 7.5F);
    k.body(body, pal::CREAM);
    for (int y = 15; y <= 21; y += 2) {
        p.hline(9, 14, y, pal::CREAM.dark);
    }
    Mask feelers = k.mask().line(11, 8, 7, 1, 1.2F).line(13, 8, 17, 1, 1.2F);
    p.fill(feelers, pal::BROWN.base);
    k.eyes(10, 14, 11, Eye::BEAD);
}

void stilts(CharacterKit& k) {
    // A wading bird: long neck and bill over a black-and-white body.
    Painter& p = k.p;
    Mask body = k.mask().ellipse(13.0F, 18.0F, 8.0F, 4.5F);
    k.body(body, pal::CREAM);
    Mask wing = k.mask().ellipse(15.5F, 17.5F, 6.0F, 3.0F);
    k.part(wing, pal::DARK);
    // The layers build up from the back: body, wing, neck, head, bill. The neck starts at y = 17
    // inside the body, and the head covers its upper end, so both joints are hidden.
    Mask neck = k.mask().line(8, 17, 7, 6, 2.5F);
    k.part(neck, pal::CREAM);
    Mask head = k.mask().circle(7.5F, 5.0F, 3.0F);
    k.body(head, pal::DARK);
    Mask bill = k.mask().line(4.5F, 5.5F, 0.5F, 8.5F, 1.3F);
    p.fill(bill, pal::ORANGE.base);
    k.eye(8, 4, Eye::BEAD);
    // The red pixel falls on the very spot given for the eye and so must come after it. It is
    // skipped in death, where it would spoil the kit's eye.
    if (!k.dead()) {
        p.pixel(8, 4, pal::RED.light);
    }
}

void scribble(CharacterKit& k) {
    // A doodle on paper that got loose: pencil loops over a white blob.
    Painter& p = k.p;
    Mask blob = k.mask().ellipse(12.0F, 14.5F, 8.5F, 8.0F);
    k.body(blob, pal::CREAM);
    // The loops only look random; they are computed from i, so every run draws the same ones. The
    // start radius cycles through 3, 4.8 and 6.6, and each stroke ends 1.9 radians further on at
    // 0.8 of it. For i = 0 the line goes from (15, 15) to (11, 17).
    for (int i = 0; i < 9; ++i) {
        const float a0 = i * 1.3F;
        const float a1 = a0 + 1.9F;
        const float r0 = 3.0F + (i % 3) * 1.8F;
        p.line(static_cast<int>(12 + std::cos(a0) * r0), static_cast<int>(15 + std::sin(a0) * r0),
               static_cast<int>(12 + std::cos(a1) * r0 * 0.8F),
               static_cast<int>(15 + std::sin(a1) * r0 * 0.8F), pal::GREY.dark);
    }
    k.eyes(9, 15, 11, Eye::BIG);
    k.smile(12, 17, 4);
    p.line(19, 3, 22, 0, pal::YELLOW.base);
    // The dark pixel continues the yellow diagonal by one step, from (19, 3) to (18, 4), and so
    // forms the pencil's point.
    p.pixel(18, 4, pal::OUTLINE);
}

} // namespace

// The table is built on the first call and then kept, so the returned reference stays valid and
// later calls cost nothing. The drawing functions are private to this source, which makes a row
// here their only way out: a new design is not reachable until it is listed. Each row pairs a name
// and two colour entries with its function.
const std::vector<CharacterDesign>& characterDesigns() {
    static const std::vector<CharacterDesign> designs = {
        {"lox", pal::ORANGE, pal::BROWN.dark, lox},
        {"noodle", pal::PURPLE, pal::PURPLE.dark, noodle},
        {"bramble", pal::BROWN, pal::GREEN.dark, bramble},
        {"fizz", pal::GREY, pal::PINK.dark, fizz},
        {"dot", pal::DARK, pal::PURPLE.dark, dot},
        {"marlo", pal::BLUE, pal::NAVY.dark, marlo},
        {"quill", pal::BROWN, pal::BROWN.dark, quill},
        {"wobble", pal::PINK, pal::CREAM.dark, wobble},
        {"sir plume", pal::ORANGE, pal::DARK.base, sirPlume},
        {"blue shade", pal::BLUE, pal::DARK.base, blueShade},
        {"cannon cube", pal::GREY, pal::DARK.base, cannonCube},
        {"taro", pal::BROWN, pal::BROWN.dark, taro},
        {"ferris", pal::GREY, pal::PINK.dark, ferris},
        {"q", pal::YELLOW, pal::ORANGE.dark, q},
        {"duke alden", pal::RED, pal::DARK.base, dukeAlden},
        {"mystic", pal::PURPLE, pal::BLUE.dark, mystic},
        {"pebble", pal::GREY, pal::GREY.dark, pebble},
        {"ned", pal::NAVY, pal::BROWN.dark, ned},
        {"hush", pal::DARK, pal::BLACK, hush},
        {"snooze", pal::LILAC, pal::BLUE.dark, snooze},
        {"alarm droid", pal::GREY, pal::RED.dark, alarmDroid},
        {"sacky", pal::PAPER, pal::BROWN.dark, sacky},
        {"tom and tim", pal::SKIN, pal::BLUE.dark, tomAndTim},
        {"long pup", pal::BROWN, pal::BROWN.dark, longPup},
        {"goo", pal::MINT, pal::MINT.dark, goo},
        {"kip", pal::ORANGE, pal::ORANGE.dark, kip},
        {"petal", pal::GREEN, pal::GREEN.dark, petal},
        {"raider olaf", pal::BROWN, pal::DARK.base, raiderOlaf},
        {"goggles", pal::BROWN, pal::BROWN.dark, goggles},
        {"smiley", pal::YELLOW, pal::ORANGE.dark, smiley},
        {"gill", pal::PINK, pal::PINK.dark, gill},
        {"mango", pal::GREEN, pal::GREEN.dark, mango},
        {"croaker", pal::GREEN, pal::GREEN.dark, croaker},
        {"tin knight", pal::STEEL, pal::STEEL.dark, tinKnight},
        {"mite", pal::DARK, pal::RED.dark, mite},
        {"high five", pal::SKIN, pal::BLUE.dark, highFive},
        {"cousin", pal::LILAC, pal::DARK.base, cousin},
        {"night moth", pal::CREAM, pal::BROWN.dark, nightMoth},
        {"stilts", pal::ORANGE, pal::ORANGE.dark, stilts},
        {"scribble", pal::GREY, pal::DARK.base, scribble},
    };
    return designs;
}

} // namespace art

// The riders: body, death and leg sprites of all 40 characters (and their greyed locked look), the
// pogo stick and its stopper, the friends standing on the end platform, and the debris of the
// characters that burst into pieces.

#include "characters.h"
#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

#include <cmath>
#include <string>

namespace art {

namespace {

constexpr int BODY = CharacterKit::SIZE;

// Draws a design into a canvas one pixel larger on every side, so that the outline fits.
Image drawBody(const CharacterDesign& design, bool dead, bool blink = false) {
    // The design works in its own 24 x 24 coordinates and knows nothing of the margin. Its pixel
    // (x, y) ends up at (x + 1, y + 1) of the 26 x 26 result, so the row it stands on, 23, becomes
    // row 24 and row 25 is left for the outline.
    Image raw(BODY, BODY);
    Painter painter(raw);
    CharacterKit kit(painter, dead, blink);
    design.draw(kit);
    Image out(BODY + 2, BODY + 2);
    out.draw(raw, 1, 1);
    Painter(out).outline();
    return out;
}

// Two legs from the hips down to shoes that stand on the foot pegs of the stick.
Image drawLegs(const CharacterDesign& design) {
    // Everything here is mirrored about x = 9, the middle of the 18 columns: the shoes cover
    // columns 2 to 6 and 11 to 15, their glints sit at 3 and 14. Move one side and the other has
    // to follow.
    Image img(18, 13);
    Painter p(img);
    Mask legs = p.mask().line(6.5F, 0.0F, 5.5F, 9.0F, 2.2F).line(11.5F, 0.0F, 12.5F, 9.0F, 2.2F);
    p.shade(legs, design.legs, 1);
    Mask shoes = p.mask().roundRect(2, 8, 5, 3, 1).roundRect(11, 8, 5, 3, 1);
    p.fill(shoes, design.shoes);
    p.pixel(3, 8, pal::WHITE.withAlpha(160));
    p.pixel(14, 8, pal::WHITE.withAlpha(160));
    // The margin is added left, right and below but not on top, because the body is later drawn
    // over the hips and hides that edge.
    Image out(20, 14);
    out.draw(img, 1, 0);
    Painter(out).outline();
    return out;
}

// The pogo stick: handlebar on top, a spring in the middle, foot pegs near the bottom.
Image drawStick() {
    // The outline is added on this same canvas, so the handle and pegs stay at least one pixel
    // away from the sides. The shaft alone runs down to the last row, 27, where it meets the
    // stopper without a line between them.
    Image img(16, 28);
    Painter p(img);
    Mask shaft = p.mask().rect(7, 2, 2, 26);
    p.shade(shaft, pal::GREY, 1);
    Mask spring = p.mask();
    // Five coils, starting at y = 12, 14, 16, 18 and 20, each dropping one pixel from left to
    // right.
    for (int y = 12; y < 21; y += 2) {
        spring.line(5.0F, static_cast<float>(y), 11.0F, y + 1.0F, 1.2F);
    }
    p.fill(spring, pal::STEEL.light);
    p.edge(spring, pal::STEEL.dark);
    Mask handle = p.mask().roundRect(1, 1, 14, 3, 1);
    p.shade(handle, pal::GREY, 1);
    p.fill(p.mask().rect(1, 1, 3, 3).rect(12, 1, 3, 3), pal::RED.base);
    p.pixel(1, 1, pal::RED.light);
    p.pixel(12, 1, pal::RED.light);
    // The pegs' top row, 23, is the height from which `riderFigure` places legs and body. Moving
    // the pegs means changing the 23 there too.
    Mask pegs = p.mask().rect(2, 23, 12, 2);
    p.shade(pegs, pal::DARK, 1);
    p.pixel(2, 23, pal::DARK.shine);
    p.pixel(13, 23, pal::DARK.shine);
    p.outline();
    return img;
}

// The rubber foot at the bottom of the stick, which squashes on every landing.
Image drawStopper() {
    Image img(10, 7);
    Painter p(img);
    // Starts at row 0 with no room for an outline above, since the end of the stick covers the top
    // two rows.
    Mask foot = p.mask().roundRect(1, 0, 8, 6, 2);
    p.shadeRound(foot, pal::RUBBER);
    p.hline(3, 6, 1, pal::RUBBER.shine);
    p.outline();
    return img;
}

// A friend standing on the end platform: legs under the body, lifted by `hop` pixels, arms up
// when cheering, the body squashed vertically by `squash`.
Image standingFigure(const CharacterDesign& design, bool dead, int hop, bool cheer, float squash,
                     int bob, bool blink) {
    const int width = 30;
    const int height = 44;
    Image img(width, height);
    const Image legs = drawLegs(design);
    Image body = drawBody(design, dead, blink);
    // What the body loses in height it partly gains in width: a squash of 0.75 scales the height
    // by 0.75 and the width by 1 + 0.25 * 0.6 = 1.15. This has to come before the placement below,
    // which reads the body's size.
    if (squash != 1.0F) {
        body = body.squashed(1.0F + (1.0F - squash) * 0.6F, squash);
    }
    // Legs and body both hang from this line, so a hop lifts the whole figure, while `bob` lowers
    // the body alone onto still legs. Unsquashed, the body starts at row 44 - 14 - 26 + 5 = 9. A
    // hop of 8 brings it to row 1, so hops above 9 would cut off its top row.
    const int ground = height - hop;
    const int bodyX = (width - body.width()) / 2;
    const int bodyY = ground - legs.height() - body.height() + 5 + bob;
    // The arms get a canvas of their own so that they are outlined as a separate shape. They go in
    // before the body, which then covers their shoulder ends.
    if (cheer) {
        Image arms(width, height);
        Painter p(arms);
        Mask m = p.mask()
                     .line(bodyX + 5.0F, bodyY + 17.0F, bodyX + 1.0F, bodyY + 8.0F, 2.2F)
                     .line(bodyX + 21.0F, bodyY + 17.0F, bodyX + 25.0F, bodyY + 8.0F, 2.2F);
        p.shade(m, design.legs, 1);
        p.fill(p.mask()
                   .circle(bodyX + 1.0F, bodyY + 7.0F, 1.8F)
                   .circle(bodyX + 25.0F, bodyY + 7.0F, 1.8F),
               design.legs.light);
        p.outline();
        img.draw(arms, 0, 0);
    }
    img.draw(legs, (width - legs.width()) / 2, ground - legs.height());
    img.draw(body, bodyX, bodyY);
    return img;
}

// ---- debris -------------------------------------------------------------------------------------

// A small piece drawn by `draw` on a 10 x 10 canvas and outlined.
template <typename F> Image piece(int size, F draw) {
    // The side is the caller's `size`, and the margin for the outline comes on top: a size of 7
    // gives a 9 x 9 sprite.
    Image img(size, size);
    Painter p(img);
    draw(p);
    Image out(size + 2, size + 2);
    out.draw(img, 1, 1);
    Painter(out).outline();
    return out;
}

Image shard(const pal::Ramp& ramp, std::uint32_t seed, int size) {
    return piece(size, [&](Painter& p) {
        // A generator made afresh from the seed gives the same shard on every run. The braces
        // below evaluate left to right, so the draws go to the corners in a fixed order: top left,
        // top right, bottom right, bottom left. With size 8 and a draw of 0.5 for both
        // coordinates, the first corner lies at (1.6, 1.2).
        Rng rng(seed);
        const float s = static_cast<float>(size);
        Mask m = p.mask().polygon({{rng.unit() * s * 0.4F, rng.unit() * s * 0.3F},
                                   {s - rng.unit() * s * 0.3F, rng.unit() * s * 0.4F},
                                   {s - rng.unit() * s * 0.2F, s - rng.unit() * s * 0.4F},
                                   {rng.unit() * s * 0.3F, s - rng.unit() * s * 0.2F}});
        p.shade(m, ramp, 1);
    });
}

Image blob(const pal::Ramp& ramp, float r) {
    // The smallest whole square that holds the circle, plus one pixel: r = 3.2 gives 7 + 1 = 8,
    // with the circle reaching from 0.8 to 7.2.
    const int size = static_cast<int>(std::ceil(r * 2)) + 1;
    return piece(size, [&](Painter& p) {
        Mask m = p.mask().circle(size / 2.0F, size / 2.0F, r);
        p.shadeRound(m, ramp);
        p.pixel(size / 2 - 1, size / 2 - 1, ramp.shine);
    });
}

Image cogPiece(const pal::Ramp& ramp) {
    return piece(9, [&](Painter& p) {
        Mask m = shapes::cog(9, 9, 4.5F, 4.5F, 4.5F, 3.2F, 6, 0.0F);
        // Punches the axle hole out of the mask before shading, so the canvas stays transparent
        // there.
        m.circle(4.5F, 4.5F, 1.2F, false);
        p.shade(m, ramp, 1);
    });
}

Image stickPiece(const pal::Ramp& ramp, const pal::Ramp& tip) {
    return piece(9, [&](Painter& p) {
        p.shade(p.mask().line(1.5F, 7.5F, 6.0F, 3.0F, 1.6F), ramp, 1);
        // Drawn second so that the knob covers the upper end of the rod.
        p.shadeRound(p.mask().circle(6.5F, 2.5F, 2.2F), tip);
    });
}

Image leaf(float angle) {
    // Does not go through `piece`, because the rotation has to happen between drawing and
    // outlining. Outlining last keeps the outline from being resampled along with the leaf.
    Image img(9, 9);
    Painter p(img);
    p.shade(p.mask().ellipse(4.5F, 4.5F, 4.0F, 2.0F), pal::GREEN, 1);
    p.line(1, 4, 7, 4, pal::GREEN.dark);
    Image out(11, 11);
    out.draw(img.rotated(angle, 4.5F, 4.5F), 1, 1);
    Painter(out).outline();
    return out;
}

Image noodleBit(float bend) {
    return piece(10, [&](Painter& p) {
        Mask m = p.mask();
        // Overlapping circles along a sine make one wavy tube. `bend` is the height of the wave,
        // and a negative value flips it. With the radius of 1.8 around row 5, a bend beyond 3.2
        // could push the tube past the 10-pixel canvas.
        for (int x = 1; x < 9; ++x) {
            m.circle(static_cast<float>(x), 5.0F + std::sin(x * 0.8F) * bend, 1.8F);
        }
        p.shadeRound(m, pal::PURPLE);
    });
}

Image cabin(Rgba colour) {
    return piece(7, [&](Painter& p) {
        p.rect(1, 2, 5, 4, colour);
        p.hline(1, 5, 2, pal::WHITE.withAlpha(200));
        p.rect(2, 3, 3, 1, pal::NAVY.dark);
        p.vline(3, 0, 1, pal::GREY.base);
    });
}

Image paperScrap(std::uint32_t seed) {
    // The shard comes back with its outline and margin already added, so the mark at (4, 4) is (3,
    // 3) in the shard's own 8 x 8 square.
    Image s = shard(pal::PAPER, seed, 8);
    Painter p(s);
    p.pixel(4, 4, pal::PAPER.dark);
    return s;
}

Image cap(const pal::Ramp& ramp) {
    return piece(9, [&](Painter& p) {
        Mask m = p.mask().ellipse(4.5F, 5.0F, 4.0F, 3.0F);
        // Cuts the ellipse down to a dome above row 5. The brim is added afterwards, in rows 5 and
        // 6, as this cut would erase it.
        m.rect(0, 5, 9, 4, false);
        m.rect(4, 5, 5, 2);
        p.shade(m, ramp, 1);
    });
}

Image lens() {
    return piece(7, [&](Painter& p) {
        Mask m = p.mask().circle(3.5F, 3.5F, 3.2F);
        // The larger disc goes first; the glass of radius 2.0 then leaves a grey rim about 1.2
        // pixels wide.
        p.fill(m, pal::GREY.light);
        p.fill(p.mask().circle(3.5F, 3.5F, 2.0F), pal::TEAL.light);
        p.pixel(2, 2, pal::WHITE);
    });
}

Image strap(const pal::Ramp& ramp) {
    return piece(10, [&](Painter& p) { p.shade(p.mask().line(1, 7, 8, 3, 2.0F), ramp, 1); });
}

// Each list holds the pieces of one bursting character, in the colours passed to the shape
// helpers. No two shards share a seed, so they differ in shape even where size and colours match.
// A new shard should take an unused number.
void addDebris(SpriteCatalog& catalog) {
    const Pivot c = Pivot::centre();
    catalog.addList("alarm_droid_debris",
                    {blob(pal::RED, 3.0F), cogPiece(pal::GREY), shard(pal::GREY, 3, 8),
                     shard(pal::NAVY, 5, 7), stickPiece(pal::GREY, pal::RED),
                     cogPiece(pal::YELLOW)},
                    c);
    catalog.addList("arcade_machine_debris",
                    {shard(pal::TEAL, 7, 7), stickPiece(pal::GREY, pal::RED),
                     blob(pal::YELLOW, 2.0F), shard(pal::PURPLE, 9, 9), blob(pal::GOLD, 2.5F),
                     shard(pal::PINK, 11, 8)},
                    c);
    catalog.addList("green_debris",
                    {leaf(0.3F), leaf(-0.9F), stickPiece(pal::BROWN, pal::GREEN),
                     blob(pal::RED, 1.8F), blob(pal::GREEN, 3.2F), blob(pal::GREEN, 2.4F)},
                    c);
    catalog.addList("purple_debris",
                    {noodleBit(1.5F), noodleBit(-1.2F), noodleBit(0.5F), blob(pal::PURPLE, 2.5F),
                     blob(pal::PURPLE, 1.8F)},
                    c);
    catalog.addList("ferris_debris",
                    {cabin(pal::YELLOW.base), cabin(pal::TEAL.base), cabin(pal::ORANGE.base),
                     strap(pal::PINK), blob(pal::YELLOW, 2.8F), shard(pal::GREY, 13, 8)},
                    c);
    catalog.addList(
        "paper_bag_debris",
        {paperScrap(21), paperScrap(22), paperScrap(23), paperScrap(24), shard(pal::PAPER, 25, 10)},
        c);
    catalog.addList("siamese_debris",
                    {cap(pal::RED), cap(pal::BLUE), shard(pal::CREAM, 31, 8), blob(pal::SKIN, 2.5F),
                     blob(pal::SKIN, 2.0F)},
                    c);
    catalog.addList("goo_debris",
                    {blob(pal::MINT, 3.2F), blob(pal::MINT, 2.5F), blob(pal::MINT, 2.0F),
                     blob(pal::MINT, 1.5F), blob(pal::MINT, 2.8F)},
                    c);
    catalog.addList("goggles_debris",
                    {lens(), lens(), strap(pal::DARK), strap(pal::RED), shard(pal::BROWN, 41, 9)},
                    c);
}

} // namespace

Image riderFigure(const CharacterDesign& design) {
    const Image stopper = drawStopper();
    const Image stick = drawStick();
    const Image legs = drawLegs(design);
    const Image body = drawBody(design, false);
    const int w = 32;
    const int h = 60;
    Image img(w, h);
    // The stick overlaps the top two rows of the stopper: 60 - 7 + 2 - 28 = 27, so it fills rows
    // 27 to 54 while the stopper begins at 53. The drawing order below is back to front.
    const int stickTop = h - stopper.height() + 2 - stick.height();
    img.draw(stopper, (w - stopper.width()) / 2, h - stopper.height());
    img.draw(stick, (w - stick.width()) / 2, stickTop);
    // Puts the legs at row 27 + 23 - 14 + 2 = 38. The shoes end at row 10 of their sprite, and so
    // at 48, with their outline at 49, directly above the pegs at 50.
    img.draw(legs, (w - legs.width()) / 2, stickTop + 23 - legs.height() + 2);
    // The body starts at row 16 and ends at row 41, four rows into the legs, which hides the open
    // tops of the hips.
    img.draw(body, (w - body.width()) / 2, stickTop + 23 - legs.height() - body.height() + 6);
    return img;
}

// The neutral pose, with the same arguments as the first idle frame of a friend.
Image standingRider(const CharacterDesign& design) {
    return standingFigure(design, false, 0, false, 1.0F, 0, false);
}

void addCharacters(SpriteCatalog& catalog) {
    catalog.beginGroup("characters");
    const auto& designs = characterDesigns();
    // Half of the 26 columns across, and down to the edge between the body's lowest row, 24, and
    // the outline row below it. The pivot thus lies where the body stands, not under its outline.
    const Pivot body = Pivot::pixel(13.0F, 25.0F, BODY + 2, BODY + 2);
    const Pivot legs = Pivot::bottomCentre();
    std::vector<Image> normal;
    std::vector<Image> death;
    std::vector<Image> limbs;
    // The three lists grow together in design order, so one index picks the same character in
    // each.
    for (const CharacterDesign& d : designs) {
        normal.push_back(drawBody(d, false));
        death.push_back(drawBody(d, true));
        limbs.push_back(drawLegs(d));
    }
    catalog.addList("character_normal", normal, body);
    catalog.addList("character_death", death, body);
    catalog.addList("character_limbs", limbs, legs);
    const Image stick = drawStick();
    const Image stopper = drawStopper();
    catalog.add("pogo_stick", stick, Pivot::bottomCentre());
    catalog.add("pogo_stopper", stopper, Pivot::bottomCentre());

    catalog.beginGroup("characters_locked");
    std::vector<Image> lockedBodies;
    std::vector<Image> lockedLimbs;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        // Greyed copies of the finished sprites keep the same index and pivot as the coloured
        // ones. Death sprites have no locked version.
        lockedBodies.push_back(normal[i].greyed());
        lockedLimbs.push_back(limbs[i].greyed());
    }
    catalog.addList("character_locked_normal", lockedBodies, body);
    catalog.addList("character_locked_limbs", lockedLimbs, legs);
    catalog.add("pogo_stick_locked", stick.greyed(), Pivot::bottomCentre());
    catalog.add("pogo_stopper_locked", stopper.greyed(), Pivot::bottomCentre());

    catalog.beginGroup("friends");
    // The friends on the end platform, in the order of its three props: noodle, bramble, lox.
    const char* friends[] = {"noodle", "bramble", "lox"};
    for (int f = 0; f < 3; ++f) {
        // Finds the design by name, the last match winning. The design table has to contain all
        // three names, because the pointer starts out null and is dereferenced for every figure
        // below.
        const CharacterDesign* d = nullptr;
        for (const auto& design : designs) {
            if (design.name == friends[f]) {
                d = &design;
            }
        }
        const std::string list = std::string("friend_") + friends[f];
        std::vector<Image> idle;
        for (int i = 0; i < 8; ++i) {
            // Gives 0, 0, 1, 1, 0, 0, 1, 1: the body sinks by a pixel for two frames out of four.
            // The single blink falls on frame 5, while the body is up.
            const int bob = (i / 2) % 2;
            idle.push_back(standingFigure(*d, false, 0, false, 1.0F, bob, i == 5));
        }
        std::vector<Image> victory;
        // One jump, starting and ending on the ground so that the frames can loop. Only frame 0 is
        // squashed, as the crouch before the leap.
        const int hops[] = {0, 3, 6, 8, 8, 6, 3, 0};
        for (int i = 0; i < 8; ++i) {
            victory.push_back(
                standingFigure(*d, false, hops[i], true, i == 0 ? 0.85F : 1.0F, 0, false));
        }
        catalog.addList(list + "_idle", idle, Pivot::bottomCentre());
        catalog.addList(list + "_victory", victory, Pivot::bottomCentre());
        catalog.add(list + "_death", standingFigure(*d, true, 0, false, 0.75F, 0, false),
                    Pivot::bottomCentre());
    }

    catalog.beginGroup("character_debris");
    addDebris(catalog);
}

} // namespace art

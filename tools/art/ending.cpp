// The layers of the ending scene: the sky, the setting sun, four rows of city that drift left at
// different speeds, the rooftop the characters stand on, and the rolling credits. Each layer is
// as large as its movement over the scene's 3450 fixed steps needs.

#include "characters.h"
#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

#include <cctype>
#include <cmath>
#include <string>

namespace art {

namespace {

// The sky moves down 0.15 a step: over the scene it shows 517 more units of its top, from dusk
// at the bottom to night at the top.
Image sky() {
    const int w = 360;
    const int h = 1120;
    Image img(w, h);
    Painter p(img);
    p.gradient(0, 0, w, h,
               {pal::SKY_0, pal::SKY_0, pal::SKY_1, pal::SKY_2, pal::SKY_3, pal::SKY_4, pal::SKY_5,
                pal::SKY_6, pal::SKY_7});
    // One seeded sequence supplies the row, column, colour and sparkle of each star, in that
    // order. Adding, removing or swapping a draw therefore moves the stars that follow. Rows are
    // drawn from the top 560 of the 1120, which keeps the stars out of the dusk half.
    Rng rng(31);
    for (int k = 0; k < 240; ++k) {
        const int y = rng.range(0, h / 2);
        const int x = rng.range(0, w);
        p.pixel(x, y, rng.chance(20) ? pal::WHITE : pal::LILAC.light);
        if (rng.chance(5)) {
            shapes::sparkle(p, x, y, 1, pal::CREAM.light);
        }
    }
    // A moon that rises into view as the sky moves down.
    Mask moon = p.mask().circle(250.0F, 140.0F, 18.0F);
    // The cut-out circle sits 8 to the right and 6 up, a distance of 10, and its radius is 2
    // smaller. It overshoots the moon on the upper right and leaves a crescent up to 18 - (16 -
    // 10) = 12 thick on the lower left.
    moon.subtract(p.mask().circle(258.0F, 134.0F, 16.0F));
    p.fill(moon, pal::CREAM.light);
    return img;
}

Image sun() {
    Image img(96, 96);
    Painter p(img);
    shapes::glow(p, 48.0F, 48.0F, 48.0F, pal::SKY_7, 90);
    Mask disc = p.mask().circle(48.0F, 48.0F, 26.0F);
    p.fill(disc, pal::SUN);
    // The disc spans rows 22 to 74, and this recolours it from row 52 down. A fresh circle is cut
    // here so that disc stays whole for the bars below.
    p.fill(p.mask().circle(48.0F, 48.0F, 26.0F).intersect(p.mask().rect(0, 52, 96, 44)),
           pal::SKY_7);
    for (int k = 0; k < 4; ++k) {
        // The bars start 6 rows apart and thicken downwards: one row at 56, two at 62, three at
        // 68. Intersecting with the disc keeps them off the glow around it.
        p.fill(p.mask().rect(0, 56 + k * 6, 96, 1 + k).intersect(disc), pal::SKY_6);
    }
    return img;
}

// A row of buildings: darker and with more lit windows the nearer it is.
Image cityRow(int width, int height, std::uint32_t seed, Rgba body, Rgba lit, int windows, int minH,
              int maxH) {
    Image img(width, height);
    Painter p(img);
    Rng rng(seed);
    int x = 0;
    // Buildings go up from left to right until one reaches or crosses the right edge, so the last
    // may be cut off. The random draws are shared by sizes, roof details and windows, so a change
    // to one building alters those after it.
    while (x < width) {
        const int bw = rng.range(20, 54);
        const int top = height - rng.range(minH, maxH);
        p.rect(x, top, bw, height - top, body);
        if (rng.chance(35)) {
            // The roof box is inset 3 on both sides: a building 20 wide gets a box 14 wide. The
            // mast below rises 14 from the same roof line, so it still shows 8 rows above a box of
            // 6.
            p.rect(x + 3, top - 6, bw - 6, 6, body);
        }
        if (rng.chance(30)) {
            const int ax = x + bw / 2;
            p.vline(ax, top - 14, top, body);
            p.pixel(ax, top - 15, pal::RED.light);
        }
        // Windows repeat every 6 rows and 5 columns but are 3 tall and 2 wide, which leaves wall
        // between them. The loop limits let the last window end on the bottom row of the picture
        // and keep at least one column of wall at the right.
        for (int wy = top + 4; wy < height - 2; wy += 6) {
            for (int wx = x + 3; wx < x + bw - 2; wx += 5) {
                if (rng.chance(windows)) {
                    p.rect(wx, wy, 2, 3, lit);
                }
            }
        }
        // A gap of 0 joins two buildings into one block. The width of at least 20 is what
        // guarantees that the loop moves on and ends.
        x += bw + rng.range(0, 5);
    }
    return img;
}

// The roof the friends stand on, long enough for its 897-unit drift.
Image roof() {
    // The drift of 897 plus the sky's width of 360 comes to 1257, so the roof still covers the
    // right edge at the end of the scene.
    const int w = 1260;
    const int h = 110;
    Image img(w, h);
    Painter p(img);
    // The deck starts at row 40, and the rows above it are room for the props, whose heights are
    // all measured up from top.
    const int top = 40;
    p.rect(0, top, w, h - top, pal::WALL.dark);
    // The ledge begins 2 before the left edge and ends 2 past the right one, so it runs out of the
    // picture at both sides instead of showing its ends.
    p.shadeOutlined(p.mask().rect(-2, top, w + 4, 7), pal::WALL, 1, pal::INK);
    Rng rng(8);
    for (int x = 6; x < w; x += 14) {
        p.rect(x, top + 12, 6, 4, pal::WALL.base);
    }
    int x = 30;
    // Props start before column 1200 and the widest, the string of lights, reaches 40 further, so
    // it ends inside the 1260 columns. A new prop must also stay narrower than the smallest step
    // of 70 or it can run into its neighbour.
    while (x < w - 60) {
        const int kind = rng.range(0, 4);
        if (kind == 0) {
            // Vent.
            Mask vent =
                p.mask().rect(x, top - 14, 14, 14).ellipse(x + 7.0F, top - 14.0F, 8.0F, 3.0F);
            p.shadeOutlined(vent, pal::GREY, 1, pal::INK);
        } else if (kind == 1) {
            // Antenna.
            p.vline(x + 6, top - 34, top, pal::INK);
            p.hline(x, x + 12, top - 26, pal::INK);
            p.hline(x + 2, x + 10, top - 18, pal::INK);
            p.pixel(x + 6, top - 35, pal::RED.light);
        } else if (kind == 2) {
            // Water tower.
            Mask tank = p.mask().rect(x, top - 36, 24, 20);
            p.shadeOutlined(tank, pal::WOOD, 2, pal::INK);
            // The roof triangle overhangs the 24-wide tank by 2 on both sides and is painted after
            // it, so it covers the tank's top edge. The two legs fill the 16 rows between tank and
            // deck.
            p.fill(
                p.mask().polygon(
                    {{x - 2.0F, top - 35.0F}, {x + 26.0F, top - 35.0F}, {x + 12.0F, top - 44.0F}}),
                pal::GREY.dark);
            p.vline(x + 4, top - 16, top, pal::INK);
            p.vline(x + 19, top - 16, top, pal::INK);
        } else {
            // A string of lights between two poles.
            p.vline(x, top - 20, top, pal::INK);
            p.vline(x + 40, top - 20, top, pal::INK);
            for (int k = 0; k <= 40; ++k) {
                // Half a sine wave added to a downward-growing row makes the wire sag: it hangs at
                // top - 20 at the poles and about 6 rows lower in the middle, at k = 20.
                const int y = top - 20 + static_cast<int>(std::sin(k / 40.0F * 3.14159F) * 6.0F);
                p.pixel(x + k, y, pal::INK);
                // Lamps hang at k = 3, 9, 15 and so on up to 39, clear of the left pole. k / 6
                // numbers them from 0, so even ones are yellowish window light and odd ones pink.
                if (k % 6 == 3) {
                    p.rect(x + k, y + 1, 2, 2, (k / 6) % 2 == 0 ? pal::WINDOW : pal::NEON_PINK);
                }
            }
        }
        x += rng.range(70, 140);
    }
    return img;
}

// The credits roll up 0.35 a step, 1207 units over the scene.
Image credits() {
    const int w = 240;
    const int h = 1400;
    Image img(w, h);
    Painter p(img);
    const PixelFont& font = PixelFont::regular();
    int y = 8;
    // Draws one line and moves y below it, so the order of calls is the order on screen. The
    // shadow goes first, one pixel right and down, so the text covers it. A line takes 9 rows per
    // scale step plus its gap: the title starts at 8 and the next line at 8 + 36 + 24 = 68.
    auto line = [&](const std::string& text, Rgba colour, int scale, int after) {
        p.textCentred(font, text, w / 2 + 1, y + 1, pal::SKY_0, scale);
        p.textCentred(font, text, w / 2, y, colour, scale);
        y += 9 * scale + after;
    };
    line("SKYHOP", pal::YELLOW.light, 4, 24);
    line("A TARNWICK GAME", pal::PINK.light, 1, 60);
    const std::pair<const char*, const char*> roles[] = {
        {"GAME DESIGN", "THE SKYHOP TEAM"},
        {"PROGRAMMING", "THE SKYHOP TEAM"},
        {"PIXEL ART", "DRAWN BY OUR OWN GENERATOR"},
        {"MUSIC AND SOUND", "SYNTHESISED AT BUILD TIME"},
        {"LEVELS", "BUILT BY HAND, CELL BY CELL"},
    };
    for (const auto& r : roles) {
        line(r.first, pal::LILAC.light, 1, 6);
        line(r.second, pal::WHITE, 1, 36);
    }
    line("THE RIDERS", pal::LILAC.light, 1, 10);
    for (const CharacterDesign& d : characterDesigns()) {
        // Works on a copy of the name. The cast to unsigned char matters because std::toupper has
        // undefined behaviour for negative values other than EOF, which a plain char can hold.
        std::string upper = d.name;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        line(upper, pal::WHITE, 1, 4);
    }
    y += 40;
    line("SPECIAL THANKS", pal::LILAC.light, 1, 6);
    line("EVERYONE WHO BOUNCED", pal::WHITE, 1, 2);
    line("THIS FAR", pal::WHITE, 1, 60);
    line("SEE YOU ABOVE", pal::YELLOW.light, 2, 4);
    line("THE CITY", pal::YELLOW.light, 2, 0);
    // Cuts the unused rows below the text, leaving a margin of 8. With n riders the text ends at
    // 631 + 13n, so 10 riders give a height of 769. The cap at h means longer credits need a
    // larger h, or their end is lost.
    return img.cropped(0, 0, w, std::min(h, y + 8));
}

} // namespace

// The city rows are passed from far to near. Their widths exceed the sky's 360 by 40, 80, 240 and
// 340, which is the distance they can drift left before their right edge shows. A faster drift or
// a longer scene needs wider rows.
void addEnding(SpriteCatalog& catalog) {
    catalog.beginGroup("ending");
    catalog.add("ending_background", sky(), Pivot::bottomCentre());
    catalog.add("ending_sun", sun(), Pivot::centre());
    catalog.add("ending_parallax_1", cityRow(400, 200, 41, pal::CITY_FAR, pal::SKY_6, 10, 120, 190),
                Pivot::bottomLeft());
    catalog.add("ending_parallax_2",
                cityRow(440, 180, 42, pal::CITY_MID, pal::WINDOW_DIM, 18, 90, 160),
                Pivot::bottomLeft());
    catalog.add("ending_parallax_3",
                cityRow(600, 150, 43, pal::CITY_NEAR, pal::WINDOW_DIM, 24, 70, 130),
                Pivot::bottomLeft());
    catalog.add("ending_parallax_4", cityRow(700, 110, 44, pal::BLACK, pal::WINDOW, 30, 40, 90),
                Pivot::bottomLeft());
    catalog.add("ending_roof", roof(), Pivot::bottomLeft());
    catalog.add("ending_credits", credits(), Pivot::topCentre());
}

} // namespace art

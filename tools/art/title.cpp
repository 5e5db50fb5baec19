// The title screen: 44 frames of the animated title under the names the title screen loads
// ("title screen frames/title_screen_00" ... "_43") and the 23 frames of the tap-to-start prompt.
//
// Frames 0-14 drop the letters of the name in one by one; frames 15-43 are a loop (the title
// screen plays 15..43 over and over), so frame 43 leads back into frame 15. Lox bounces on the
// rooftop below the name with the loop's period throughout.

#include "characters.h"
#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 384;
constexpr int LOOP_START = 15;
constexpr int LOOP_LENGTH = 29;
constexpr float TAU = 6.2831853F;

// One letter of the name: the 5 x 7 glyph at six times its size, filled with the sunset, with a
// thick outline and a drop shadow.
Image logoLetter(char32_t c) {
    const int scale = 6;
    const PixelFont::Glyph* g = PixelFont::regular().glyph(c);
    const int w = g->width * scale;
    const int h = 7 * scale;
    Image img(w + 8, h + 10);
    Painter p(img);
    Mask ink = p.mask();
    for (int r = 0; r < 7; ++r) {
        for (std::size_t col = 0; col < g->rows[static_cast<std::size_t>(r)].size(); ++col) {
            if (g->rows[static_cast<std::size_t>(r)][col] == '#') {
                ink.rect(4 + static_cast<int>(col) * scale, 3 + r * scale, scale, scale);
            }
        }
    }
    // Round off the blocks a little so the letters look cut, not stamped.
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (ink.test(x, y)) {
                const int n = ink.test(x - 1, y) + ink.test(x + 1, y) + ink.test(x, y - 1) +
                              ink.test(x, y + 1);
                if (n <= 2 && !ink.test(x - 1, y - 1) && !ink.test(x + 1, y + 1) &&
                    !ink.test(x + 1, y - 1) && !ink.test(x - 1, y + 1)) {
                    ink.set(x, y, false);
                }
            }
        }
    }
    p.fill(ink.shifted(2, 4), pal::SKY_0);
    const Rgba bands[] = {pal::YELLOW.shine, pal::YELLOW.light, pal::YELLOW.base, pal::ORANGE.light,
                          pal::ORANGE.base,  pal::PINK.base,    pal::PINK.dark};
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (ink.test(x, y)) {
                const int band = std::clamp((y - 3) * 7 / h, 0, 6);
                p.pixel(x, y, bands[band]);
            }
        }
    }
    // A lit top edge on every block.
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (ink.test(x, y) && !ink.test(x, y - 1)) {
                p.pixel(x, y, pal::WHITE);
            }
        }
    }
    p.outline();
    p.outline(pal::OUTLINE);
    return img;
}

Image titleBackground() {
    Image img(WIDTH, HEIGHT);
    Painter p(img);
    p.gradient(0, 0, WIDTH, HEIGHT,
               {pal::SKY_1, pal::SKY_2, pal::SKY_3, pal::SKY_4, pal::SKY_5, pal::SKY_6});
    Rng rng(7);
    for (int k = 0; k < 70; ++k) {
        // One draw per statement: the order of function arguments is up to the compiler.
        const int sx = rng.range(0, WIDTH);
        const int sy = rng.range(0, HEIGHT / 3);
        p.pixel(sx, sy, rng.chance(25) ? pal::WHITE : pal::LILAC.light);
    }
    shapes::glow(p, 220.0F, 262.0F, 110.0F, pal::SKY_7, 70);
    Mask sun = p.mask().circle(220.0F, 262.0F, 44.0F);
    p.fill(sun, pal::SUN);
    for (int k = 0; k < 5; ++k) {
        p.fill(p.mask().rect(0, 262 + k * 8, WIDTH, 2 + k).intersect(sun), pal::SKY_6);
    }
    // Two rows of city, then the rooftop Lox bounces on.
    int x = 0;
    while (x < WIDTH) {
        const int bw = rng.range(18, 40);
        const int top = HEIGHT - rng.range(90, 160);
        p.rect(x, top, bw, HEIGHT - top, pal::CITY_FAR);
        for (int wy = top + 4; wy < HEIGHT; wy += 6) {
            for (int wx = x + 3; wx < x + bw - 2; wx += 5) {
                if (rng.chance(14)) {
                    p.rect(wx, wy, 2, 3, pal::SKY_6);
                }
            }
        }
        x += bw + rng.range(0, 6);
    }
    x = 0;
    while (x < WIDTH) {
        const int bw = rng.range(24, 50);
        const int top = HEIGHT - rng.range(50, 100);
        p.rect(x, top, bw, HEIGHT - top, pal::CITY_MID);
        for (int wy = top + 4; wy < HEIGHT; wy += 6) {
            for (int wx = x + 3; wx < x + bw - 2; wx += 5) {
                if (rng.chance(28)) {
                    p.rect(wx, wy, 2, 3, pal::WINDOW_DIM);
                }
            }
        }
        if (rng.chance(50)) {
            p.vline(x + bw / 2, top - 10, top, pal::CITY_MID);
            p.pixel(x + bw / 2, top - 11, pal::RED.light);
        }
        x += bw + rng.range(0, 4);
    }
    // Rooftop.
    const int roof = HEIGHT - 34;
    Mask parapet = p.mask().rect(0, roof, WIDTH, 34);
    p.fill(parapet, pal::WALL.dark);
    p.shadeOutlined(p.mask().rect(-2, roof, WIDTH + 4, 6), pal::WALL, 1, pal::INK);
    for (int bx = 8; bx < WIDTH; bx += 16) {
        p.rect(bx, roof + 10, 6, 4, pal::WALL.base);
    }
    // A water tower and an antenna on the roof.
    Mask tank = p.mask().rect(24, roof - 40, 30, 24);
    p.shadeOutlined(tank, pal::WOOD, 2, pal::INK);
    p.fill(p.mask().polygon({{22, roof - 39.0F}, {56, roof - 39.0F}, {39, roof - 50.0F}}),
           pal::GREY.dark);
    for (const int lx : {28, 48}) {
        p.vline(lx, roof - 16, roof, pal::INK);
    }
    p.vline(285, roof - 46, roof, pal::INK);
    p.hline(279, 291, roof - 36, pal::INK);
    p.hline(281, 289, roof - 28, pal::INK);
    p.pixel(285, roof - 47, pal::RED.light);
    return img;
}

// How far letter i stands above its place in frame f: each letter drops in over four frames and
// bounces once (all are at rest by frame 12); in the loop each rides a wave that is zero at the
// loop's start, so the loop joins the drop without a jump.
float letterOffset(int i, int f) {
    if (f < LOOP_START) {
        const float t = (f - i) / 4.0F;
        if (t < 0.0F) {
            return -1000.0F;
        }
        if (t < 1.0F) {
            return -90.0F * (1.0F - t * t);
        }
        const float b = (t - 1.0F) * 4.0F / 3.0F;
        return b < 1.0F ? -6.0F * std::sin(b * 3.14159F) : 0.0F;
    }
    const float phase = static_cast<float>(f - LOOP_START) / LOOP_LENGTH;
    return 3.0F * (std::sin(phase * TAU - i * 0.9F) - std::sin(-i * 0.9F));
}

Image titleFrame(int f, const Image& background, const std::vector<Image>& letters,
                 const Image& rider) {
    Image img = background;
    Painter p(img);
    const int total = [&] {
        int w = 0;
        for (const Image& l : letters) {
            w += l.width() - 6;
        }
        return w;
    }();
    int x = (WIDTH - total) / 2 - 2;
    const int baseY = 64;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const float dy = letterOffset(static_cast<int>(i), f);
        if (dy > -500.0F) {
            img.draw(letters[i], x, baseY + static_cast<int>(std::lround(dy)));
        }
        x += letters[i].width() - 6;
    }
    if (f >= LOOP_START) {
        // A glint that runs across the letters once per loop.
        const float phase = static_cast<float>(f - LOOP_START) / LOOP_LENGTH;
        const int gx = static_cast<int>(-40 + phase * (WIDTH + 80));
        for (int y = baseY; y < baseY + 56; ++y) {
            for (int dx = 0; dx < 6; ++dx) {
                const int px = gx + dx + (y - baseY) / 2;
                const Rgba under = img.get(px, y);
                if (under.a == 255 && luminance(under) > 150 && under != pal::WHITE) {
                    img.set(px, y, pal::YELLOW.shine);
                }
            }
        }
        shapes::sparkle(p, 60 + (f * 37) % 200, baseY + 6 + (f * 13) % 40, (f % 3) + 1, pal::WHITE);
    }
    p.textCentred(PixelFont::regular(), "HIGH ABOVE THE CITY", WIDTH / 2 + 1, baseY + 64,
                  pal::SKY_0);
    p.textCentred(PixelFont::regular(), "HIGH ABOVE THE CITY", WIDTH / 2, baseY + 63,
                  pal::LILAC.shine);
    // Lox bouncing on the roof: one hop per loop, squashed on the landing frames.
    const float phase =
        static_cast<float>((f - LOOP_START + 2 * LOOP_LENGTH) % LOOP_LENGTH) / LOOP_LENGTH;
    const float hop = 4.0F * phase * (1.0F - phase);
    Image figure = rider;
    if (phase < 0.07F || phase > 0.95F) {
        figure = figure.squashed(1.15F, 0.86F);
    }
    const int roof = HEIGHT - 34;
    img.draw(figure, 150, roof - figure.height() - static_cast<int>(hop * 70.0F) + 1);
    if (phase < 0.14F) {
        Mask dust = shapes::puff(WIDTH, HEIGHT, 166.0F, roof - 2.0F, 3.0F + phase * 20.0F);
        p.dither(dust, pal::CREAM.light, 12 - static_cast<int>(phase * 60.0F));
    }
    return img;
}

Image tapFrame(int f) {
    const int w = 150;
    const int h = 26;
    Image img(w, h);
    Painter p(img);
    const float pulse = (std::cos(f * TAU / 23.0F) + 1.0F) / 2.0F;
    const Rgba ink =
        pulse > 0.66F ? pal::WHITE : (pulse > 0.33F ? pal::YELLOW.shine : pal::YELLOW.light);
    const int lift = pulse > 0.8F ? 1 : 0;
    const PixelFont& font = PixelFont::regular();
    p.textCentred(font, "TAP TO START", w / 2 + 1, 6 - lift + 2, pal::SKY_0, 2);
    p.textCentred(font, "TAP TO START", w / 2, 6 - lift, ink, 2);
    p.outline();
    return img;
}

} // namespace

void addTitle(SpriteCatalog& catalog) {
    catalog.beginGroup("title");
    const Image background = titleBackground();
    std::vector<Image> letters;
    for (char32_t c : std::u32string(U"SKYHOP")) {
        letters.push_back(logoLetter(c));
    }
    const Image rider = riderFigure(characterDesigns()[0]);
    for (int f = 0; f < 44; ++f) {
        catalog.add(SpriteCatalog::frameName("title screen frames/title_screen", f),
                    titleFrame(f, background, letters, rider), Pivot::topCentre());
    }
    std::vector<Image> tap;
    for (int f = 0; f < 23; ++f) {
        tap.push_back(tapFrame(f));
    }
    catalog.addList("tap_to_start", tap, Pivot::centre());
}

} // namespace art

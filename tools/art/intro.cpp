// The maker's logo animation for the intro scene: 84 frames, one every 4 fixed steps (show frame
// min(timer / 4, 83)), timed to the intro's sounds. A rider hops in with three bounces (steps 60,
// 106 and 153), throws the pogo stick (171), which lands in the name (198) and bounces once more
// (222) to stand as its letter I; the name lights up with the jingle (263) and holds until the
// title screen opens (335). The background is left clear for the scene's own colour.

#include "characters.h"
#include "groups.h"
#include "painter.h"
#include "shapes.h"

#include <cmath>
#include <string>

namespace art {

namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 160;
constexpr int FRAMES = 84;
constexpr int GROUND = 112;
constexpr float TAU = 6.2831853F;

// Fixed-step times of the intro, in frames of four steps.
constexpr float BOUNCES[] = {15.0F, 26.5F, 38.25F};
constexpr float THROW = 42.75F;
constexpr float FIRST_HIT = 49.5F;
constexpr float SECOND_HIT = 55.5F;
constexpr float JINGLE = 65.75F;

// The name, with a gap where the stick will stand as the I.
const char* const LEFT = "TARNW";
const char* const RIGHT = "CK";

Image stickAlone() {
    Image img(16, 30);
    Painter p(img);
    p.shade(p.mask().rect(7, 2, 2, 24), pal::GREY, 1);
    p.shade(p.mask().roundRect(1, 1, 14, 3, 1), pal::RED, 1);
    p.shade(p.mask().rect(2, 21, 12, 2), pal::DARK, 1);
    p.shadeRound(p.mask().roundRect(5, 25, 6, 5, 2), pal::RUBBER);
    p.outline();
    return img;
}

Image introFrame(int f, const Image& rider, const Image& standing, const Image& stick) {
    Image img(WIDTH, HEIGHT);
    Painter p(img);
    const PixelFont& font = PixelFont::regular();
    const float t = static_cast<float>(f);
    const bool lit = t >= JINGLE;
    const int scale = 3;
    const int nameY = GROUND - 7 * scale;
    const int leftW = font.measure(toU32(LEFT), scale);
    const int gap = 14;
    const int rightW = font.measure(toU32(RIGHT), scale);
    const int nameX = (WIDTH - (leftW + gap + rightW)) / 2;
    const int stickX = nameX + leftW + gap / 2;
    const Rgba ink = lit ? pal::YELLOW.light : pal::LILAC.base;
    // The ground line, and the name once the stick has struck it.
    p.hline(12, WIDTH - 12, GROUND + 1, pal::LILAC.dark);
    if (t >= FIRST_HIT) {
        p.text(font, LEFT, nameX + 1, nameY + 1, pal::SKY_0, scale);
        p.text(font, RIGHT, nameX + leftW + gap + 1, nameY + 1, pal::SKY_0, scale);
        p.text(font, LEFT, nameX, nameY, ink, scale);
        p.text(font, RIGHT, nameX + leftW + gap, nameY, ink, scale);
    }
    if (lit) {
        const float shine = (t - JINGLE) / 8.0F;
        const int sx = nameX - 10 + static_cast<int>(shine * (leftW + gap + rightW + 20));
        for (int y = nameY; y < GROUND; ++y) {
            for (int dx = 0; dx < 4; ++dx) {
                const int x = sx + dx + (y - nameY) / 2;
                if (img.get(x, y) == ink) {
                    img.set(x, y, pal::WHITE);
                }
            }
        }
        if (t >= JINGLE + 2) {
            p.textCentred(font, "GAMES", WIDTH / 2, GROUND + 8, pal::PINK.light, 1);
        }
        for (int k = 0; k < 4; ++k) {
            const float a = k * TAU / 4.0F + t * 0.3F;
            shapes::sparkle(p, static_cast<int>(WIDTH / 2 + std::cos(a) * 70),
                            static_cast<int>(nameY + 8 + std::sin(a) * 18),
                            (f + k) % 3 == 0 ? 2 : 1, pal::WHITE);
        }
    }
    // The rider: three hops in from the left, landing at the bounce times, then it stands.
    const float starts[] = {0.0F, BOUNCES[0], BOUNCES[1]};
    const float xs[] = {-20.0F, 60.0F, 135.0F, 205.0F};
    float rx = xs[3];
    float ry = 0.0F;
    bool onStick = t < THROW;
    for (int k = 0; k < 3; ++k) {
        if (t >= starts[k] && t < BOUNCES[k]) {
            const float u = (t - starts[k]) / (BOUNCES[k] - starts[k]);
            rx = xs[k] + (xs[k + 1] - xs[k]) * u;
            ry = 4.0F * u * (1.0F - u) * (k == 0 ? 60.0F : 40.0F);
        }
    }
    if (t >= BOUNCES[2] && t < THROW) {
        rx = xs[3];
        ry = 0.0F;
    }
    // Once the stick is thrown the rider stands on its own feet.
    Image figure = onStick ? rider : standing;
    const bool landing = onStick && std::fabs(t - BOUNCES[0]) < 1.0F;
    if (landing || std::fabs(t - BOUNCES[1]) < 1.0F || std::fabs(t - BOUNCES[2]) < 1.0F) {
        figure = figure.squashed(1.15F, 0.85F);
    }
    img.draw(figure, static_cast<int>(rx) - figure.width() / 2,
             GROUND + 1 - figure.height() - static_cast<int>(ry));
    if (!onStick) {
        // The stick's flight: up and over into the gap of the name, a bounce, then upright.
        float sx = static_cast<float>(stickX);
        float sy = 0.0F;
        float angle = 0.0F;
        const float from = rx - 6.0F;
        if (t < FIRST_HIT) {
            const float u = (t - THROW) / (FIRST_HIT - THROW);
            sx = from + (stickX - from) * u;
            sy = 4.0F * u * (1.0F - u) * 70.0F;
            angle = u * TAU;
        } else if (t < SECOND_HIT) {
            const float u = (t - FIRST_HIT) / (SECOND_HIT - FIRST_HIT);
            sy = 4.0F * u * (1.0F - u) * 18.0F;
            angle = std::sin(u * TAU) * 0.3F;
        }
        Image s = angle != 0.0F ? stick.rotated(angle, 8.0F, 15.0F) : stick;
        img.draw(s, static_cast<int>(sx) - 8, GROUND + 1 - stick.height() - static_cast<int>(sy));
        if ((t >= FIRST_HIT && t < FIRST_HIT + 2) || (t >= SECOND_HIT && t < SECOND_HIT + 2)) {
            Mask dust =
                shapes::puff(WIDTH, HEIGHT, static_cast<float>(stickX), GROUND - 1.0F, 4.0F);
            p.dither(dust, pal::CREAM.light, 10);
        }
    }
    return img;
}

} // namespace

void addIntro(SpriteCatalog& catalog) {
    catalog.beginGroup("intro");
    const Image rider = riderFigure(characterDesigns()[0]);
    const Image standing = standingRider(characterDesigns()[0]);
    const Image stick = stickAlone();
    std::vector<Image> frames;
    for (int f = 0; f < FRAMES; ++f) {
        frames.push_back(introFrame(f, rider, standing, stick));
    }
    catalog.addList("intro_logo", frames, Pivot::centre());
}

} // namespace art

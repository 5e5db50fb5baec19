// Effects around the rider: the dust puff at every launch, the pop of a death or a stomped friend,
// the alarm droid's explosion, and the unlock stars of the character selection.

#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

#include <cmath>

namespace art {

namespace {

constexpr float PI = 3.14159265F;

// Dust kicked up at the tip of the stick: two puffs rolling out sideways, rising and thinning.
Image puffFrame(int frame) {
    const int w = 32;
    const int h = 14;
    Image img(w, h);
    Painter p(img);
    const float t = frame / 6.0F;
    const float spread = 3.0F + t * 10.0F;
    const float r = 3.5F - t * 2.2F + (frame < 2 ? frame * 0.8F : 0.0F);
    const float y = h - 3.5F - t * 4.0F;
    Mask dust = p.mask();
    for (const float side : {-1.0F, 1.0F}) {
        dust.circle(w / 2.0F + side * spread, y, r);
        dust.circle(w / 2.0F + side * (spread - r * 0.9F), y + r * 0.4F, r * 0.75F);
    }
    if (frame == 0) {
        dust.ellipse(w / 2.0F, h - 2.5F, 6.0F, 2.0F);
    }
    if (frame >= 4) {
        for (int yy = 0; yy < h; ++yy) {
            for (int xx = 0; xx < w; ++xx) {
                if (!Painter::bayer(xx, yy, 16 - (frame - 3) * 4)) {
                    dust.set(xx, yy, false);
                }
            }
        }
    }
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            if (dust.test(xx, yy)) {
                const bool top = !dust.test(xx, yy - 1);
                const bool low = !dust.test(xx, yy + 1) || !dust.test(xx + 1, yy);
                p.pixel(xx, yy, top ? pal::CREAM.light : (low ? pal::LILAC.base : pal::CREAM.base));
            }
        }
    }
    return img;
}

// The cartoon pop: a flash, a ring that widens and breaks up, and sparks flying out.
Image popFrame(int frame) {
    const int size = 40;
    const float c = size / 2.0F;
    Image img(size, size);
    Painter p(img);
    const float t = frame / 17.0F;
    if (frame < 3) {
        Mask flash = shapes::star(size, size, c, c, 7.0F + frame * 4.0F, 3.0F + frame * 2.0F, 0.3F);
        p.fill(flash, frame == 0 ? pal::WHITE : pal::YELLOW.light);
        p.edge(flash, pal::ORANGE.base);
    }
    const float ring = 5.0F + t * 14.0F;
    if (frame >= 1 && frame < 12) {
        Mask m = p.mask().circle(c, c, ring);
        m.subtract(p.mask().circle(c, c, ring - std::max(1.0F, 3.0F - t * 3.0F)));
        if (frame >= 7) {
            // The ring breaks into arcs as it fades.
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const float a = std::atan2(y + 0.5F - c, x + 0.5F - c);
                    if (std::fmod(a + PI + frame * 0.2F, PI / 3.0F) < PI / 6.0F) {
                        m.set(x, y, false);
                    }
                }
            }
        }
        p.fill(m, frame < 6 ? pal::WHITE : pal::CREAM.base);
    }
    // Sparks.
    for (int k = 0; k < 8; ++k) {
        const float a = k * PI / 4.0F + 0.2F;
        const float d = 6.0F + t * 16.0F;
        const int sx = static_cast<int>(c + std::cos(a) * d);
        const int sy = static_cast<int>(c + std::sin(a) * d);
        if (frame >= 2 && frame < 16) {
            const int r = frame < 9 ? 2 : 1;
            shapes::sparkle(p, sx, sy, r, k % 2 == 0 ? pal::YELLOW.light : pal::PINK.light);
        }
    }
    // A little cloud left behind.
    if (frame >= 5) {
        const float r = 4.0F + (frame - 5) * 0.5F;
        Mask smoke = shapes::puff(size, size, c, c + 4.0F, r);
        const int level = std::max(0, 16 - (frame - 5) * 2);
        p.dither(smoke, pal::LILAC.light, level);
    }
    return img;
}

// A bigger blast: a white flash, a fireball that turns to smoke, sparks and bolts.
Image explosionFrame(int frame) {
    const int size = 56;
    const float c = size / 2.0F;
    Image img(size, size);
    Painter p(img);
    Rng rng(1234);
    const float t = frame / 13.0F;
    if (frame <= 1) {
        Mask flash =
            shapes::star(size, size, c, c, 12.0F + frame * 8.0F, 6.0F + frame * 4.0F, 0.0F);
        p.fill(flash, pal::WHITE);
        p.edge(flash, pal::YELLOW.light);
        return img;
    }
    // Fireball made of billows; the hot core shrinks as the smoke takes over.
    Mask cloud = p.mask();
    for (int k = 0; k < 9; ++k) {
        const float a = k * 2 * PI / 9 + rng.unit();
        const float d = 4.0F + t * 12.0F + rng.unit() * 3.0F;
        const float r = 6.0F + t * 6.0F - rng.unit() * 2.0F;
        cloud.circle(c + std::cos(a) * d, c + std::sin(a) * d - t * 6.0F, r);
    }
    if (frame < 8) {
        p.shadeRound(cloud, pal::ORANGE);
        p.edge(cloud, pal::RED.dark);
    } else {
        const int level = std::max(0, 16 - (frame - 8) * 3);
        Mask thin = p.mask();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (cloud.test(x, y) && Painter::bayer(x, y, level)) {
                    thin.set(x, y);
                }
            }
        }
        p.shadeRound(thin, pal::DARK);
    }
    if (frame < 10) {
        const float core = 10.0F - frame;
        Mask hot = p.mask().circle(c, c - t * 4.0F, core);
        p.fill(hot, frame < 5 ? pal::YELLOW.light : pal::YELLOW.base);
        p.fill(p.mask().circle(c, c - t * 4.0F, core * 0.5F), pal::WHITE);
    }
    // Debris: sparks and bolts flying out on arcs.
    for (int k = 0; k < 10; ++k) {
        const float a = k * 2 * PI / 10 + 0.3F;
        const float d = 8.0F + t * 22.0F;
        const int sx = static_cast<int>(c + std::cos(a) * d);
        const int sy = static_cast<int>(c + std::sin(a) * d + t * t * 10.0F);
        if (k % 3 == 0) {
            p.rect(sx, sy, 2, 2, pal::GREY.light);
            p.pixel(sx + 1, sy + 1, pal::OUTLINE);
        } else if (frame < 12) {
            p.pixel(sx, sy, pal::YELLOW.light);
            p.pixel(sx - 1, sy, pal::ORANGE.light);
        }
    }
    return img;
}

// An unlock star: it spins, flashes on its first frames and shrinks away.
Image starFrame(int frame) {
    const int size = 15;
    const float c = size / 2.0F;
    Image img(size, size);
    Painter p(img);
    const float t = frame / 23.0F;
    const float outer = 6.5F * (1.0F - t * 0.8F) + (frame < 3 ? 1.0F : 0.0F);
    Mask star = shapes::star(size, size, c, c, outer, outer * 0.45F, frame * 0.42F);
    p.shade(star, frame < 2 ? pal::CREAM : pal::YELLOW, 1);
    if (frame % 4 < 2 && outer > 3.0F) {
        p.pixel(static_cast<int>(c), static_cast<int>(c), pal::WHITE);
    }
    Painter(img).outline();
    return img;
}

} // namespace

void addCharacterEffects(SpriteCatalog& catalog) {
    catalog.beginGroup("character_effects");
    std::vector<Image> puff;
    for (int f = 0; f < 7; ++f) {
        puff.push_back(puffFrame(f));
    }
    catalog.addList("puff", puff, Pivot::bottomCentre());
    std::vector<Image> pop;
    for (int f = 0; f < 18; ++f) {
        pop.push_back(popFrame(f));
    }
    catalog.addList("pop", pop, Pivot::centre());
    std::vector<Image> blast;
    for (int f = 0; f < 14; ++f) {
        blast.push_back(explosionFrame(f));
    }
    catalog.addList("alarm_droid_explode", blast, Pivot::centre());
    std::vector<Image> stars;
    for (int f = 0; f < 24; ++f) {
        stars.push_back(starFrame(f));
    }
    catalog.addList("star", stars, Pivot::centre());
}

} // namespace art

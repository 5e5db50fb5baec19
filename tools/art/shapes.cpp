/*
 * Builds small motifs from pixel tests and primitive masks. Some functions return a fresh mask of
 * the requested size for the caller to colour, while the others paint straight through a Painter,
 * where later strokes land on top of earlier ones. Loops that measure distance add 0.5 to each
 * coordinate, so they test pixel centres.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace art::shapes {

namespace {
constexpr float PI = 3.14159265F;
}

Mask cog(int width, int height, float cx, float cy, float outer, float inner, int teeth,
         float phase) {
    Mask m(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = x + 0.5F - cx;
            const float dy = y + 0.5F - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > outer) {
                continue;
            }
            if (d <= inner) {
                m.set(x, y);
                continue;
            }
            // Turns the angle into a count of tooth pitches, of which the first half is tooth and
            // the second gap. With 8 teeth and no phase, 10 degrees gives 0.22 and is filled, 30
            // degrees gives 0.67 and is left open.
            float a = std::atan2(dy, dx) / (2 * PI) * teeth + phase;
            // atan2 is negative above the centre; subtracting the floor maps -0.25 to 0.75, so the
            // pattern continues round the whole circle.
            a -= std::floor(a);
            if (a < 0.5F) {
                m.set(x, y);
            }
        }
    }
    return m;
}

void sparkle(Painter& p, int cx, int cy, int r, Rgba c) {
    p.hline(cx - r, cx + r, cy, c);
    p.vline(cx, cy - r, cy + r, c);
    if (r >= 3) {
        p.pixel(cx - 1, cy - 1, c);
        p.pixel(cx + 1, cy - 1, c);
        p.pixel(cx - 1, cy + 1, c);
        p.pixel(cx + 1, cy + 1, c);
    }
}

Mask star(int width, int height, float cx, float cy, float outer, float inner, float angle) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Points lie 36 degrees apart, and the quarter turn back puts the first tip straight up at
        // angle 0, since rows grow downwards.
        const float a = angle - PI / 2 + i * PI / 5;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Mask(width, height).polygon(pts);
}

void rivet(Painter& p, int x, int y, const pal::Ramp& ramp) {
    p.pixel(x, y, ramp.shine);
    p.pixel(x, y + 1, ramp.dark);
}

void coin(Painter& p, float cx, float cy, float radius, float turn) {
    // A negative turn looks like its positive twin, and the floor of 1 keeps the coin visible
    // edge-on: radius 8 at turn 0.1 would give a half-width of 0.8.
    const float rx = std::max(radius * std::fabs(turn), 1.0F);
    Mask rim = p.mask().ellipse(cx, cy, rx, radius);
    if (rx <= 1.6F) {
        // Edge-on: a thin bar with the milled edge.
        p.fill(rim, pal::GOLD.dark);
        p.fill(p.mask().rect(static_cast<int>(cx) - 1, static_cast<int>(cy - radius) + 1, 1,
                             static_cast<int>(radius * 2) - 2),
               pal::GOLD.base);
        return;
    }
    p.shadeRound(rim, pal::GOLD);
    // Just past the edge-on limit rx - 2 is negative, about -0.3 for 1.7, so the floor keeps the
    // face's half-width positive.
    const float irx = std::max(rx - 2.0F, 0.5F);
    Mask face = p.mask().ellipse(cx, cy, irx, radius - 2.0F);
    p.fill(face, pal::GOLD.base);
    p.edge(face, pal::GOLD.dark);
    // The pogo stick stamped on the face.
    if (rx > 3.5F) {
        const int x = static_cast<int>(std::lround(cx - 0.5F));
        const int top = static_cast<int>(cy - radius) + 3;
        const int bottom = static_cast<int>(cy + radius) - 4;
        p.vline(x, top, bottom, pal::GOLD.light);
        p.hline(x - 1, x + 1, top, pal::GOLD.light);
        p.hline(x - 1, x + 1, bottom - 2, pal::GOLD.light);
    }
    // The glint that shows the turn.
    const int gx = static_cast<int>(std::lround(cx - rx * 0.5F));
    p.pixel(gx, static_cast<int>(cy - radius * 0.5F), pal::GOLD.shine);
}

Mask heart(int width, int height, float cx, float cy, float size, float turn) {
    Mask m(width, height);
    // Keeps the division by sx finite when turn is 0.
    const float sx = std::max(std::fabs(turn), 0.12F);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5F - cx) / (size * sx);
            const float v = -(y + 0.5F - cy) / size + 0.15F;
            // The classic implicit heart curve.
            const float a = u * u + v * v - 1.0F;
            if (a * a * a - u * u * v * v * v <= 0.0F) {
                m.set(x, y);
            }
        }
    }
    return m;
}

void glow(Painter& p, float cx, float cy, float radius, Rgba c, int maxAlpha) {
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const float dx = x + 0.5F - cx;
            const float dy = y + 0.5F - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d >= 1.0F) {
                continue;
            }
            // Three flat rings, the pixel-art way of drawing light.
            const int ring = d < 0.4F ? 3 : (d < 0.7F ? 2 : 1);
            // With maxAlpha 110 the rings get 36, 73 and 110 from the outside in; maxAlpha must
            // stay within 0 to 255 to fit the cast.
            p.pixel(x, y, c.withAlpha(static_cast<std::uint8_t>(maxAlpha * ring / 3)));
        }
    }
}

Mask puff(int width, int height, float cx, float cy, float r) {
    Mask m(width, height);
    m.circle(cx, cy, r);
    m.circle(cx - r * 0.8F, cy + r * 0.35F, r * 0.7F);
    m.circle(cx + r * 0.8F, cy + r * 0.3F, r * 0.75F);
    return m;
}

} // namespace art::shapes

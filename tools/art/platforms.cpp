// Platform pieces and what hangs on them: metal girders, crumbling rock with its crack stages,
// hanging wooden decks with their ropes, pipes and steam, conveyor belts, moving platforms, rail
// breaks, the drop shadows and the endless number plate.
//
// Pieces are drawn with their top edge on the landing surface: the pivot is the top-left corner,
// which is where a cell's object stands.

#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

#include <cmath>
#include <functional>
#include <string>

namespace art {

namespace {

constexpr int CELL = 16;
constexpr int PIECE = 32;
// Pieces that tile side by side are drawn on a wider canvas and cut out, so that shading and
// outlines run on across an open side instead of closing it.
constexpr int MARGIN = 6;

enum class End { LEFT, MIDDLE, RIGHT };

bool closedLeft(End e) {
    return e == End::LEFT;
}
bool closedRight(End e) {
    return e == End::RIGHT;
}

using DrawPiece = std::function<void(Painter&, int x0, int x1, int origin)>;

// Runs draw on a canvas with margins and returns the middle `width` columns. x0..x1 is the span
// the piece may fill: the piece itself on a closed side, on into the margin on an open one.
Image tiled(int width, int height, End end, const DrawPiece& draw) {
    Image canvas(width + 2 * MARGIN, height);
    Painter p(canvas);
    const int x0 = closedLeft(end) ? MARGIN : 0;
    const int x1 = closedRight(end) ? MARGIN + width : width + 2 * MARGIN;
    draw(p, x0, x1, MARGIN);
    return canvas.cropped(MARGIN, 0, width, height);
}

// ---- metal girders ---------------------------------------------------------------------------

Image metalPiece(End end) {
    return tiled(PIECE, CELL, end, [](Painter& p, int x0, int x1, int origin) {
        // Two flanges with a zig-zag web between them: a girder you can see the sky through.
        Mask flanges = p.mask();
        flanges.rect(x0, 0, x1 - x0, 5);
        flanges.rect(x0, 11, x1 - x0, 5);
        if (x0 == origin) {
            flanges.rect(origin, 0, 4, CELL);
        }
        if (x1 == origin + PIECE) {
            flanges.rect(origin + PIECE - 4, 0, 4, CELL);
        }
        for (int x = x0; x < x1; ++x) {
            const int local = ((x - origin) % 16 + 16) % 16;
            const int rise = local < 8 ? local : 15 - local;
            const int y = 10 - rise * 5 / 7;
            p.pixel(x, y, pal::STEEL.light);
            p.pixel(x, y + 1, pal::STEEL.dark);
            p.pixel(x, y - 1, pal::OUTLINE);
            if (y + 2 <= 10) {
                p.pixel(x, y + 2, pal::OUTLINE);
            }
        }
        p.shadeOutlined(flanges, pal::STEEL);
        for (int k = 0; k < 4; ++k) {
            const int rx = origin + 4 + 8 * k;
            if (rx > x0 + 3 && rx < x1 - 4) {
                shapes::rivet(p, rx, 2, pal::STEEL);
                shapes::rivet(p, rx, 12, pal::STEEL);
            }
        }
        if (x0 == origin) {
            p.vline(origin + 1, 1, 14, pal::STEEL.light);
        }
        if (x1 == origin + PIECE) {
            p.vline(origin + PIECE - 2, 1, 14, pal::STEEL.dark);
        }
    });
}

// ---- crumbling rock --------------------------------------------------------------------------

// One piece of rock: a row of boulders with dark gaps between them and a ragged underside. `stage`
// is 0 for the intact piece and 1..3 after each bounce: cracks grow, chips and chunks fall out.
Image rockPiece(End end, std::uint32_t seed, int stage) {
    Image img(PIECE, CELL);
    Painter p(img);
    Rng rng(seed);
    std::vector<int> cuts{0};
    while (cuts.back() < PIECE) {
        int next = cuts.back() + rng.range(8, 13);
        if (PIECE - next < 7) {
            next = PIECE;
        }
        cuts.push_back(next);
    }
    Rng damage(seed * 31U + static_cast<std::uint32_t>(stage) * 977U);
    std::vector<Mask> stones;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int sx = cuts[i];
        const int ex = cuts[i + 1];
        const int top = rng.chance(30) ? 1 : 0;
        const int bottom = rng.range(12, 17);
        const bool outerLeft = i == 0 && closedLeft(end);
        const bool outerRight = i + 2 == cuts.size() && closedRight(end);
        // Every stone leaves its first column for the dark gap; a piece that joins a
        // neighbour on its left has that gap at its own edge.
        const int left = outerLeft ? sx : sx + 1;
        Mask stone =
            p.mask().roundRect(left, top, ex - left, bottom - top, outerLeft || outerRight ? 4 : 2);
        if (stage >= 2 && damage.chance(stage == 3 ? 70 : 40)) {
            // A chipped top corner.
            const bool right = damage.chance(50);
            const float cx = static_cast<float>(right ? ex : sx);
            stone.polygon({{cx - 4, -1}, {cx + 4, -1}, {cx, 3.5F}}, false);
        }
        if (stage == 3 && damage.chance(60)) {
            // A chunk gone from the underside.
            stone.circle(static_cast<float>(damage.range(sx + 2, ex - 1)), 15.0F, 3.5F, false);
        }
        stones.push_back(stone);
    }
    Mask all = p.mask();
    for (const Mask& stone : stones) {
        all.unite(stone);
    }
    // Gaps between stones are filled dark so the row reads as one slab.
    Mask gaps = p.mask();
    for (std::size_t i = closedLeft(end) ? 1 : 0; i + 1 < cuts.size(); ++i) {
        for (int y = 0; y < CELL; ++y) {
            const bool before = cuts[i] == 0 || all.test(cuts[i] - 1, y);
            if (before && all.test(cuts[i] + 1, y)) {
                gaps.set(cuts[i], y);
            }
        }
    }
    for (std::size_t i = 0; i < stones.size(); ++i) {
        Mask inner = stones[i];
        // A chipped, uneven top edge.
        for (int x = cuts[i] + 2; x < cuts[i + 1] - 2; ++x) {
            if (pixelHash(x, 1, seed) % 5 == 0) {
                for (int y = 0; y < 3; ++y) {
                    if (inner.test(x, y)) {
                        inner.set(x, y, false);
                        break;
                    }
                }
            }
        }
        stones[i] = inner;
        p.shade(inner, pal::ROCK, 2);
        // Grain: dark pits all over, light flecks on the lit upper half, and a lit facet.
        for (int y = 0; y < CELL; ++y) {
            for (int x = cuts[i]; x < cuts[i + 1]; ++x) {
                if (!inner.test(x, y) || !inner.test(x, y - 1) || !inner.test(x + 1, y)) {
                    continue;
                }
                const std::uint32_t h = pixelHash(x, y, seed + 3U);
                if (h % 11 == 0) {
                    p.pixel(x, y, pal::ROCK.dark);
                } else if (y < 7 && h % 13 == 1) {
                    p.pixel(x, y, pal::ROCK.light);
                }
            }
        }
        const int fx = cuts[i] + 3;
        for (int k = 0; k < 3; ++k) {
            if (inner.test(fx + k, 3 + k) && inner.test(fx + k + 1, 4 + k)) {
                p.pixel(fx + k, 3 + k, pal::ROCK.light);
            }
        }
    }
    all.unite(gaps);
    p.fill(gaps, pal::OUTLINE);
    // Cracks run from the top down, with a lit edge on their left.
    const int cracks = stage == 0 ? 0 : (stage == 1 ? 1 : (stage == 2 ? 3 : 5));
    for (int k = 0; k < cracks; ++k) {
        int cx = damage.range(3, PIECE - 3);
        int cy = damage.range(0, 3);
        const int length = 5 + stage * 3 + damage.range(0, 3);
        for (int step = 0; step < length && cy < CELL; ++step) {
            if (all.test(cx, cy)) {
                p.pixel(cx, cy, pal::OUTLINE);
                if (all.test(cx - 1, cy) && stage < 3) {
                    p.pixel(cx - 1, cy, pal::ROCK.light);
                }
                if (stage == 3) {
                    p.pixel(cx + 1, cy, pal::OUTLINE);
                }
            }
            cy += 1;
            cx += damage.range(-1, 2);
        }
    }
    p.edge(all, pal::OUTLINE);
    return img;
}

// ---- hanging wooden decks -----------------------------------------------------------------------

Image fallingPiece(End end) {
    return tiled(PIECE, CELL, end, [](Painter& p, int x0, int x1, int origin) {
        // Deck boards on a wooden beam, with a diagonal strut under each cell.
        Mask deck = p.mask().rect(x0, 0, x1 - x0, 7);
        p.shadeOutlined(deck, pal::WOOD);
        for (int k = -1; k <= 4; ++k) {
            const int sx = origin + 8 * k + 7;
            if (sx > x0 && sx < x1 - 1) {
                p.vline(sx, 1, 5, pal::WOOD.dark);
            }
        }
        for (int xx = x0 + 1; xx < x1 - 1; ++xx) {
            if (pixelHash(xx - origin, 3, 5) % 5 == 0) {
                p.pixel(xx, 3, pal::WOOD.light);
            }
        }
        Mask frame = p.mask().rect(x0, 6, x1 - x0, 4);
        for (int k = -1; k <= 2; ++k) {
            const float cx = static_cast<float>(origin + CELL * k);
            frame.line(cx + 2, 9, cx + 8, 14.5F, 2.2F);
            frame.line(cx + 14, 9, cx + 8, 14.5F, 2.2F);
        }
        frame.intersect(p.mask().rect(x0, 0, x1 - x0, CELL));
        p.shadeOutlined(frame, pal::BROWN);
        for (int k = -1; k <= 2; ++k) {
            const int cx = origin + CELL * k + 8;
            p.pixel(cx, 13, pal::GREY.shine);
        }
        p.hline(x0 + 1, x1 - 2, 6, pal::OUTLINE);
        for (int k = 0; k < 4; ++k) {
            const int rx = origin + 4 + 8 * k;
            if (rx > x0 + 1 && rx < x1 - 2) {
                p.pixel(rx, 8, pal::GREY.light);
            }
        }
    });
}

// The ropes and handrail of a hanging deck. The short pieces stand on the deck and reach 64 up;
// the long ones are a 16-pixel rope that the game stretches 25 times upwards.
Image railingEnd(bool left) {
    Image img(PIECE, 64);
    Painter p(img);
    const int ropeX = left ? 3 : PIECE - 5;
    // Handrail: a post at the rope and a bar at hip height along the deck.
    Mask rail = p.mask();
    rail.rect(ropeX - 1, 50, 4, 14);
    rail.rect(left ? ropeX : 0, 50, left ? PIECE - ropeX : ropeX + 2, 3);
    p.shadeOutlined(rail, pal::WOOD);
    Mask rope = p.mask().rect(ropeX, 0, 2, 51);
    p.fill(rope, pal::ROPE.base);
    for (int y = 0; y < 51; ++y) {
        if (y % 4 == 0) {
            p.pixel(ropeX, y, pal::ROPE.light);
        }
        if (y % 4 == 2) {
            p.pixel(ropeX + 1, y, pal::ROPE.dark);
        }
    }
    p.vline(ropeX - 1, 0, 49, pal::OUTLINE);
    p.vline(ropeX + 2, 0, 49, pal::OUTLINE);
    // The ring the rope is tied to.
    Mask ring = p.mask().circle(ropeX + 1.0F, 48.0F, 3.0F);
    ring.subtract(p.mask().circle(ropeX + 1.0F, 48.0F, 1.5F));
    p.shadeOutlined(ring, pal::GREY);
    return img;
}

Image railingMiddle() {
    Image img(PIECE, 32);
    Painter p(img);
    Mask rail = p.mask();
    rail.rect(0, 18, PIECE, 3);
    rail.rect(14, 18, 4, 14);
    p.shadeOutlined(rail, pal::WOOD);
    return img;
}

Image longRope(bool left) {
    Image img(PIECE, CELL);
    Painter p(img);
    const int ropeX = left ? 3 : PIECE - 5;
    p.vline(ropeX - 1, 0, CELL - 1, pal::OUTLINE);
    p.vline(ropeX, 0, CELL - 1, pal::ROPE.light);
    p.vline(ropeX + 1, 0, CELL - 1, pal::ROPE.dark);
    p.vline(ropeX + 2, 0, CELL - 1, pal::OUTLINE);
    return img;
}

// ---- pipes and steam ---------------------------------------------------------------------------

void pipeBody(Painter& p, int x0, int x1) {
    // A cylinder lying along x: rows from the top light to the bottom dark.
    const Rgba rows[16] = {
        pal::OUTLINE,     pal::COPPER.light, pal::COPPER.shine, pal::COPPER.light,
        pal::COPPER.base, pal::COPPER.base,  pal::COPPER.base,  pal::COPPER.base,
        pal::COPPER.base, pal::COPPER.dark,  pal::COPPER.base,  pal::COPPER.dark,
        pal::COPPER.dark, pal::COPPER.dark,  pal::OUTLINE,      TRANSPARENT};
    for (int y = 0; y < CELL; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (rows[y].a != 0) {
                p.pixel(x, y, rows[y]);
            }
        }
    }
}

void pipeFlange(Painter& p, int x) {
    Mask flange = p.mask().rect(x, 0, 4, CELL);
    p.shadeOutlined(flange, pal::COPPER);
    p.pixel(x + 1, 3, pal::COPPER.shine);
    p.pixel(x + 1, 11, pal::COPPER.shine);
}

Image pipePiece(End end, bool vent) {
    return tiled(PIECE, CELL, end, [end, vent](Painter& p, int x0, int x1, int origin) {
        pipeBody(p, x0, x1);
        if (end == End::LEFT) {
            pipeFlange(p, origin);
        }
        if (end == End::RIGHT) {
            pipeFlange(p, origin + PIECE - 4);
        }
        if (end == End::MIDDLE) {
            pipeFlange(p, origin + 14);
        }
        if (vent) {
            // The nozzle in the top of the pipe where the steam comes out.
            Mask rim = p.mask().ellipse(origin + 16.0F, 2.5F, 7.0F, 2.5F);
            p.fill(rim, pal::COPPER.dark);
            p.fill(p.mask().ellipse(origin + 16.0F, 2.5F, 5.0F, 1.5F), pal::BLACK);
            p.edge(rim, pal::OUTLINE);
        }
    });
}

// Steam: a jet widening from the nozzle, its edges billowing upwards. `phase` (0..1) moves the
// billows up; `fade` (0..1), for the end of a jet, lifts it off the nozzle and thins it away.
Image steamFrame(float phase, float fade) {
    const int w = 22;
    const int h = 48;
    const float mid = w / 2.0F;
    Image img(w, h);
    Painter p(img);
    Mask body = p.mask();
    const float shrink = fade * 4.0F;
    body.polygon({{mid - 2, static_cast<float>(h)},
                  {mid + 2, static_cast<float>(h)},
                  {mid + 7 - shrink, 10},
                  {mid - 7 + shrink, 10}});
    body.circle(mid, 10.0F, std::max(7.0F - shrink, 0.5F));
    for (int k = 0; k < 8; ++k) {
        const float t = (k + phase) / 8.0F;
        const float y = h - t * (h - 6);
        const float r = std::max(1.5F + t * 3.5F - shrink * 0.6F, 0.0F);
        const float side = (k % 2 == 0 ? -1.0F : 1.0F) * (1.0F + t * 6.5F - shrink * 0.5F);
        if (r > 0.5F) {
            body.circle(mid + side, y, r);
        }
    }
    body.rect(0, h - static_cast<int>(fade * h * 0.9F), w, h, false);
    if (fade > 0.6F) {
        // The last wisps break up.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!Painter::bayer(x, y, static_cast<int>((1.0F - fade) * 40.0F))) {
                    body.set(x, y, false);
                }
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!body.test(x, y)) {
                continue;
            }
            Rgba c = pal::LILAC.light;
            if (!body.test(x, y - 1) || !body.test(x - 1, y)) {
                c = pal::WHITE;
            } else if (!body.test(x + 2, y) || !body.test(x, y + 2)) {
                c = pal::LILAC.base;
            } else if (std::fabs(x + 0.5F - mid) < 1.5F) {
                c = pal::WHITE;
            }
            p.pixel(x, y, c);
        }
    }
    p.edge(body, pal::LILAC.dark);
    return img;
}

// ---- conveyor belts
// ------------------------------------------------------------------------------

// A wheel seen from the side with `spokes` spokes, turned by `turn` radians.
void wheel(Painter& p, float cx, float cy, float r, int spokes, float turn, const pal::Ramp& ramp) {
    Mask rim = p.mask().circle(cx, cy, r);
    p.shade(rim, ramp, 1);
    p.fill(p.mask().circle(cx, cy, r - 1.6F), ramp.dark);
    for (int k = 0; k < spokes; ++k) {
        const float a = turn + static_cast<float>(k) * 6.2831853F / static_cast<float>(spokes);
        p.fill(p.mask().line(cx, cy, cx + std::cos(a) * (r - 1.2F), cy + std::sin(a) * (r - 1.2F),
                             1.3F),
               ramp.light);
    }
    p.pixel(static_cast<int>(cx), static_cast<int>(cy), ramp.shine);
    p.edge(rim, pal::OUTLINE);
}

// `shift` (0..7) moves the treads along the top towards the right, the belt's forward direction,
// and back along the bottom; the rollers turn with it.
Image conveyorPiece(End end, int shift) {
    return tiled(PIECE, CELL, end, [end, shift](Painter& p, int x0, int x1, int origin) {
        Mask belt = p.mask().rect(x0, 0, x1 - x0, 16);
        if (end == End::LEFT) {
            belt = p.mask().rect(origin + 7, 0, x1 - origin - 7, 16);
            belt.circle(origin + 8.0F, 8.0F, 8.0F);
        }
        if (end == End::RIGHT) {
            belt = p.mask().rect(x0, 0, origin + PIECE - 8 - x0, 16);
            belt.circle(origin + PIECE - 8.0F, 8.0F, 8.0F);
        }
        p.fill(belt, pal::RUBBER.base);
        for (int x = x0; x < x1; ++x) {
            const int local = x - origin;
            if (((local - shift) % 4 + 4) % 4 == 0 && belt.test(x, 1) && belt.test(x, 2)) {
                p.pixel(x, 1, pal::RUBBER.shine);
                p.pixel(x, 2, pal::RUBBER.light);
            }
            if (((local + shift) % 4 + 4) % 4 == 0 && belt.test(x, 14)) {
                p.pixel(x, 14, pal::RUBBER.light);
            }
        }
        // The frame inside the loop of the belt, with hazard stripes along it.
        Mask frame = belt;
        frame.rect(x0 - 1, 0, x1 - x0 + 2, 3, false);
        frame.rect(x0 - 1, 13, x1 - x0 + 2, 3, false);
        p.shadeOutlined(frame, pal::DARK);
        for (int x = x0; x < x1; ++x) {
            if (frame.test(x, 4) && frame.test(x, 11) && ((x - origin + 64) / 2) % 2 == 0) {
                p.pixel(x, 11, pal::YELLOW.base);
            }
        }
        const float turn = static_cast<float>(shift) / 8.0F * 1.5707963F;
        for (int k = -1; k <= 2; ++k) {
            const float cx = static_cast<float>(origin + CELL * k + 8);
            const bool drum = (end == End::LEFT && k == 0) || (end == End::RIGHT && k == 1);
            if (drum || end == End::MIDDLE || (end == End::LEFT && k == 1) ||
                (end == End::RIGHT && k == 0)) {
                wheel(p, cx, 7.5F, drum ? 5.5F : 4.0F, 4, turn, pal::GREY);
            }
        }
        p.edge(belt, pal::OUTLINE);
    });
}

// ---- moving platforms
// -----------------------------------------------------------------------------

Image movingPlatform(const pal::Ramp& plate, float phase, bool waiting) {
    Image img(CELL, CELL);
    Painter p(img);
    // The toothed wheel that runs along the rail, under the deck; ten frames turn it by a
    // quarter, which brings its four spokes back to where they started.
    Mask teeth = shapes::cog(CELL, CELL, 8.0F, 10.0F, 6.0F, 5.0F, 8, phase * 0.5F);
    p.fill(teeth, pal::GREY.base);
    p.edge(teeth, pal::OUTLINE);
    wheel(p, 8.0F, 10.0F, 4.6F, 4, phase * 1.5707963F, pal::GREY);
    Mask deck = p.mask().rect(0, 0, CELL, 6);
    p.shadeOutlined(deck, plate);
    p.fill(p.mask().rect(6, 5, 4, 2), plate.dark);
    p.pixel(2, 2, plate.shine);
    p.pixel(13, 2, plate.shine);
    if (waiting) {
        // Hazard stripes: this one waits for the first bounce.
        for (int x = 1; x < CELL - 1; ++x) {
            if ((x / 2) % 2 == 0) {
                p.pixel(x, 3, pal::OUTLINE);
            }
        }
    }
    return img;
}

// ---- rail breaks
// ------------------------------------------------------------------------------------

// The broken end of a rail: the rail comes in from one side and ends in a bent, jagged stump with a
// warning plate.
Image railBreak(bool fromLeft, bool vertical) {
    Image img(CELL, CELL);
    Painter p(img);
    Mask rail = p.mask();
    if (vertical) {
        rail.rect(6, fromLeft ? 0 : 9, 4, 7);
        rail.polygon({{6, fromLeft ? 7.0F : 9.0F},
                      {10, fromLeft ? 7.0F : 9.0F},
                      {11, fromLeft ? 10.0F : 6.0F},
                      {7, fromLeft ? 9.0F : 7.0F}});
    } else {
        rail.rect(fromLeft ? 0 : 9, 6, 7, 4);
        rail.polygon({{fromLeft ? 7.0F : 9.0F, 6},
                      {fromLeft ? 7.0F : 9.0F, 10},
                      {fromLeft ? 10.0F : 6.0F, 11},
                      {fromLeft ? 9.0F : 7.0F, 7}});
    }
    p.shadeOutlined(rail, pal::STEEL);
    // Warning chevrons on the far side.
    const int wx = vertical ? 2 : (fromLeft ? 11 : 1);
    const int wy = vertical ? (fromLeft ? 11 : 1) : 2;
    Mask sign = p.mask().rect(wx, wy, vertical ? 12 : 4, vertical ? 4 : 12);
    p.fill(sign, pal::YELLOW.base);
    for (int y = wy; y < wy + (vertical ? 4 : 12); ++y) {
        for (int x = wx; x < wx + (vertical ? 12 : 4); ++x) {
            if (((x + y) / 2) % 2 == 0) {
                p.pixel(x, y, pal::OUTLINE);
            }
        }
    }
    p.edge(sign, pal::OUTLINE);
    return img;
}

Image railGap() {
    Image img(CELL, CELL);
    Painter p(img);
    Mask left = p.mask().rect(0, 6, 4, 4);
    left.polygon({{4, 6}, {4, 10}, {6, 11}, {5, 7}});
    Mask right = left.flippedX();
    p.shadeOutlined(left, pal::STEEL);
    p.shadeOutlined(right, pal::STEEL);
    // Sparks where the rail snapped.
    p.pixel(7, 4, pal::YELLOW.light);
    p.pixel(9, 3, pal::ORANGE.light);
    p.pixel(8, 12, pal::YELLOW.base);
    return img;
}

// ---- shadows
// --------------------------------------------------------------------------------------

// A 16 x 16 piece of drop shadow. density(x, y) gives the dither level 0..16 of each pixel.
Image shadowPiece(const std::function<int(int, int)>& density) {
    Image img(CELL, CELL);
    Painter p(img);
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            if (Painter::bayer(x, y, density(x, y))) {
                p.pixel(x, y, pal::SHADOW);
            }
        }
    }
    return img;
}

int fadeOut(int v) {
    return std::max(0, 16 - v * 2);
}

// ---- number plate
// ------------------------------------------------------------------------------------

Image numberPlate() {
    Image img(26, 13);
    Painter p(img);
    Mask plate = p.mask().roundRect(0, 0, 26, 13, 3);
    p.shadeOutlined(plate, pal::NAVY);
    Mask face = p.mask().roundRect(3, 2, 20, 9, 2);
    p.fill(face, pal::NAVY.dark);
    p.pixel(1, 6, pal::GREY.shine);
    p.pixel(24, 6, pal::GREY.shine);
    return img;
}

} // namespace

void addPlatforms(SpriteCatalog& catalog) {
    catalog.beginGroup("platforms");
    const Pivot topLeft = Pivot::topLeft();

    catalog.add("metal_tile_left", metalPiece(End::LEFT), topLeft);
    catalog.add("metal_tile_middle", metalPiece(End::MIDDLE), topLeft);
    catalog.add("metal_tile_right", metalPiece(End::RIGHT), topLeft);

    const struct {
        const char* name;
        End end;
        std::uint32_t seed;
    } rocks[] = {{"rock_tile_left", End::LEFT, 11},
                 {"rock_tile_middle1", End::MIDDLE, 23},
                 {"rock_tile_middle2", End::MIDDLE, 37},
                 {"rock_tile_right", End::RIGHT, 41}};
    for (const auto& r : rocks) {
        catalog.add(r.name, rockPiece(r.end, r.seed, 0), topLeft);
        std::vector<Image> stages;
        for (int s = 1; s <= 3; ++s) {
            stages.push_back(rockPiece(r.end, r.seed, s));
        }
        catalog.addList(std::string(r.name) + "_crack", stages, topLeft);
    }

    catalog.add("falling_tile_left", fallingPiece(End::LEFT), topLeft);
    catalog.add("falling_tile_middle", fallingPiece(End::MIDDLE), topLeft);
    catalog.add("falling_tile_right", fallingPiece(End::RIGHT), topLeft);
    catalog.add("falling_railing_left", railingEnd(true), topLeft);
    catalog.add("falling_railing_right", railingEnd(false), topLeft);
    catalog.add("falling_railing_middle", railingMiddle(), topLeft);
    // The long ropes grow upwards from their bottom edge when stretched.
    catalog.add("falling_railing_left2", longRope(true), Pivot::bottomLeft());
    catalog.add("falling_railing_right2", longRope(false), Pivot::bottomLeft());

    catalog.add("pipe_left", pipePiece(End::LEFT, false), topLeft);
    catalog.add("pipe_middle", pipePiece(End::MIDDLE, false), topLeft);
    catalog.add("pipe_right", pipePiece(End::RIGHT, false), topLeft);
    catalog.add("pipe_vent", pipePiece(End::MIDDLE, true), topLeft);
    catalog.add("pipe_vent_left", pipePiece(End::LEFT, true), topLeft);
    catalog.add("pipe_vent_right", pipePiece(End::RIGHT, true), topLeft);

    std::vector<Image> loop;
    for (int f = 0; f < 8; ++f) {
        loop.push_back(steamFrame(f / 8.0F, 0.0F));
    }
    catalog.add("steam_tile", loop[0], Pivot::bottomCentre());
    catalog.addList("steam_loop", loop, Pivot::bottomCentre());
    std::vector<Image> ending;
    for (int f = 0; f < 11; ++f) {
        ending.push_back(steamFrame(f / 8.0F, (f + 1) / 11.0F));
    }
    catalog.addList("steam_end", ending, Pivot::bottomCentre());

    const struct {
        const char* name;
        End end;
    } belts[] = {{"conveyor_belt_left", End::LEFT},
                 {"conveyor_belt_middle", End::MIDDLE},
                 {"conveyor_belt_right", End::RIGHT}};
    for (const auto& b : belts) {
        std::vector<Image> frames;
        for (int f = 0; f < 8; ++f) {
            frames.push_back(conveyorPiece(b.end, f));
        }
        catalog.add(b.name, frames[0], topLeft);
        catalog.addList(std::string(b.name) + "_anim", frames, topLeft);
    }

    for (const bool orange : {false, true}) {
        const std::string name = orange ? "orange_moving_platform" : "moving_platform";
        std::vector<Image> frames;
        for (int f = 0; f < 10; ++f) {
            frames.push_back(movingPlatform(orange ? pal::ORANGE : pal::STEEL, f / 10.0F, orange));
        }
        catalog.add(name, frames[0], topLeft);
        catalog.addList(name + "_cog", frames, topLeft);
    }

    catalog.add("rail_break", railGap(), topLeft);
    catalog.add("rail_break_left", railBreak(true, false), topLeft);
    catalog.add("rail_break_right", railBreak(false, false), topLeft);
    catalog.add("rail_break_up", railBreak(false, true), topLeft);
    catalog.add("rail_break_down", railBreak(true, true), topLeft);

    // Drop shadows, lit from the upper left so they fall to the lower right. Entries 0..3 are the
    // right-hand versions (the game mirrors them for the left side), 4 is the fill, 5 and 6 the
    // soft top of the band under the level.
    std::vector<Image> shadows;
    shadows.push_back(
        shadowPiece([](int x, int y) { return std::min(fadeOut(x - 8), 16 - y / 2); }));
    shadows.push_back(shadowPiece(
        [](int x, int y) { return std::max(0, std::min(fadeOut(x - 6), 12 - y * 2)); }));
    shadows.push_back(shadowPiece([](int x, int) { return fadeOut(x - 8); }));
    shadows.push_back(shadowPiece([](int, int y) { return std::max(0, 14 - y * 2); }));
    shadows.push_back(shadowPiece([](int, int) { return 16; }));
    shadows.push_back(shadowPiece([](int, int y) { return 2 + y / 4; }));
    shadows.push_back(shadowPiece([](int, int y) { return 7 + y / 2; }));
    catalog.addList("shadow", shadows, Pivot::centre());

    catalog.add("number_plate", numberPlate(), Pivot::centre());
}

} // namespace art

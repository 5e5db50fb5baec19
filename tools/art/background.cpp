// Background tiles of the level files (numbered cracks, decals and decorations), the wall cover,
// the city skyline and the far background. Background tiles are drawn in the muted tones of a
// facade in shadow, so that platforms and enemies stand out in front of them; their pivot is the
// top-left corner of their cell, which lets the game rotate and mirror them within the cell.

#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

#include <cmath>
#include <functional>
#include <string>

namespace art {

namespace {

// Side of a level cell in pixels. Many drawings below use plain numbers such as 15 for the last
// column, so changing this value alone would not rescale them.
constexpr int CELL = 16;
// Background outlines are a shade softer than the foreground's.
constexpr Rgba LINE = pal::INK;

using Draw = std::function<void(Painter&)>;

// A tile is a size and a recipe: nothing is drawn until render() calls `draw`. The callbacks
// therefore must not hold references to locals of the function that builds the list.
struct Tile {
    int width;
    int height;
    Draw draw;
};

// Each tile gets an image of its own, so the drawing callbacks work in coordinates that start at
// 0, 0 in the tile's top-left corner.
Image render(const Tile& t) {
    Image img(t.width, t.height);
    Painter p(img);
    t.draw(p);
    return img;
}

// ---- wall surfaces
// --------------------------------------------------------------------------------

void bricks(Painter& p, int w, int h, std::uint32_t seed) {
    // The dark fill becomes the mortar. Bricks of 7 x 3 pixels sit on a grid of 8 x 4, which
    // leaves a joint one pixel wide to the right of and below each brick.
    p.rect(0, 0, w, h, pal::BRICK.dark);
    for (int row = 0; row * 4 < h; ++row) {
        const int offset = row % 2 == 0 ? 0 : 4;
        // Odd rows start half a brick outside the tile. At a width of 16 their bricks begin at -4,
        // 4 and 12, so the one cut off at the right edge continues as the first one of the next
        // tile.
        for (int x = -offset; x < w; x += 8) {
            const int y = row * 4;
            // Mostly plain bricks, one in four catching the light along its top.
            const std::uint32_t v = pixelHash(x + 16, row, seed) % 4;
            p.rect(x, y, 7, 3, pal::BRICK.base);
            if (v == 0) {
                p.hline(x, x + 6, y, pal::BRICK.light);
            }
        }
    }
}

void concrete(Painter& p, int w, int h, std::uint32_t seed) {
    p.rect(0, 0, w, h, pal::WALL.base);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Two of the 23 remainders leave a mark, one light and one dark. In a cell of 256
            // pixels that is about 11 specks of each kind.
            const std::uint32_t v = pixelHash(x, y, seed) % 23;
            if (v == 0) {
                p.pixel(x, y, pal::WALL.light);
            } else if (v == 1) {
                p.pixel(x, y, pal::WALL.dark);
            }
        }
    }
    // The light top and dark bottom rows come after the specks and cover them, so each piece keeps
    // an unbroken edge.
    p.hline(0, w - 1, 0, pal::WALL.light);
    p.hline(0, w - 1, h - 1, pal::WALL.dark);
}

// Draws from the frame inwards, with the glass inset by 2 pixels on each side. For a 12 x 12
// window at 2, 2 the glass covers 4 to 11 both ways. The height should be at least 7, or the dim
// band of a lit window would reach above the glass.
void window(Painter& p, int x, int y, int w, int h, bool lit) {
    Mask frame = p.mask().rect(x, y, w, h);
    p.fill(frame, pal::WALL.light);
    p.edge(frame, LINE);
    const Rgba glass = lit ? pal::WINDOW : pal::NAVY.dark;
    p.rect(x + 2, y + 2, w - 4, h - 4, glass);
    if (lit) {
        // The band covers the last three rows of the glass: for the window at 2, 2 with height 12
        // it starts at 9 and ends at 11.
        p.rect(x + 2, y + h - 5, w - 4, 3, pal::WINDOW_DIM);
    } else {
        p.line(x + 3, y + h - 4, x + w - 4, y + 3, pal::NAVY.base);
    }
    p.vline(x + w / 2, y + 2, y + h - 3, pal::WALL.light);
    // The sill replaces the bottom row of the frame between its corners, so it has to be drawn
    // after the frame's edge.
    p.hline(x + 1, x + w - 2, y + h - 1, pal::WALL.shine);
}

// ---- the rail that moving platforms ride --------------------------------------------------------

void railBar(Painter& p, int x, int y, int w, int h) {
    Mask bar = p.mask().rect(x, y, w, h);
    p.shadeOutlined(bar, pal::STEEL, 1, LINE);
}

void railH(Painter& p) {
    // The bar runs from x = -1 to x = 16, one pixel past both sides of the cell. Its ends thus lie
    // outside the tile, and rails in neighbouring cells read as one. railV does the same from top
    // to bottom.
    railBar(p, -1, 6, CELL + 2, 4);
    shapes::rivet(p, 4, 7, pal::STEEL);
    shapes::rivet(p, 12, 7, pal::STEEL);
}

void railV(Painter& p) {
    railBar(p, 6, -1, 4, CELL + 2);
    shapes::rivet(p, 7, 4, pal::STEEL);
    shapes::rivet(p, 7, 12, pal::STEEL);
}

// A bend joining two sides of the cell (dx, dy point to the sides, e.g. right and down).
void railCorner(Painter& p, bool right, bool down) {
    Mask m = p.mask();
    // The bend is a quarter of a ring centred on a corner of the cell. With radii 10 and 6 it
    // meets the sides between 6 and 10, exactly where the 4 pixel wide straight rails arrive. For
    // right and down the centre is 16, 16, and the ring leaves through those two sides.
    const float cx = right ? CELL + 0.0F : 0.0F;
    const float cy = down ? CELL + 0.0F : 0.0F;
    m.circle(cx, cy, 10.0F);
    m.subtract(p.mask().circle(cx, cy, 6.0F));
    p.shadeOutlined(m, pal::STEEL, 1, LINE);
    p.pixel(8, 8, pal::STEEL.shine);
}

void railStop(Painter& p, bool left) {
    // `left` names the side on which the rail ends; the bar leaves the cell on the other side. The
    // two forms mirror each other: the stop covers columns 3 to 6 or 9 to 12, and the bar runs
    // from 6 to 16 or from -1 to 9.
    railBar(p, left ? 6 : -1, 6, 11, 4);
    Mask stop = p.mask().rect(left ? 3 : 9, 3, 4, 10);
    p.shadeOutlined(stop, pal::RED, 1, LINE);
}

// ---- cracks
// ----------------------------------------------------------------------------------------

// A crack in the wall: a jagged line with a lit lower edge, branching `branches` times.
Image crack(std::uint32_t seed, int length, int branches, int size) {
    // The crack is walked step by step from a stack of tips. A branch waits on the stack until the
    // current line has used up its steps, then is walked the same way. Steps are finite and
    // branches are capped, so the loop ends.
    Image img(size, size);
    Painter p(img);
    Rng rng(seed);
    struct Tip {
        float x, y, dx, dy;
        int left;
    };
    // The start lies near the top-left corner and the heading points down and right. Braced values
    // are evaluated from left to right, so the four random draws happen in a fixed order and a
    // seed keeps giving the same crack.
    std::vector<Tip> tips{{rng.unit() * size * 0.3F + size * 0.1F, rng.unit() * size * 0.3F + 1.0F,
                           0.6F + rng.unit() * 0.4F, 0.6F + rng.unit() * 0.5F, length}};
    int spawned = 0;
    while (!tips.empty()) {
        Tip t = tips.back();
        tips.pop_back();
        // `left` counts the remaining steps, not pixels. Steps shorter than a pixel can land on
        // the same spot twice, and a long walk can leave the image, in which case pixel() receives
        // coordinates outside it.
        while (t.left-- > 0) {
            const int x = static_cast<int>(t.x);
            const int y = static_cast<int>(t.y);
            p.pixel(x, y, LINE);
            p.pixel(x + 1, y, pal::WALL.dark);
            p.pixel(x, y + 1, pal::WALL.light);
            // The wobble is at most 0.45 either way for unit() between 0 and 1. The first line
            // advances by at least 0.6 before wobble, so it never turns back on itself.
            t.x += t.dx + (rng.unit() - 0.5F) * 0.9F;
            t.y += t.dy + (rng.unit() - 0.5F) * 0.9F;
            // `branches` is an upper limit shared by the whole crack; a short one may end with
            // fewer. Once the limit is reached the generator is no longer asked, so changing the
            // limit also changes the path that follows.
            if (spawned < branches && rng.chance(12)) {
                ++spawned;
                // The branch swaps the heading's parts: from 0.8, 0.8 it leaves with 0.8, -0.1,
                // almost level. It gets half of the remaining steps, so branches stay shorter than
                // the line they come from. `t` is a copy, which keeps it valid when the vector
                // grows.
                tips.push_back({t.x, t.y, t.dy, -t.dx * 0.5F + 0.3F, t.left / 2});
            }
        }
    }
    return img;
}

// ---- decals
// ----------------------------------------------------------------------------------------

std::vector<Tile> decals() {
    // The position in this list is the decal's number, counted from 1. Inserting or removing an
    // entry in the middle would renumber all the later ones and change which picture a number
    // stands for.
    std::vector<Tile> d;
    auto add = [&](int w, int h, Draw draw) { d.push_back(Tile{w, h, std::move(draw)}); };
    // 1-3: brick
    add(CELL, CELL, [](Painter& p) { bricks(p, CELL, CELL, 1); });
    add(CELL, CELL, [](Painter& p) {
        bricks(p, CELL, CELL, 2);
        // Row 2 has bricks at 0 to 6 and 8 to 14. Painting 4 to 10 in the mortar colour takes a
        // bite out of both, on either side of their joint.
        p.rect(4, 8, 7, 3, pal::BRICK.dark);
        p.pixel(5, 9, LINE);
    });
    add(CELL, CELL, [](Painter& p) {
        bricks(p, CELL, CELL, 3);
        p.dither(p.mask().ellipse(8, 12, 7, 5), pal::GREEN.dark, 8);
    });
    // 4-8: concrete, siding, tiles
    add(CELL, CELL, [](Painter& p) { concrete(p, CELL, CELL, 4); });
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 5);
        // Only the first pair names its type, and the list's element type is deduced from it;
        // plain braces alone would give nothing to deduce from.
        for (const auto& r : {std::pair<int, int>{2, 2}, {13, 2}, {2, 12}, {13, 12}}) {
            shapes::rivet(p, r.first, r.second, pal::WALL);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 6);
        p.vline(8, 0, 15, pal::WALL.dark);
        p.vline(9, 0, 15, pal::WALL.light);
    });
    add(CELL, CELL, [](Painter& p) {
        for (int x = 0; x < CELL; ++x) {
            // The pattern repeats every 4 columns: one dark, one medium, two light. As 16 is a
            // multiple of 4, tiles set side by side continue it without a break.
            const Rgba c =
                x % 4 == 0 ? pal::GREY.dark : (x % 4 == 1 ? pal::GREY.base : pal::WALL.light);
            p.vline(x, 0, 15, c);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        p.rect(0, 0, CELL, CELL, pal::WALL.dark);
        for (int y = 0; y < CELL; y += 4) {
            for (int x = 0; x < CELL; x += 4) {
                // Both coordinates are multiples of 4, so the test gives a chequerboard: 0, 0 is
                // teal, 4, 0 is light and 4, 4 is teal again. The squares are 3 pixels wide, and
                // the dark ground shows as joints.
                p.rect(x, y, 3, 3, (x + y) % 8 == 0 ? pal::TEAL.dark : pal::WALL.light);
            }
        }
    });
    // 9-13: windows
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 9);
        window(p, 2, 2, 12, 12, true);
    });
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 10);
        window(p, 2, 2, 12, 12, false);
    });
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 11);
        window(p, 2, 2, 12, 12, true);
        // The slats lie on rows 4, 6 and 8 and span the glass from column 4 to 11, which leaves
        // its lower part open.
        for (int y = 4; y < 10; y += 2) {
            p.hline(4, 11, y, pal::CREAM.base);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 12);
        window(p, 2, 2, 12, 12, true);
        p.fill(p.mask().circle(8, 7, 3), pal::GREEN.base);
        p.rect(6, 9, 5, 3, pal::COPPER.base);
    });
    add(32, 32, [](Painter& p) {
        concrete(p, 32, 32, 13);
        window(p, 3, 3, 26, 26, true);
        // With the frame at 3 and a size of 26 the glass spans 5 to 26, so this bar crosses it
        // from side to side. The dim shape below ends on row 14 and seems to stand on the bar.
        p.hline(5, 26, 15, pal::WALL.light);
        p.fill(p.mask().rect(6, 8, 5, 7), pal::WINDOW_DIM);
    });
    // 14-18: ledges and edges
    auto ledge = [](Painter& p, bool left, bool right) {
        concrete(p, CELL, CELL, 14);
        // A closed end is drawn in by 2 pixels, while an open end reaches the side of the tile so
        // that the next piece can join. The left piece starts at 2 with width 14, the middle one
        // at 0 with width 16, the right one at 0 with width 14.
        Mask top = p.mask().rect(left ? 2 : 0, 0, CELL - (left ? 2 : 0) - (right ? 2 : 0), 5);
        p.shadeOutlined(top, pal::WALL, 1, LINE);
        p.hline(0, 15, 5, pal::WALL.dark);
    };
    add(CELL, CELL, [ledge](Painter& p) { ledge(p, true, false); });
    add(CELL, CELL, [ledge](Painter& p) { ledge(p, false, false); });
    add(CELL, CELL, [ledge](Painter& p) { ledge(p, false, true); });
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 17);
        // Starting at -1 with a height of 18 puts both ends outside the tile, so stacked pieces
        // form one strip. Decal 18 mirrors this in columns 11 to 15.
        p.shadeOutlined(p.mask().rect(0, -1, 5, 18), pal::WALL, 1, LINE);
    });
    add(CELL, CELL, [](Painter& p) {
        concrete(p, CELL, CELL, 18);
        p.shadeOutlined(p.mask().rect(11, -1, 5, 18), pal::WALL, 1, LINE);
    });
    // 19-23: pipes and boxes
    add(CELL, CELL, [](Painter& p) {
        p.shadeOutlined(p.mask().rect(5, -1, 6, 18), pal::GREY, 1, LINE);
        p.shadeOutlined(p.mask().rect(4, 6, 8, 3), pal::GREY, 1, LINE);
    });
    add(CELL, CELL, [](Painter& p) {
        // The radii 11 and 5 around the bottom-right corner make the bend leave the cell between 5
        // and 11, which is where the 6 pixel wide upright pipe of decal 19 runs.
        Mask bend = p.mask().circle(16, 16, 11).rect(5, 16, 6, 1);
        bend.subtract(p.mask().circle(16, 16, 5));
        bend.intersect(p.mask().rect(0, 0, 16, 16));
        p.shadeOutlined(bend, pal::GREY, 1, LINE);
    });
    add(CELL, CELL, [](Painter& p) {
        Mask box = p.mask().rect(1, 3, 14, 11);
        p.shadeOutlined(box, pal::GREY, 1, LINE);
        for (int y = 5; y < 12; y += 2) {
            p.hline(3, 9, y, pal::GREY.dark);
        }
        p.fill(p.mask().circle(12, 8, 2.5F), pal::GREY.dark);
        p.pixel(12, 8, pal::GREY.light);
    });
    add(CELL, CELL, [](Painter& p) {
        Mask grille = p.mask().rect(2, 2, 12, 12);
        p.shadeOutlined(grille, pal::WALL, 1, LINE);
        for (int y = 4; y < 13; y += 2) {
            p.hline(4, 11, y, LINE);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        Mask box = p.mask().rect(2, 1, 12, 14);
        p.shadeOutlined(box, pal::GREY, 1, LINE);
        p.fill(p.mask().polygon({{8, 4}, {12, 11}, {4, 11}}), pal::YELLOW.base);
        p.vline(8, 6, 8, LINE);
        // Row 9 stays empty between the stroke and this dot, which makes the two an exclamation
        // mark.
        p.pixel(8, 10, LINE);
    });
    // 24-25: posters
    add(CELL, 24, [](Painter& p) {
        Mask sheet = p.mask().rect(1, 1, 14, 22);
        p.fill(sheet, pal::SKY_6);
        p.rect(1, 12, 14, 11, pal::SKY_4);
        p.fill(p.mask().circle(8, 8, 3), pal::SUN);
        p.vline(8, 11, 19, LINE);
        p.hline(6, 10, 12, LINE);
        // The edge comes last because the lower colour field reaches the sides of the sheet and
        // would cover an outline drawn earlier.
        p.edge(sheet, LINE);
    });
    add(CELL, 24, [](Painter& p) {
        Mask sheet = p.mask().polygon({{1, 1}, {15, 2}, {14, 18}, {10, 16}, {7, 22}, {2, 20}});
        p.fill(sheet, pal::PINK.base);
        p.rect(3, 5, 10, 2, pal::CREAM.light);
        p.rect(3, 9, 7, 2, pal::CREAM.light);
        p.edge(sheet, LINE);
    });
    // 26-27: neon
    add(32, CELL, [](Painter& p) {
        Mask board = p.mask().rect(0, 1, 32, 14);
        p.fill(board, pal::DARK.base);
        p.edge(board, LINE);
        p.textCentred(PixelFont::tiny(), "HOTEL", 16, 6, pal::NEON_PINK);
        p.hline(2, 29, 3, pal::NEON_PINK.withAlpha(120));
        p.hline(2, 29, 12, pal::NEON_PINK.withAlpha(120));
    });
    add(CELL, CELL, [](Painter& p) {
        Mask arrow = p.mask().polygon({{1, 6}, {9, 6}, {9, 2}, {15, 8}, {9, 14}, {9, 10}, {1, 10}});
        p.fill(arrow, pal::NEON_CYAN);
        p.edge(arrow, pal::TEAL.dark);
    });
    // 28-29: graffiti
    add(CELL, CELL, [](Painter& p) {
        p.line(1, 12, 4, 3, pal::NEON_PINK);
        p.line(4, 3, 7, 12, pal::NEON_PINK);
        p.line(7, 12, 10, 4, pal::TEAL.light);
        p.line(10, 4, 14, 10, pal::TEAL.light);
        p.hline(2, 13, 14, pal::YELLOW.base);
    });
    add(CELL, CELL, [](Painter& p) {
        Mask face = p.mask().circle(8, 8, 6.5F);
        face.subtract(p.mask().circle(8, 8, 5.5F));
        p.fill(face, pal::YELLOW.base);
        p.pixel(6, 6, pal::YELLOW.base);
        p.pixel(10, 6, pal::YELLOW.base);
        p.line(5, 10, 8, 12, pal::YELLOW.base);
        p.line(8, 12, 11, 10, pal::YELLOW.base);
    });
    // 30-31: cables
    add(CELL, CELL, [](Painter& p) {
        for (int x = 0; x < CELL; ++x) {
            // The sine is 0 at both ends, so the cable enters and leaves at row 5 and neighbouring
            // tiles connect. The cast cuts off fractions: at x = 3 the sag is 1.76 and becomes 1,
            // and the lowest point is row 7, not 8.
            const int y = 5 + static_cast<int>(std::sin(x / 15.0F * 3.14159F) * 3.0F);
            p.pixel(x, y, LINE);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        for (int x = 0; x < CELL; ++x) {
            const int y = 4 + static_cast<int>(std::sin(x / 15.0F * 3.14159F) * 3.0F);
            p.pixel(x, y, LINE);
            // Bulbs hang at columns 2, 7 and 12. The remainder by 10 alternates their colours, so
            // only the middle one is pink.
            if (x % 5 == 2) {
                p.rect(x, y + 1, 2, 2, x % 10 == 2 ? pal::WINDOW : pal::NEON_PINK);
            }
        }
    });
    // 32-36: clock, door, balcony, fire escape
    add(CELL, CELL, [](Painter& p) {
        Mask clock = p.mask().circle(8, 8, 6.5F);
        p.fill(clock, pal::CREAM.light);
        p.edge(clock, LINE);
        p.vline(8, 4, 8, LINE);
        p.hline(8, 11, 8, LINE);
    });
    add(CELL, 32, [](Painter& p) {
        concrete(p, CELL, 32, 33);
        Mask door = p.mask().rect(2, 4, 12, 28);
        p.shadeOutlined(door, pal::BROWN, 1, LINE);
        p.rect(4, 7, 8, 8, pal::WINDOW_DIM);
        p.pixel(11, 19, pal::GOLD.light);
        // The lintel is drawn over the full width on rows 1 to 3, directly above the door, which
        // starts on row 4 and reaches the bottom of the tile.
        p.shadeOutlined(p.mask().rect(0, 1, 16, 3), pal::WALL, 1, LINE);
    });
    add(CELL, CELL, [](Painter& p) {
        p.hline(0, 15, 4, LINE);
        p.hline(0, 15, 5, pal::GREY.base);
        p.hline(0, 15, 14, LINE);
        for (int x = 1; x < CELL; x += 3) {
            p.vline(x, 5, 14, LINE);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        p.vline(3, 0, 15, LINE);
        p.vline(12, 0, 15, LINE);
        // The rungs lie on rows 2, 6, 10 and 14. Their spacing of 4 divides the cell height, so
        // ladders placed above each other keep an even pitch.
        for (int y = 2; y < CELL; y += 4) {
            p.hline(3, 12, y, pal::GREY.base);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        p.shadeOutlined(p.mask().rect(0, 10, 16, 3), pal::GREY, 1, LINE);
        p.hline(0, 15, 2, LINE);
        for (int x = 0; x < CELL; x += 4) {
            p.vline(x, 2, 10, LINE);
        }
        p.line(0, 13, 6, 15, LINE);
    });
    // 37-39: the roof parapet that brings the wall cover below it.
    auto parapet = [](Painter& p, bool left, bool right) {
        // This fill is the same colour as the "wall_cover" sprite, so the cover continues the
        // parapet without a visible seam. The two colours have to be changed together.
        p.rect(0, 6, CELL, 10, pal::WALL.dark);
        Mask cap = p.mask().rect(left ? 2 : 0, 0, CELL - (left ? 2 : 0) - (right ? 2 : 0), 6);
        p.shadeOutlined(cap, pal::WALL, 1, LINE);
        p.hline(0, 15, 6, LINE);
        p.hline(0, 15, 7, pal::WALL.base);
        // The left end gets a light edge and the right end a dark one, as if lit from the left.
        // Both are drawn after the horizontal lines so that they run unbroken from row 6 down.
        if (left) {
            p.vline(0, 6, 15, pal::WALL.base);
        }
        if (right) {
            p.vline(15, 6, 15, LINE);
        }
    };
    // The order differs from that of the ledges: here the middle piece comes first, as decal 37,
    // followed by the left end and the right end.
    add(CELL, CELL, [parapet](Painter& p) { parapet(p, false, false); });
    add(CELL, CELL, [parapet](Painter& p) { parapet(p, true, false); });
    add(CELL, CELL, [parapet](Painter& p) { parapet(p, false, true); });
    // 40-42: stains, arch, awning
    add(CELL, CELL, [](Painter& p) {
        for (int x = 2; x < 14; x += 3) {
            // The remainder spreads the lengths without a random generator: columns 2, 5, 8 and 11
            // end on rows 11, 14, 8 and 11. The largest possible end row is 14, so each streak
            // stops within the tile.
            p.vline(x, 0, 6 + (x * 7) % 9, pal::WALL.dark);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        bricks(p, CELL, CELL, 41);
        // The centre lies on the bottom edge of the tile, so only the upper half of the ring shows
        // and forms the arch.
        Mask arch = p.mask().circle(8, 16, 7);
        arch.subtract(p.mask().circle(8, 16, 4));
        p.fill(arch, pal::BRICK.light);
        p.edge(arch, LINE);
        p.fill(p.mask().circle(8, 16, 4), pal::WINDOW);
    });
    add(32, CELL, [](Painter& p) {
        Mask awning = p.mask().polygon({{0, 2}, {32, 2}, {30, 12}, {2, 12}});
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < CELL; ++y) {
                // The stripes are laid out over the whole tile and the mask cuts them to the
                // slanted outline, which keeps them upright beside the sloping sides.
                if (awning.test(x, y)) {
                    p.pixel(x, y, (x / 4) % 2 == 0 ? pal::RED.base : pal::CREAM.light);
                }
            }
        }
        // The scallops start at 2, where the lower edge of the cloth begins. Seven of them, each 4
        // pixels wide, fill it up to 30.
        for (int x = 2; x < 30; x += 4) {
            p.fill(p.mask().circle(x + 2.0F, 12.0F, 2.0F),
                   (x / 4) % 2 == 0 ? pal::RED.base : pal::CREAM.light);
        }
        p.edge(awning, LINE);
    });
    // 43-44: billboard halves
    auto billboard = [](Painter& p, bool left) {
        // Each half leaves a free column only on its outer side: the left board covers 1 to 31 and
        // the right one 0 to 30. The boards therefore touch when the tiles stand side by side.
        Mask board = p.mask().rect(left ? 1 : 0, 2, left ? 31 : 31, 22);
        p.fill(board, pal::NAVY.base);
        p.dither(p.mask().rect(0, 14, 32, 10).intersect(board), pal::PURPLE.base, 8);
        if (left) {
            // Both halves draw the same sun. Column 31 of the left tile is column -1 as seen from
            // the right one, 32 pixels further on, so the two parts meet in one disc.
            p.fill(p.mask().circle(31, 15, 6), pal::SUN);
            p.text(PixelFont::tiny(), "VISIT", 3, 6, pal::WHITE);
        } else {
            p.fill(p.mask().circle(-1, 15, 6), pal::SUN);
            p.text(PixelFont::tiny(), "SKIES", 9, 6, pal::WHITE);
        }
        p.edge(board, LINE);
        p.vline(left ? 8 : 23, 24, 31, LINE);
        p.vline(left ? 9 : 24, 24, 31, pal::GREY.base);
    };
    add(32, 32, [billboard](Painter& p) { billboard(p, true); });
    add(32, 32, [billboard](Painter& p) { billboard(p, false); });
    // 45: dish; 46-47: the control panels the factory turns into embedded machine 1.
    add(CELL, CELL, [](Painter& p) {
        Mask dish = p.mask().ellipse(7, 7, 6, 5);
        // Subtracting a smaller, shifted ellipse leaves a crescent, which reads as a dish seen
        // from the side.
        dish.subtract(p.mask().ellipse(9, 6, 5, 4));
        p.shadeOutlined(dish, pal::GREY, 1, LINE);
        p.line(7, 7, 12, 3, LINE);
        p.vline(6, 11, 15, LINE);
    });
    for (int k = 0; k < 2; ++k) {
        // `k` is captured by value because the callback runs in render(), long after this loop has
        // ended.
        add(CELL, CELL, [k](Painter& p) {
            Mask box = p.mask().rect(1, 1, 14, 14);
            p.shadeOutlined(box, pal::GREY, 1, LINE);
            p.rect(3, 3, 10, 4, pal::NAVY.dark);
            p.rect(3 + k * 4, 9, 3, 3, pal::GREEN.light);
            p.rect(10 - k * 4, 9, 3, 3, pal::RED.dark);
        });
    }
    // 48-50: valve, number, lamp
    add(CELL, CELL, [](Painter& p) {
        p.shadeOutlined(p.mask().rect(-1, 6, 18, 4), pal::GREY, 1, LINE);
        Mask wheel = p.mask().circle(8, 8, 5.5F);
        wheel.subtract(p.mask().circle(8, 8, 4.0F));
        // The spokes are added to the ring's mask before shading, so wheel and spokes share one
        // outline. Shaded separately, they would be divided by lines where they cross.
        wheel.rect(7, 3, 2, 11).rect(3, 7, 11, 2);
        p.shadeOutlined(wheel, pal::RED, 1, LINE);
    });
    add(CELL, CELL, [](Painter& p) {
        Mask plate = p.mask().rect(3, 3, 10, 10);
        p.fill(plate, pal::NAVY.base);
        p.edge(plate, LINE);
        p.textCentred(PixelFont::regular(), "7", 8, 4, pal::CREAM.light);
    });
    add(CELL, CELL, [](Painter& p) {
        // The glow goes first so that it lies behind the lamp and does not tint its outline.
        shapes::glow(p, 8, 10, 8, pal::WINDOW, 70);
        p.line(2, 4, 7, 6, LINE);
        Mask lamp = p.mask().ellipse(8, 8, 3, 2.5F);
        p.fill(lamp, pal::WINDOW);
        p.edge(lamp, LINE);
    });
    return d;
}

// ---- decorations
// -----------------------------------------------------------------------------------

std::vector<Tile> decorations() {
    // As with the decals, the position counted from 1 is the number of the decoration, so the
    // order must stay as it is.
    std::vector<Tile> d;
    auto add = [&](int w, int h, Draw draw) { d.push_back(Tile{w, h, std::move(draw)}); };
    // 1-9: the rails of moving platforms.
    add(CELL, CELL, railH);
    add(CELL, CELL, railV);
    // The bends follow the order right and down, left and down, right and up, left and up.
    add(CELL, CELL, [](Painter& p) { railCorner(p, true, true); });
    add(CELL, CELL, [](Painter& p) { railCorner(p, false, true); });
    add(CELL, CELL, [](Painter& p) { railCorner(p, true, false); });
    add(CELL, CELL, [](Painter& p) { railCorner(p, false, false); });
    add(CELL, CELL, [](Painter& p) { railStop(p, true); });
    add(CELL, CELL, [](Painter& p) { railStop(p, false); });
    add(CELL, CELL, [](Painter& p) {
        railH(p);
        railV(p);
        // The upright bar cuts across the level one, and the hub is drawn last to hide the
        // outlines where they cross.
        Mask hub = p.mask().circle(8, 8, 3.5F);
        p.shadeOutlined(hub, pal::STEEL, 1, LINE);
    });
    // 10-14: rooftop things
    add(CELL, 32, [](Painter& p) {
        p.vline(8, 4, 31, LINE);
        p.hline(3, 13, 10, LINE);
        p.hline(5, 11, 16, LINE);
        p.hline(6, 10, 21, LINE);
        p.rect(7, 2, 3, 3, pal::RED.light);
    });
    add(32, 48, [](Painter& p) {
        for (const int x : {6, 24}) {
            p.vline(x, 26, 47, LINE);
            p.vline(x + 1, 26, 47, pal::WALL.light);
        }
        p.line(6, 30, 25, 46, LINE);
        p.line(25, 30, 6, 46, LINE);
        // The tower is drawn from back to front. The tank ends on row 27 and covers the tops of
        // the legs, which start on row 26; the roof then covers the upper edge of the tank.
        Mask tank = p.mask().rect(3, 8, 26, 20);
        p.shadeOutlined(tank, pal::WOOD, 2, LINE);
        for (const int y : {12, 18, 24}) {
            p.hline(4, 27, y, pal::WOOD.dark);
        }
        Mask roof = p.mask().polygon({{1, 9}, {31, 9}, {16, 0}});
        p.shadeOutlined(roof, pal::GREY, 1, LINE);
    });
    add(CELL, 24, [](Painter& p) {
        Mask chimney = p.mask().rect(3, 4, 10, 20);
        p.shadeOutlined(chimney, pal::BRICK, 1, LINE);
        for (int y = 7; y < 24; y += 4) {
            p.hline(4, 11, y, pal::BRICK.dark);
        }
        p.shadeOutlined(p.mask().rect(1, 2, 14, 4), pal::WALL, 1, LINE);
        p.dither(p.mask().ellipse(10, 0, 5, 3), pal::LILAC.base, 6);
    });
    add(CELL, CELL, [](Painter& p) {
        p.hline(0, 15, 4, LINE);
        p.hline(0, 15, 10, LINE);
        for (int x = 1; x < CELL; x += 5) {
            p.vline(x, 3, 15, LINE);
            p.vline(x + 1, 3, 15, pal::GREY.base);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        Mask pot = p.mask().polygon({{4, 9}, {12, 9}, {11, 15}, {5, 15}});
        p.shadeOutlined(pot, pal::COPPER, 1, LINE);
        Mask leaves = p.mask().circle(6, 6, 3.5F).circle(10, 5, 3.5F).circle(8, 2.5F, 2.5F);
        p.shadeOutlined(leaves, pal::GREEN, 1, LINE);
    });
    // 15-19: life on the roofs
    add(32, CELL, [](Painter& p) {
        for (int x = 0; x < 32; ++x) {
            p.pixel(x, 2 + static_cast<int>(std::sin(x / 31.0F * 3.14159F) * 3.0F), LINE);
        }
        const Rgba shirts[] = {pal::RED.base, pal::CREAM.light, pal::BLUE.light, pal::YELLOW.base};
        for (int k = 0; k < 4; ++k) {
            const int x = 3 + k * 7;
            // The height is taken at the middle column of the cloth, x + 2, and lies one row below
            // the line's own formula. Each piece therefore hangs directly under the line at its
            // place in the sag.
            const int y = 3 + static_cast<int>(std::sin((x + 2) / 31.0F * 3.14159F) * 3.0F);
            Mask cloth = p.mask().rect(x, y, 5, 6 + k % 2 * 2);
            p.fill(cloth, shirts[k]);
            p.edge(cloth, LINE);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        Mask bird = p.mask().ellipse(8, 11, 5, 3.5F).circle(4, 7, 2.5F);
        p.shadeOutlined(bird, pal::GREY, 1, LINE);
        p.pixel(3, 7, LINE);
        p.pixel(1, 8, pal::ORANGE.base);
        p.vline(7, 14, 15, pal::ORANGE.dark);
        p.vline(10, 14, 15, pal::ORANGE.dark);
    });
    add(CELL, CELL, [](Painter& p) {
        Mask cat = p.mask().ellipse(9, 12, 6, 3.5F).circle(4, 10, 3.0F);
        // The ears join the same mask as the body and head, so the whole cat is shaded as one
        // silhouette.
        cat.polygon({{2, 8}, {3, 5}, {5, 8}}).polygon({{5, 8}, {6, 5}, {7, 8}});
        p.shadeOutlined(cat, pal::DARK, 1, LINE);
        p.line(14, 13, 15, 9, LINE);
        p.hline(3, 4, 10, pal::YELLOW.light);
    });
    add(24, 24, [](Painter& p) {
        Mask dish = p.mask().ellipse(11, 10, 9, 8);
        dish.subtract(p.mask().ellipse(14, 9, 7, 7));
        p.shadeOutlined(dish, pal::GREY, 1, LINE);
        p.line(11, 10, 18, 4, LINE);
        p.rect(17, 3, 2, 2, pal::RED.light);
        p.shadeOutlined(p.mask().rect(8, 17, 6, 7), pal::GREY, 1, LINE);
    });
    add(CELL, 24, [](Painter& p) {
        Mask pipe = p.mask().rect(5, 6, 6, 18).ellipse(8, 5, 6, 3);
        p.shadeOutlined(pipe, pal::GREY, 1, LINE);
        p.fill(p.mask().ellipse(8, 5, 4, 1.5F), LINE);
    });
    // 20-24: street-level signs and clutter
    add(CELL, CELL, [](Painter& p) {
        Mask board = p.mask().rect(0, 3, 16, 10);
        p.fill(board, pal::DARK.base);
        p.edge(board, LINE);
        p.textCentred(PixelFont::tiny(), "OPEN", 8, 5, pal::NEON_CYAN);
    });
    add(CELL, 32, [](Painter& p) {
        p.shadeOutlined(p.mask().rect(7, 8, 3, 24), pal::GREY, 1, LINE);
        Mask sign = p.mask().roundRect(1, 1, 14, 9, 2);
        p.fill(sign, pal::GREEN.base);
        p.edge(sign, LINE);
        p.hline(3, 12, 5, pal::CREAM.light);
    });
    add(32, CELL, [](Painter& p) {
        p.shadeOutlined(p.mask().rect(1, 6, 30, 3), pal::WOOD, 1, LINE);
        p.shadeOutlined(p.mask().rect(1, 1, 30, 3), pal::WOOD, 1, LINE);
        p.shadeOutlined(p.mask().rect(3, 8, 2, 8).rect(27, 8, 2, 8), pal::DARK, 1, LINE);
    });
    add(CELL, CELL, [](Painter& p) {
        Mask cone = p.mask().polygon({{8, 1}, {13, 14}, {3, 14}});
        p.shadeOutlined(cone, pal::ORANGE, 1, LINE);
        p.hline(5, 10, 7, pal::WHITE);
        p.shadeOutlined(p.mask().rect(1, 13, 14, 3), pal::DARK, 1, LINE);
    });
    add(32, 32, [](Painter& p) {
        // Each entry holds x, y, width and height. Neighbours overlap by one pixel: the first box
        // ends on column 17, where the second begins, and the top box ends on row 14, where the
        // first begins. Their outlines fall together there and do not become double.
        const int boxes[][4] = {{0, 14, 18, 18}, {17, 18, 15, 14}, {5, 1, 14, 14}};
        for (const auto& b : boxes) {
            Mask box = p.mask().rect(b[0], b[1], b[2], b[3]);
            p.shadeOutlined(box, pal::WOOD, 1, LINE);
            p.line(b[0] + 1, b[1] + 1, b[0] + b[2] - 2, b[1] + b[3] - 2, pal::WOOD.dark);
        }
    });
    // 25-30: more roof clutter
    add(CELL, 32, [](Painter& p) {
        p.vline(3, 0, 31, LINE);
        p.vline(12, 0, 31, LINE);
        p.vline(4, 0, 31, pal::GREY.base);
        p.vline(13, 0, 31, pal::GREY.base);
        for (int y = 3; y < 32; y += 5) {
            p.hline(4, 12, y, pal::GREY.light);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        p.vline(8, 3, 15, LINE);
        for (int k = 0; k < 3; ++k) {
            p.hline(2 + k, 14 - k, 3 + k * 3, LINE);
        }
        p.pixel(8, 2, pal::RED.light);
    });
    add(CELL, CELL, [](Painter& p) {
        p.vline(8, 0, 3, LINE);
        shapes::glow(p, 8, 9, 8, pal::ORANGE.light, 80);
        Mask lantern = p.mask().ellipse(8, 9, 4, 5);
        p.shadeOutlined(lantern, pal::RED, 1, LINE);
        p.hline(5, 10, 9, pal::YELLOW.base);
    });
    add(CELL, CELL, [](Painter& p) {
        Mask box = p.mask().rect(1, 9, 14, 6);
        p.shadeOutlined(box, pal::WOOD, 1, LINE);
        const Rgba flowers[] = {pal::PINK.light, pal::YELLOW.light, pal::RED.light};
        for (int k = 0; k < 5; ++k) {
            // The term k / 2 adds one pixel after every second flower, which gives stems at 3, 5,
            // 8, 10 and 13. The uneven spacing looks planted by hand and still fits the box.
            p.vline(3 + k * 2 + k / 2, 5, 8, pal::GREEN.base);
            p.rect(2 + k * 2 + k / 2, 4, 2, 2, flowers[k % 3]);
        }
    });
    add(CELL, CELL, [](Painter& p) {
        for (int k = 0; k < 3; ++k) {
            p.shadeOutlined(p.mask().rect(-1, 2 + k * 5, 18, 3), k == 1 ? pal::COPPER : pal::GREY,
                            1, LINE);
        }
    });
    add(32, CELL, [](Painter& p) {
        for (int x = 0; x < 32; ++x) {
            p.pixel(x, 3 + static_cast<int>(std::sin(x / 31.0F * 3.14159F) * 4.0F), LINE);
        }
        const Rgba paper[] = {pal::RED.light, pal::YELLOW.light, pal::PINK.light};
        for (int k = 0; k < 4; ++k) {
            const int x = 4 + k * 8;
            const int y = 4 + static_cast<int>(std::sin(x / 31.0F * 3.14159F) * 4.0F);
            // Glow, lamp and edge are drawn in this order for each lantern, so its own light stays
            // behind it. The fourth lantern takes the first colour again, as there are three.
            shapes::glow(p, x + 1.0F, y + 4.0F, 5.0F, paper[k % 3], 60);
            Mask lamp = p.mask().ellipse(x + 1.0F, y + 4.0F, 2.5F, 3.0F);
            p.fill(lamp, paper[k % 3]);
            p.edge(lamp, LINE);
        }
    });
    return d;
}

// ---- the skyline behind the levels and the far background
// ------------------------------------------------------

void building(Painter& p, Rng& rng, int x, int top, int w, int bottom, Rgba body, Rgba lit,
              int windowChance) {
    // Each window place asks the generator once, so the number of draws depends on the size of the
    // building. Changing a size, a spacing or the number of buildings therefore alters everything
    // drawn later from the same generator.
    p.rect(x, top, w, bottom - top, body);
    for (int wy = top + 4; wy < bottom - 3; wy += 6) {
        // The limits keep a border of wall: windows start 3 pixels from the left side, and as they
        // are 2 wide, at least 2 pixels remain on the right.
        for (int wx = x + 3; wx < x + w - 3; wx += 5) {
            if (rng.chance(windowChance)) {
                p.rect(wx, wy, 2, 3, lit);
            }
        }
    }
    if (rng.chance(40)) {
        // The maximum keeps the upper limit above the lower one, 2, even for a building narrower
        // than 5 pixels.
        const int ax = x + rng.range(2, std::max(3, w - 2));
        p.vline(ax, top - rng.range(6, 16), top, body);
        p.pixel(ax, top - 1 - rng.range(6, 16) + 6, pal::RED.light);
    }
}

// Buildings are placed from left to right until the width is used up; the last may reach past the
// right edge. The fixed seed makes the skyline repeatable, and its width of at least 28 per
// building guarantees that the loop advances.
Image citySkyline() {
    const int w = 480;
    const int h = 176;
    Image img(w, h);
    Painter p(img);
    Rng rng(2024);
    int x = 0;
    while (x < w) {
        const int bw = rng.range(28, 60);
        // The smallest top of 20 leaves room above the roof for a mast of up to 16 pixels.
        const int top = rng.range(20, 90);
        building(p, rng, x, top, bw, h, pal::CITY_MID, pal::WINDOW_DIM, 30);
        // Roof details on some buildings: a stepped top or a water tower.
        if (rng.chance(30)) {
            p.rect(x + 4, top - 8, bw - 8, 8, pal::CITY_MID);
        } else if (rng.chance(40)) {
            // The tank ends on row top - 5 and its legs start on top - 4, so they touch. The legs
            // stand one pixel in from either side of the tank. This roll is made only when the
            // stepped top was not chosen.
            p.rect(x + bw / 2 - 5, top - 12, 10, 8, pal::CITY_MID);
            p.vline(x + bw / 2 - 4, top - 4, top, pal::CITY_MID);
            p.vline(x + bw / 2 + 3, top - 4, top, pal::CITY_MID);
        }
        x += bw + rng.range(0, 6);
    }
    // A haze over the feet of the buildings.
    for (int y = h - 40; y < h; ++y) {
        for (int xx = 0; xx < w; ++xx) {
            // The level rises by one every three rows, from 0 at y = 136 to 13 at y = 175, so the
            // haze thickens towards the ground. It is drawn after the buildings and also fills the
            // gaps between them.
            if (Painter::bayer(xx, y, (y - (h - 40)) / 3)) {
                p.pixel(xx, y, pal::SKY_3);
            }
        }
    }
    return img;
}

// The picture is built from back to front: sky, stars, sun, clouds, then two rows of buildings.
// The random parts share one generator, so changing the number of stars also moves the clouds and
// the city.
Image farBackground() {
    const int w = 1024;
    const int h = 768;
    Image img(w, h);
    Painter p(img);
    p.gradient(0, 0, w, h,
               {pal::SKY_0, pal::SKY_1, pal::SKY_2, pal::SKY_3, pal::SKY_4, pal::SKY_5, pal::SKY_6,
                pal::SKY_7});
    Rng rng(99);
    // Stars in the dark upper half.
    for (int k = 0; k < 260; ++k) {
        const int sx = rng.range(0, w);
        const int sy = rng.range(0, h / 2);
        p.pixel(sx, sy, rng.chance(20) ? pal::WHITE : pal::LILAC.light);
        if (rng.chance(6)) {
            shapes::sparkle(p, sx, sy, 1, pal::CREAM.light);
        }
    }
    // The sun sinking behind the far city, with bands cut through it.
    const float sunX = w * 0.62F;
    // At y = 578 with radius 64 the sun reaches from 514 to 642. The far buildings, whose roofs
    // lie between 538 and 648, are drawn later and can hide its lower part.
    const float sunY = h - 190.0F;
    shapes::glow(p, sunX, sunY, 150.0F, pal::SKY_7, 60);
    Mask sun = p.mask().circle(sunX, sunY, 64.0F);
    p.fill(sun, pal::SUN);
    p.fill(p.mask()
               .circle(sunX, sunY, 64.0F)
               .intersect(p.mask().rect(0, static_cast<int>(sunY), w, h)),
           pal::SKY_7);
    for (int k = 0; k < 6; ++k) {
        // The bands start at 584 and then every 9 rows, while their heights grow from 2 to 7. The
        // strips of sun between them shrink from 7 rows to 3, which makes the disc dissolve
        // downwards. Intersecting with the sun keeps the bands out of its glow.
        const int band = static_cast<int>(sunY) + 6 + k * 9;
        p.fill(p.mask().rect(0, band, w, 2 + k).intersect(sun), pal::SKY_6);
    }
    // Long clouds.
    for (int k = 0; k < 9; ++k) {
        const int cy = rng.range(h / 3, h - 240);
        const int cx = rng.range(0, w);
        const int len = rng.range(80, 220);
        Mask cloud =
            p.mask().ellipse(static_cast<float>(cx), static_cast<float>(cy), len / 2.0F, 4.0F);
        cloud.ellipse(cx - len / 5.0F, cy - 3.0F, len / 4.0F, 4.0F);
        // Clouds lie between y = 256 and y = 528. Those above the middle, 384, take a darker sky
        // colour than those near the horizon, matching the gradient behind them.
        p.fill(cloud, cy < h / 2 ? pal::SKY_3 : pal::SKY_5);
        // Moving the cloud down by 2 and removing the cloud itself leaves just the rim beneath it,
        // which becomes the shaded underside.
        p.fill(cloud.shifted(0, 2).subtract(cloud), pal::SKY_4);
    }
    // Far city: two rows of silhouettes.
    int x = 0;
    while (x < w) {
        const int bw = rng.range(20, 56);
        building(p, rng, x, h - rng.range(120, 230), bw, h, pal::CITY_FAR, pal::SKY_6, 12);
        x += bw + rng.range(0, 10);
    }
    // The second row starts again at the left edge. Its buildings rise 60 to 150 pixels instead of
    // 120 to 230, so the first row stays visible above and between them.
    x = 0;
    while (x < w) {
        const int bw = rng.range(30, 70);
        building(p, rng, x, h - rng.range(60, 150), bw, h, pal::CITY_MID, pal::WINDOW_DIM, 25);
        x += bw + rng.range(0, 8);
    }
    return img;
}

} // namespace

void addBackground(SpriteCatalog& catalog) {
    catalog.beginGroup("background_tiles");
    const Pivot topLeft = Pivot::topLeft();
    std::vector<Image> cracks;
    // One length for each of the 12 cracks; the loop below relies on this count.
    const int lengths[] = {6, 9, 12, 14, 16, 18, 10, 20, 8, 22, 13, 24};
    for (int k = 0; k < 12; ++k) {
        // The index sets everything else: the seeds run from 500 to 511, the branch limits cycle
        // through 0 to 2 with one more from the eighth crack on, and the last three cracks are 32
        // pixels wide. For k = 11 that means seed 511, length 24, 3 branches and size 32.
        cracks.push_back(crack(500U + static_cast<std::uint32_t>(k), lengths[k],
                               k % 3 + (k > 6 ? 1 : 0), k < 9 ? CELL : 32));
    }
    catalog.addList("background_crack", cracks, topLeft);
    std::vector<Image> decalImages;
    // The list is a temporary, but the loop keeps it alive until it ends. Images are collected in
    // list order, which carries the decal numbers over to addList.
    for (const Tile& t : decals()) {
        decalImages.push_back(render(t));
    }
    catalog.addList("background_decal", decalImages, topLeft);
    std::vector<Image> decoImages;
    for (const Tile& t : decorations()) {
        decoImages.push_back(render(t));
    }
    catalog.addList("background_deco", decoImages, topLeft);
    // The tile the reader uses for names outside every list: a plain piece of wall.
    catalog.add("tile_background",
                render(Tile{CELL, CELL, [](Painter& p) { concrete(p, CELL, CELL, 77); }}), topLeft);
    // One pixel of the facade colour; the game stretches it over the whole chunk below decal 37.
    catalog.add("wall_cover", Image(1, 1, pal::WALL.dark), Pivot::topCentre());

    catalog.beginGroup("backdrops");
    catalog.add("city_skape", citySkyline(), topLeft);
    catalog.add("far_background", farBackground(), Pivot::centre());
}

} // namespace art

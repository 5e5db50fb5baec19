// The application icon: Lox mid-bounce over the dusk city, on a rounded tile.

#include "characters.h"
#include "groups.h"
#include "painter.h"
#include "rng.h"
#include "shapes.h"

namespace art {

// The scene is painted on a square of its own and then copied through the rounded tile, so the
// pixels outside the corners stay untouched. Speed lines, rider and border follow in that order,
// each over the last.
Image makeIcon() {
    const int size = 64;
    Image img(size, size);
    Painter p(img);
    Mask tile = p.mask().roundRect(0, 0, size, size, 12);
    Image sky(size, size);
    Painter s(sky);
    s.gradient(0, 0, size, size, {pal::SKY_1, pal::SKY_2, pal::SKY_3, pal::SKY_5, pal::SKY_6});
    shapes::glow(s, 44.0F, 46.0F, 22.0F, pal::SKY_7, 90);
    s.fill(s.mask().circle(44.0F, 46.0F, 10.0F), pal::SUN);
    Rng rng(5);
    int x = 0;
    while (x < size) {
        const int bw = rng.range(6, 12);
        const int top = size - rng.range(8, 22);
        s.rect(x, top, bw, size - top, pal::CITY_MID);
        for (int wy = top + 2; wy < size; wy += 4) {
            if (rng.chance(50)) {
                s.pixel(x + 2, wy, pal::WINDOW_DIM);
            }
        }
        x += bw + 1;
    }
    // Stars stay near rows 2 to 20, while the tallest building starts at row 42, so none lands on
    // a wall.
    for (int k = 0; k < 10; ++k) {
        const int sx = rng.range(2, size - 2);
        const int sy = rng.range(2, 20);
        s.pixel(sx, sy, pal::LILAC.light);
    }
    for (int y = 0; y < size; ++y) {
        for (int xx = 0; xx < size; ++xx) {
            if (tile.test(xx, y)) {
                img.set(xx, y, sky.get(xx, y));
            }
        }
    }
    // The rider at twice its size, the stick running off the bottom edge, with speed lines.
    for (int k = 0; k < 3; ++k) {
        p.hline(2 + k * 3, 9 + k * 3, 40 + k * 6, pal::CREAM.light);
    }
    // Cropping and doubling gives 64 by 80, so drawing it into the 64-row frame cuts off the
    // lowest 16 rows.
    const Image rider = riderFigure(characterDesigns()[0]).cropped(0, 13, 32, 40).scaled(2);
    Image framed(size, size);
    framed.draw(rider, 0, 0);
    // A negative angle leans the rider clockwise, by about 7 degrees. Turning about the bottom
    // centre keeps the stick's foot in place while the top edge shifts almost 8 pixels right.
    framed = framed.rotated(-0.12F, 32.0F, 64.0F);
    for (int y = 0; y < size; ++y) {
        for (int xx = 0; xx < size; ++xx) {
            if (tile.test(xx, y) && framed.get(xx, y).a != 0) {
                img.set(xx, y, over(img.get(xx, y), framed.get(xx, y)));
            }
        }
    }
    // The border comes last so that the rider cannot cover it.
    Painter(img).edge(tile, pal::OUTLINE);
    return img;
}

} // namespace art

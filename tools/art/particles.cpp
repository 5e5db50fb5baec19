// Pieces the particle pools throw: crumbling rock, the bits of an exploded flying enemy, and what
// flies off a stomped friend.

#include "groups.h"
#include "painter.h"
#include "rng.h"

#include <cmath>

namespace art {

namespace {

// Painter::outline colours only transparent pixels inside the image, so a shape touching the edge
// would lose its outline there. One spare pixel on each side makes room, turning a 10 x 10 piece
// into 12 x 12.
Image outlined(const Image& img) {
    Image out(img.width() + 2, img.height() + 2);
    out.draw(img, 1, 1);
    Painter(out).outline();
    return out;
}

// A chunk of rock with a few facets.
Image rockChunk(std::uint32_t seed, int size) {
    Image img(size, size);
    Painter p(img);
    // The shape follows from the seed and the order of the draws below; adding or reordering a
    // draw changes the chunks.
    Rng rng(seed);
    std::vector<std::pair<float, float>> pts;
    const int corners = 5 + rng.range(0, 3);
    for (int k = 0; k < corners; ++k) {
        // Corners are spaced evenly and then jittered. Even 8 corners are about 0.785 radians
        // apart, so a jitter below 0.5 keeps them in order and the polygon does not cross itself.
        const float a = k * 6.2831853F / corners + rng.unit() * 0.5F;
        const float r = size / 2.0F * (0.65F + rng.unit() * 0.35F);
        pts.emplace_back(size / 2.0F + std::cos(a) * r, size / 2.0F + std::sin(a) * r);
    }
    Mask m = p.mask().polygon(pts);
    // On chunks up to 6 pixels a two-pixel dark band would swallow most of the base tone.
    p.shade(m, pal::ROCK, size > 6 ? 2 : 1);
    if (size > 6) {
        p.pixel(size / 2, size / 2, pal::ROCK.dark);
    }
    return outlined(img);
}

Image flyerPiece(int kind) {
    Image img(10, 10);
    Painter p(img);
    switch (kind) {
    case 0:
        p.shade(p.mask().polygon({{0, 2}, {9, 0}, {7, 5}, {3, 9}}), pal::LILAC, 1);
        break;
    case 1:
        p.fill(p.mask().circle(5, 5, 3.5F), pal::WHITE);
        // Columns and rows 4 and 5 meet at (5, 5), the centre of the circle, so the red square
        // sits exactly in the middle.
        p.rect(4, 4, 2, 2, pal::RED.base);
        break;
    case 2:
        p.shade(p.mask().polygon({{3, 9}, {7, 9}, {5, 1}}), pal::CREAM, 1);
        break;
    case 3:
        p.shadeRound(p.mask().polygon({{1, 3}, {8, 1}, {9, 7}, {2, 8}}), pal::PINK);
        break;
    default:
        p.shade(p.mask().rect(3, 2, 4, 6), pal::GREY, 1);
        // Both ends are included, so the bar covers columns 2 to 7 and sticks out one pixel on
        // each side of the block in columns 3 to 6.
        p.hline(2, 7, 2, pal::GREY.light);
        break;
    }
    return outlined(img);
}

Image propPiece(int kind) {
    Image img(10, 10);
    Painter p(img);
    if (kind == 0) {
        // Noodle's curl.
        p.shade(p.mask().line(2, 8, 5, 3, 2.2F).line(5, 3, 8, 4, 2.2F), pal::PURPLE, 1);
    } else if (kind == 1) {
        // A berry twig from Bramble.
        p.line(1, 8, 7, 2, pal::BROWN.base);
        p.shade(p.mask().ellipse(3, 3, 2.5F, 1.5F), pal::GREEN, 1);
        p.fill(p.mask().circle(7, 6, 2.0F), pal::RED.base);
        p.pixel(6, 5, pal::RED.light);
    } else {
        // The white tip of Lox's tail.
        p.shadeRound(p.mask().ellipse(5, 5, 4.0F, 3.0F), pal::ORANGE);
        // Painted last to cover the orange. It reaches column 9 on one row, a pixel past the
        // orange, which gives the tip a point.
        p.fill(p.mask().ellipse(7.5F, 4.5F, 2.0F, 2.0F), pal::WHITE);
    }
    return outlined(img);
}

} // namespace

void addParticles(SpriteCatalog& catalog) {
    catalog.beginGroup("particles");
    std::vector<Image> small;
    for (int k = 0; k < 6; ++k) {
        // Sizes cycle through 4, 5 and 6, which keeps these on the small branch of rockChunk; the
        // big ones run from 8 to 11. The separate seed ranges give every chunk its own shape.
        small.push_back(rockChunk(300U + static_cast<std::uint32_t>(k), 4 + k % 3));
    }
    catalog.addList("crumble_small", small, Pivot::centre());
    std::vector<Image> big;
    for (int k = 0; k < 7; ++k) {
        big.push_back(rockChunk(400U + static_cast<std::uint32_t>(k), 8 + k % 4));
    }
    catalog.addList("crumble_big", big, Pivot::centre());
    std::vector<Image> flyer;
    for (int k = 0; k < 5; ++k) {
        // The position in the list is the kind, so reordering the cases of flyerPiece reorders the
        // sprites.
        flyer.push_back(flyerPiece(k));
    }
    catalog.addList("flyer_piece", flyer, Pivot::centre());
    std::vector<Image> props;
    for (int k = 0; k < 3; ++k) {
        props.push_back(propPiece(k));
    }
    catalog.addList("prop_piece", props, Pivot::centre());
}

} // namespace art

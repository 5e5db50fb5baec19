// The street far below: two kinds of street lamp with their lights, and five cars that drive past
// to the left.

#include "groups.h"
#include "painter.h"
#include "shapes.h"

#include <cmath>

namespace art {

namespace {

// Kind 0: a single lamp on a curved neck. Kind 1: a double lamp on a cross arm. Both stand on
// their base (bottom-centre pivot) and are tall enough to reach into the bottom of the view.
Image streetLamp(int kind) {
    const int w = 44;
    const int h = 150;
    Image img(w, h);
    Painter p(img);
    const int cx = w / 2;
    // The post covers rows 16 to 145 and the foot starts at row 138, so the two overlap without a
    // gap.
    Mask post = p.mask().rect(cx - 2, 16, 4, h - 20);
    post.roundRect(cx - 5, h - 12, 10, 12, 2);
    post.rect(cx - 3, h - 40, 6, 3);
    if (kind == 0) {
        Mask neck = p.mask().circle(cx + 8.0F, 18.0F, 10.0F);
        neck.subtract(p.mask().circle(cx + 8.0F, 18.0F, 7.5F));
        // These two cuts leave only the upper left quarter of the ring, which rises from the post
        // and ends at column cx + 8, within the span of the lamp head.
        neck.rect(0, 18, w, h, false);
        neck.rect(cx + 8, 0, w, h, false);
        post.unite(neck);
        Mask head = p.mask().polygon(
            {{cx + 5.0F, 8.0F}, {cx + 17.0F, 8.0F}, {cx + 19.0F, 13.0F}, {cx + 3.0F, 13.0F}});
        p.shade(post, pal::DARK, 1);
        p.shade(head, pal::DARK, 1);
        p.fill(p.mask().rect(cx + 5, 13, 12, 2), pal::WINDOW);
    } else {
        post.rect(cx - 14, 12, 28, 3);
        p.shade(post, pal::DARK, 1);
        for (const int side : {-1, 1}) {
            const float hx = cx + side * 13.0F;
            Mask globe = p.mask().circle(hx, 18.0F, 4.5F);
            p.fill(globe, pal::WINDOW);
            p.fill(p.mask().circle(hx - 1.0F, 17.0F, 2.0F), pal::SUN);
            // Painted after the globe so the cap sits over its top.
            p.shade(p.mask().rect(static_cast<int>(hx) - 3, 12, 6, 2), pal::DARK, 1);
        }
        p.fill(p.mask().polygon(
                   {{cx - 3.0F, 12.0F}, {cx + 3.0F, 12.0F}, {static_cast<float>(cx), 6.0F}}),
               pal::DARK.light);
    }
    p.outline();
    return img;
}

Image lightGlow() {
    Image img(40, 40);
    Painter p(img);
    shapes::glow(p, 20.0F, 20.0F, 20.0F, pal::WINDOW, 110);
    p.fill(p.mask().circle(20.0F, 20.0F, 3.0F), pal::SUN.withAlpha(220));
    return img;
}

// The pool of light under a lamp head: a cone that fades towards the ground.
Image lightCone() {
    const int w = 48;
    const int h = 96;
    Image img(w, h);
    Painter p(img);
    for (int y = 0; y < h; ++y) {
        // The half-width grows from 4 to about 24.9 at row 95, just over half the picture's 48
        // columns.
        const float half = 4.0F + y * 0.22F;
        // The level falls by one every 11 rows, from 9 at the top to 1 in rows 88 to 95. Alpha
        // stays at 90, so the fading comes from the dither pattern alone.
        const int level = std::max(0, 9 - y / 11);
        for (int x = 0; x < w; ++x) {
            if (std::fabs(x + 0.5F - w / 2.0F) <= half && Painter::bayer(x, y, level)) {
                p.pixel(x, y, pal::WINDOW.withAlpha(90));
            }
        }
    }
    return img;
}

// Measurements in pixels for one car: length leaves out the side margins, roofStart and roofEnd
// count from the front bumper, and roofHeight is what rises above the body. The roof has to be
// wider than 4, since the glass is inset by 2 on each side.
struct CarStyle {
    pal::Ramp body;
    int length;
    int roofStart;
    int roofEnd;
    int roofHeight;
    bool taxi;
};

// A car seen from the side, facing left, headlights on.
Image car(const CarStyle& s) {
    const int w = s.length + 6;
    const int h = 24;
    Image img(w, h);
    Painter p(img);
    const int left = 3;
    // With base at 18, the wheels centred on 18.5 with radius 4.5 reach down to 23 and leave the
    // last row free for the outline.
    const int base = h - 6;
    // Light from the headlights spilling forward.
    for (int x = 0; x < 6; ++x) {
        // The body starts at column 3 and is painted later, so the light left showing is columns 0
        // to 2, with alpha 60, 85 and 110.
        p.pixel(x, base - 5, pal::WINDOW.withAlpha(static_cast<std::uint8_t>(60 + x * 25)));
    }
    Mask body = p.mask().roundRect(left, base - 9, s.length, 9, 3);
    // Three extra rows sink the roof into the body, so its rounded lower corners disappear when
    // the masks are united.
    Mask roof = p.mask().roundRect(left + s.roofStart, base - 9 - s.roofHeight,
                                   s.roofEnd - s.roofStart, s.roofHeight + 3, 3);
    body.unite(roof);
    p.shadeRound(body, s.body);
    // Windows.
    Mask glass = p.mask().roundRect(left + s.roofStart + 2, base - 7 - s.roofHeight,
                                    s.roofEnd - s.roofStart - 4, s.roofHeight - 1, 1);
    p.fill(glass, pal::NAVY.light);
    const int pillar = left + (s.roofStart + s.roofEnd) / 2;
    p.vline(pillar, base - 8 - s.roofHeight, base - 8, s.body.base);
    p.hline(left + s.roofStart + 2, pillar - 1, base - 7 - s.roofHeight, pal::CREAM.light);
    p.hline(left + 1, left + s.length - 2, base - 5, s.body.light);
    if (s.taxi) {
        p.rect(pillar - 3, base - 11 - s.roofHeight, 6, 2, pal::CREAM.light);
        // The checks go in before the wheels, which then cover those at their columns.
        for (int x = left + 6; x < left + s.length - 6; x += 4) {
            p.rect(x, base - 4, 2, 2, pal::OUTLINE);
        }
    }
    p.rect(left, base - 6, 2, 2, pal::SUN);
    p.rect(left + s.length - 2, base - 6, 2, 2, pal::RED.light);
    // Each wheel centre sits 7 pixels in from its own end of the car.
    for (const int wx : {left + 7, left + s.length - 8}) {
        Mask wheel = p.mask().circle(wx + 0.5F, base + 0.5F, 4.5F);
        p.fill(wheel, pal::RUBBER.base);
        p.fill(p.mask().circle(wx + 0.5F, base + 0.5F, 2.0F), pal::GREY.light);
        p.pixel(wx, base, pal::GREY.dark);
    }
    p.outline();
    return img;
}

} // namespace

void addStreet(SpriteCatalog& catalog) {
    catalog.beginGroup("street");
    catalog.add("street_lamp_0", streetLamp(0), Pivot::bottomCentre());
    catalog.add("street_lamp_1", streetLamp(1), Pivot::bottomCentre());
    catalog.add("street_light_glow", lightGlow(), Pivot::centre());
    catalog.add("street_light_cone", lightCone(), Pivot::topCentre());
    // Array order gives the frame numbers: red becomes car_00 and pink car_04.
    const CarStyle cars[] = {
        {pal::RED, 40, 10, 28, 7, false},  {pal::YELLOW, 42, 10, 30, 7, true},
        {pal::BLUE, 46, 4, 40, 10, false}, {pal::TEAL, 40, 12, 26, 5, false},
        {pal::PINK, 30, 6, 24, 8, false},
    };
    std::vector<Image> images;
    for (const CarStyle& c : cars) {
        images.push_back(car(c));
    }
    catalog.addList("car", images, Pivot::bottomCentre());
}

} // namespace art

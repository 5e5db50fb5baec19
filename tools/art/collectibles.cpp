// Coins and extra lives: their spin and their pickup.

#include "groups.h"
#include "painter.h"
#include "shapes.h"

#include <cmath>

namespace art {

namespace {

// One full turn in radians. Frame numbers are divided by the length of their own loop, so the
// picture after the last one would equal frame 0 and the spin closes without a jump.
constexpr float TAU = 6.2831853F;
constexpr int SIZE = 16;

// The turn is faked by a cosine passed to the coin shape: 1 at frame 0 is face on, about 0 at
// frame 5 is edge on, and -1 at frame 10 shows the back. The coin is copied into a picture two
// pixels larger because the outline needs a free pixel around it.
Image coinFrame(int frame) {
    Image img(SIZE, SIZE);
    Painter p(img);
    shapes::coin(p, SIZE / 2.0F, SIZE / 2.0F, 6.5F, std::cos(frame * TAU / 20.0F));
    Image out(SIZE + 2, SIZE + 2);
    out.draw(img, 1, 1);
    Painter(out).outline();
    return out;
}

Image heartFrame(int frame) {
    Image img(SIZE, SIZE);
    Painter p(img);
    const float turn = std::cos(frame * TAU / 22.0F);
    Mask heart = shapes::heart(SIZE, SIZE, SIZE / 2.0F, SIZE / 2.0F + 0.5F, 6.0F, turn);
    // The back of the heart is darker, so the spin reads.
    p.shadeRound(heart, turn >= 0 ? pal::RED : pal::PINK);
    // The glint shows while the front is turned well towards the viewer. It slides with the turn:
    // column 5 at turn 1, column 6 at turn 0.5.
    if (turn > 0.4F) {
        p.pixel(static_cast<int>(SIZE / 2.0F - 3 * turn), 5, pal::RED.shine);
        p.pixel(static_cast<int>(SIZE / 2.0F - 3 * turn), 6, pal::RED.light);
    }
    Image out(SIZE + 2, SIZE + 2);
    out.draw(img, 1, 1);
    Painter(out).outline();
    return out;
}

// The pickup: the collectible shrinks into a burst of sparkles that rises and fades.
Image pickupFrame(int frame, bool coin) {
    const int w = 24;
    const int h = 28;
    Image img(w, h);
    Painter p(img);
    // Runs from 0 to 1 over frames 0 to 8. The centre row therefore climbs from 18 to 8, and row
    // 18 is also the pivot row given in addCollectibles, so the effect starts exactly where the
    // item was.
    const float t = frame / 8.0F;
    const float cx = w / 2.0F;
    const float cy = h - 10.0F - t * 10.0F;
    if (frame < 3) {
        Image item = coin ? coinFrame(0) : heartFrame(0);
        // Scales of 1, 0.75 and 0.5 for the three frames that still show the item.
        item = item.squashed(1.0F - frame * 0.25F, 1.0F - frame * 0.25F);
        img.draw(item, (w - item.width()) / 2, static_cast<int>(cy) - item.height() / 2);
    }
    const Rgba tone = coin ? pal::GOLD.light : pal::PINK.light;
    for (int k = 0; k < 6; ++k) {
        const float a = k * TAU / 6.0F + t;
        const float d = 3.0F + t * 8.0F;
        const int r = frame < 5 ? 2 : 1;
        // The last frame, 8, has no sparkles left and shows the text alone, in the item's tone.
        if (frame < 8) {
            shapes::sparkle(p, static_cast<int>(cx + std::cos(a) * d),
                            static_cast<int>(cy + std::sin(a) * d), r,
                            k % 2 == 0 ? pal::WHITE : tone);
        }
    }
    if (frame >= 2) {
        p.textCentred(PixelFont::tiny(), coin ? "+1" : "1UP", static_cast<int>(cx),
                      static_cast<int>(cy) - 3, frame < 7 ? pal::WHITE : tone);
    }
    return img;
}

} // namespace

void addCollectibles(SpriteCatalog& catalog) {
    catalog.beginGroup("collectibles");
    std::vector<Image> spin;
    std::vector<Image> pickup;
    // The frame counts here belong to the divisors in the frame functions: 20 for the coin, 22 for
    // the heart, 9 for a pickup. Change both together, or the loops jump.
    for (int f = 0; f < 20; ++f) {
        spin.push_back(coinFrame(f));
    }
    for (int f = 0; f < 9; ++f) {
        pickup.push_back(pickupFrame(f, true));
    }
    catalog.add("coin", spin[0], Pivot::centre());
    catalog.addList("coin_spin", spin, Pivot::centre());
    catalog.addList("coin_pickup", pickup, Pivot::pixel(12.0F, 18.0F, 24, 28));
    std::vector<Image> hearts;
    std::vector<Image> taken;
    for (int f = 0; f < 22; ++f) {
        hearts.push_back(heartFrame(f));
    }
    for (int f = 0; f < 9; ++f) {
        taken.push_back(pickupFrame(f, false));
    }
    catalog.add("life", hearts[0], Pivot::centre());
    catalog.addList("life_spin", hearts, Pivot::centre());
    catalog.addList("life_pickup", taken, Pivot::pixel(12.0F, 18.0F, 24, 28));
}

} // namespace art

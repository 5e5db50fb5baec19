// The sprite fonts. Each has the 43 glyph slots of the game's sprite-font text, in slot order
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/£$€¥": the counters (slot "A" is the coin), the labels
// (plain capitals) and the big level-number overlay (slot "A" is the endless sign). A fourth font
// covers printable ASCII for longer texts.
//
// Glyphs hang from their top-left corner (pivot 0 1) and are 9 pixels tall in the small fonts, so
// that the text layout's offsets of 6 for the full stop and 7 for the comma put those on the
// baseline.

#include "groups.h"
#include "painter.h"
#include "pixel_font.h"
#include "shapes.h"

#include <string>

namespace art {

namespace {

const std::u32string SLOTS = U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/\u00a3$\u20ac\u00a5";

struct Style {
    Rgba top;
    Rgba bottom;
    int scale;
    int outline;
};

// The ink of one glyph at `scale`, as a mask of its own size.
Mask glyphMask(char32_t c, int scale, int rows) {
    const PixelFont::Glyph* g = PixelFont::regular().glyph(c);
    Mask m(g->width * scale, rows * scale);
    for (std::size_t r = 0; r < g->rows.size() && static_cast<int>(r) < rows; ++r) {
        for (std::size_t col = 0; col < g->rows[r].size(); ++col) {
            if (g->rows[r][col] == '#') {
                m.rect(static_cast<int>(col) * scale, static_cast<int>(r) * scale, scale, scale);
            }
        }
    }
    return m;
}

// Trims rows below the last ink row (full stop and comma are short glyphs).
int inkRows(char32_t c) {
    const PixelFont::Glyph* g = PixelFont::regular().glyph(c);
    int last = 0;
    for (std::size_t r = 0; r < g->rows.size(); ++r) {
        if (g->rows[r].find('#') != std::string::npos) {
            last = static_cast<int>(r) + 1;
        }
    }
    return last;
}

int firstInkRow(char32_t c) {
    const PixelFont::Glyph* g = PixelFont::regular().glyph(c);
    for (std::size_t r = 0; r < g->rows.size(); ++r) {
        if (g->rows[r].find('#') != std::string::npos) {
            return static_cast<int>(r);
        }
    }
    return 0;
}

Image styled(const Mask& ink, const Style& s) {
    const int pad = s.outline;
    Image img(ink.width() + 2 * pad, ink.height() + 2 * pad);
    Painter p(img);
    const int split = ink.height() / 2;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (ink.test(x, y)) {
                p.pixel(x + pad, y + pad, y < split ? s.top : s.bottom);
            }
        }
    }
    for (int k = 0; k < s.outline; ++k) {
        p.outline();
    }
    return img;
}

// Capitals and digits are seven rows tall; the full stop and the comma keep only their ink rows,
// so that the layout's vertical offsets place them.
Image glyph(char32_t c, const Style& s) {
    if (c != U'.' && c != U',') {
        return styled(glyphMask(c, s.scale, 7), s);
    }
    const int first = firstInkRow(c);
    const int last = inkRows(c);
    Mask ink = glyphMask(c, s.scale, last);
    Mask shortInk(ink.width(), (last - first) * s.scale);
    for (int y = 0; y < shortInk.height(); ++y) {
        for (int x = 0; x < shortInk.width(); ++x) {
            shortInk.set(x, y, ink.test(x, y + first * s.scale));
        }
    }
    return styled(shortInk, s);
}

// The coin of the counters: a gold disc with a slot, lit from the upper left.
Image coinGlyph() {
    Image img(9, 9);
    Painter p(img);
    Mask disc = p.mask().circle(4.5F, 4.5F, 3.6F);
    p.shade(disc, pal::GOLD, 1);
    p.vline(4, 3, 5, pal::GOLD.dark);
    p.pixel(3, 2, pal::GOLD.shine);
    p.outline();
    return img;
}

Image endlessGlyph(const Style& s) {
    const int w = 9 * s.scale;
    const int h = 7 * s.scale;
    Mask ink(w, h);
    const float r = h / 3.2F;
    const float t = s.scale * 1.4F;
    for (const float cx : {w * 0.28F, w * 0.72F}) {
        Mask ring(w, h);
        ring.circle(cx, h / 2.0F, r);
        ring.subtract(Mask(w, h).circle(cx, h / 2.0F, r - t));
        ink.unite(ring);
    }
    return styled(ink, s);
}

std::vector<Image> font(const Style& s, bool coinSlot, bool endlessSlot) {
    std::vector<Image> glyphs;
    for (char32_t c : SLOTS) {
        if (c == U'A' && coinSlot) {
            glyphs.push_back(coinGlyph());
        } else if (c == U'A' && endlessSlot) {
            glyphs.push_back(endlessGlyph(s));
        } else {
            glyphs.push_back(glyph(c, s));
        }
    }
    return glyphs;
}

} // namespace

void addFonts(SpriteCatalog& catalog) {
    catalog.beginGroup("fonts");
    const Pivot topLeft = Pivot::topLeft();
    catalog.addList("font_counter", font({pal::GOLD.shine, pal::GOLD.light, 1, 1}, true, false),
                    topLeft);
    catalog.addList("font_label", font({pal::WHITE, pal::LILAC.light, 1, 1}, false, false),
                    topLeft);
    catalog.addList("font_big", font({pal::WHITE, pal::LILAC.light, 3, 2}, false, true), topLeft);

    // Printable ASCII, slot = code point - 32, with descenders: for texts outside the 43 slots
    // (the ending's congratulations, dialogs of the desktop services).
    std::vector<Image> ascii;
    for (char32_t c = 32; c < 127; ++c) {
        const PixelFont::Glyph* g = PixelFont::regular().glyph(c);
        Mask ink(g->width, 9);
        for (std::size_t r = 0; r < g->rows.size(); ++r) {
            for (std::size_t col = 0; col < g->rows[r].size(); ++col) {
                if (g->rows[r][col] == '#') {
                    ink.set(static_cast<int>(col), static_cast<int>(r));
                }
            }
        }
        ascii.push_back(styled(ink, {pal::WHITE, pal::WHITE, 1, 1}));
    }
    catalog.addList("font_text", ascii, topLeft);
}

} // namespace art

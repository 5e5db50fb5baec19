#pragma once

#include "image.h"
#include "rgba.h"

#include <map>
#include <string>
#include <vector>

namespace art {

// A bitmap font drawn in single pixels: the source of every glyph the generator writes, from the
// names on the contact sheets to the sprite fonts of the game.
class PixelFont {
public:
    struct Glyph {
        int width = 0;
        // Rows from the top, '#' for ink.
        std::vector<std::string> rows;
    };

    // Capitals, digits and a few signs in 3 x 5: names on contact sheets.
    static const PixelFont& tiny();
    // Printable ASCII (and the pound, euro and yen signs) in 5 x 7 with descenders below.
    static const PixelFont& regular();

    int height() const { return height_; }
    int spacing() const { return spacing_; }
    // The glyph of a code point; lower case falls back to upper case where the font has no
    // lower case; unknown code points have no glyph.
    const Glyph* glyph(char32_t c) const;
    int measure(const std::u32string& text, int scale = 1) const;
    // Draws text with its top-left corner at (x, y).
    void draw(Image& img, int x, int y, const std::u32string& text, Rgba colour,
              int scale = 1) const;

private:
    PixelFont(int height, int spacing, std::map<char32_t, Glyph> glyphs);

    int height_;
    int spacing_;
    std::map<char32_t, Glyph> glyphs_;
};

// UTF-8 to code points, for the few literal texts of the art.
std::u32string toU32(const std::string& utf8);

} // namespace art

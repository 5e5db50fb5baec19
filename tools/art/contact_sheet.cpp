/*
 * Lays sprites out in rows and paints them into one labelled picture per group. The layout runs
 * first over a list of cells, because the sheet's final width and height must be known before the
 * image can be created; the painting pass then reuses the stored positions. The writer collects
 * the sprites of a group by name and hands them to the renderer as pointers, so the catalogue must
 * stay unchanged until the picture is done.
 */
#include "contact_sheet.h"

#include "painter.h"
#include "pixel_font.h"
#include "png_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace art {

namespace {

constexpr int SCALE = 2;
constexpr int GAP = 6;
constexpr int MAX_ROW = 2048;
constexpr Rgba BACKGROUND = Rgba::hex(0x0e0c16);
constexpr Rgba CHECK_A = Rgba::hex(0x2a2838);
constexpr Rgba CHECK_B = Rgba::hex(0x363248);
constexpr Rgba LABEL = Rgba::hex(0xd8d4e4);
constexpr Rgba PIVOT = Rgba::hex(0xff30ff);

struct Cell {
    const Sprite* sprite;
    int width;
    int height;
    int x = 0;
    int y = 0;
};

} // namespace

Image ContactSheet::render(const std::string& title, const std::vector<const Sprite*>& sprites) {
    const PixelFont& font = PixelFont::tiny();
    const int labelHeight = font.height() + 3;
    const int titleHeight = font.height() * 2 + 8;

    std::vector<Cell> cells;
    for (const Sprite* s : sprites) {
        // The cell takes the wider of picture and name, so a long name under a tiny sprite does
        // not run into its neighbour.
        const int w = std::max(s->image.width() * SCALE, font.measure(toU32(s->name)));
        cells.push_back(Cell{s, w, s->image.height() * SCALE + labelHeight});
    }
    int x = GAP;
    int y = titleHeight;
    int rowHeight = 0;
    int width = std::max(GAP * 2 + font.measure(toU32(title), 2), 64);
    for (Cell& c : cells) {
        // The first test keeps a sprite wider than a whole row from wrapping at the start of a
        // row, which would leave an empty row above it. Such a sprite stands alone and widens the
        // sheet.
        if (x > GAP && x + c.width + GAP > MAX_ROW) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += c.width + GAP;
        rowHeight = std::max(rowHeight, c.height);
        width = std::max(width, x);
    }
    const int height = y + rowHeight + GAP;

    Image sheet(width, height, BACKGROUND);
    Painter p(sheet);
    p.text(font, title, GAP, 4, LABEL, 2);
    for (const Cell& c : cells) {
        const Image& img = c.sprite->image;
        const int w = img.width() * SCALE;
        const int h = img.height() * SCALE;
        for (int yy = 0; yy < h; ++yy) {
            for (int xx = 0; xx < w; ++xx) {
                const bool odd = ((xx / 8) + (yy / 8)) % 2 == 1;
                sheet.set(c.x + xx, c.y + yy, odd ? CHECK_B : CHECK_A);
            }
        }
        sheet.draw(img.scaled(SCALE), c.x, c.y);
        const int px = c.x + static_cast<int>(std::lround(c.sprite->pivot.x * w));
        // Pivots are fractions measured from the bottom, while rows count from the top, hence the
        // flip: a pivot of 0.25 on a drawn height of 80 lands 60 rows down.
        const int py = c.y + static_cast<int>(std::lround((1.0F - c.sprite->pivot.y) * h));
        p.rect(px - 1, py - 1, 2, 2, PIVOT);
        p.text(font, c.sprite->name, c.x, c.y + h + 2, LABEL);
    }
    return sheet;
}

void ContactSheet::writeAll(const std::string& dir, const SpriteCatalog& catalog) {
    std::filesystem::create_directories(dir);
    for (const std::string& group : catalog.groups()) {
        std::vector<const Sprite*> members;
        for (const Sprite& s : catalog.sprites()) {
            if (s.group == group) {
                members.push_back(&s);
            }
        }
        PngFile::write((std::filesystem::path(dir) / (group + ".png")).string(),
                       render(group, members));
    }
}

} // namespace art

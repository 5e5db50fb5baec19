/*
 * Loads a sprite index and the PNG sheets it names, then paints single sprites into a
 * PreviewImage. load turns each accepted index line into a Region that refers to its sheet by
 * position in sheets_, and decodes each sheet once however many sprites share it. draw looks the
 * region up by name and blends it texel by texel through tintBox, relying on the bounds that load
 * checked.
 */
#include "sprite_sheets.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace levelpreview {

bool SpriteSheets::load(const std::string& dir) {
    std::ifstream index(dir + "/index.tsv");
    if (!index) {
        std::fprintf(stderr, "no sprite index in \"%s\"\n", dir.c_str());
        return false;
    }
    std::map<std::string, std::size_t> sheetNumbers;
    for (std::string line; std::getline(index, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name;
        std::string sheet;
        Region region;
        // Name and sheet end at tabs, so they may contain spaces; the six numbers may be split by
        // any whitespace.
        if (!std::getline(fields, name, '\t') || !std::getline(fields, sheet, '\t') ||
            !(fields >> region.x >> region.y >> region.w >> region.h >> region.pivotX >>
              region.pivotY)) {
            std::fprintf(stderr, "a sprite index line that cannot be read: \"%s\"\n", line.c_str());
            continue;
        }
        // Sheets are files beside the index, named by it: nothing that leaves the folder.
        if (sheet.find('/') != std::string::npos || sheet.find("..") != std::string::npos) {
            std::fprintf(stderr, "a sprite sheet outside the index's folder: \"%s\"\n",
                         sheet.c_str());
            continue;
        }
        // The number is the position the sheet is about to take, so each fresh name must push
        // exactly one Sheet below, even when decoding fails.
        auto [it, fresh] = sheetNumbers.emplace(sheet, sheets_.size());
        if (fresh) {
            png_image png;
            std::memset(&png, 0, sizeof png);
            png.version = PNG_IMAGE_VERSION;
            std::string path = dir + "/" + sheet;
            Sheet loaded;
            if (png_image_begin_read_from_file(&png, path.c_str())) {
                // The format must be set before PNG_IMAGE_SIZE, which depends on it; libpng then
                // converts any sheet to four bytes per pixel, as draw expects.
                png.format = PNG_FORMAT_RGBA;
                loaded.width = static_cast<int>(png.width);
                loaded.height = static_cast<int>(png.height);
                loaded.rgba.resize(PNG_IMAGE_SIZE(png));
                if (!png_image_finish_read(&png, nullptr, loaded.rgba.data(), 0, nullptr)) {
                    loaded = Sheet{};
                }
            }
            if (loaded.rgba.empty()) {
                std::fprintf(stderr, "cannot read the sprite sheet \"%s\"\n", path.c_str());
                png_image_free(&png);
            }
            // A failed sheet stays as an empty 0 x 0 entry, so the bounds check drops its sprites
            // and the error is printed once.
            sheets_.push_back(std::move(loaded));
        }
        region.sheet = it->second;
        const Sheet& s = sheets_[region.sheet];
        // On a sheet 64 wide, x = 48 with w = 16 fits and w = 17 is dropped.
        if (region.x < 0 || region.y < 0 || region.x + region.w > s.width ||
            region.y + region.h > s.height) {
            continue;
        }
        // A repeated name replaces the earlier region.
        regions_[name] = region;
    }
    return !regions_.empty();
}

void SpriteSheets::draw(PreviewImage& image, const std::string& name, float x, float y,
                        bool flipped) const {
    auto it = regions_.find(name);
    if (it == regions_.end()) {
        return;
    }
    const Region& r = it->second;
    const Sheet& sheet = sheets_[r.sheet];
    // pivotY counts up from the sprite's bottom edge while picture y runs down. A 10 x 20 sprite
    // with pivot (0.2, 0) at (100, 50) starts at left 98, top 30; flipped, its left is 92.
    int left = static_cast<int>(std::lround(x - r.pivotX * static_cast<float>(r.w)));
    int top = static_cast<int>(std::lround(y - (1 - r.pivotY) * static_cast<float>(r.h)));
    if (flipped) {
        left = static_cast<int>(std::lround(x - (1 - r.pivotX) * static_cast<float>(r.w)));
    }
    for (int sy = 0; sy < r.h; ++sy) {
        for (int sx = 0; sx < r.w; ++sx) {
            int from = flipped ? r.w - 1 - sx : sx;
            const std::uint8_t* p = &sheet.rgba[(static_cast<std::size_t>(r.y + sy) *
                                                     static_cast<std::size_t>(sheet.width) +
                                                 static_cast<std::size_t>(r.x + from)) *
                                                4];
            // The sheet's alpha becomes the opacity; texels hanging past the picture's edge are
            // clipped by tintBox.
            if (p[3] != 0) {
                image.tintBox(left + sx, top + sy, left + sx + 1, top + sy + 1, {p[0], p[1], p[2]},
                              static_cast<float>(p[3]) / 255.0f);
            }
        }
    }
}

} // namespace levelpreview

// skyhop_levelpreview [--sprites DIR] CHUNK.xml OUT.png: the whole chunk as a map for whoever
// designs levels.
//
// With the art generator's sprites (DIR holds index.tsv and the sheets) every cell is drawn with
// its own picture where the game puts it; without them, or for a name without a picture, as a
// coloured box by its kind. Moving paths are drawn as trails, over a grid with every fifth line
// stronger. Conveyor belts carry chevrons in their direction, one per unit of speed (up to three),
// and a falling piece with a fall of its own a line as long as that fall. The start cell is framed
// green, the end cell blue and the lowest row is underlined red. Problems of the file are printed,
// and the picture is still drawn.

#include "chunk_model.h"
#include "connection_marks.h"
#include "level_geometry.h"
#include "preview_image.h"
#include "sprite_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using levelpreview::PreviewImage;
using levelpreview::Rgb;

constexpr int CELL = 16;

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

struct Look {
    Rgb colour;
    // The part of the cell it covers, from the top: platforms a full cell, markers less.
    int inset = 0;
};

Look lookOf(const std::string& name) {
    if (startsWith(name, "metal_tile"))
        return {{70, 120, 210}};
    if (startsWith(name, "rock_tile"))
        return {{150, 150, 150}};
    if (startsWith(name, "falling_tile"))
        return {{170, 110, 60}};
    if (startsWith(name, "pipe"))
        return {{200, 120, 60}};
    if (startsWith(name, "conveyor_belt"))
        return {{40, 40, 40}};
    if (startsWith(name, "orange_moving_platform"))
        return {{240, 150, 30}};
    if (startsWith(name, "moving_platform"))
        return {{90, 200, 220}};
    if (startsWith(name, "rail_break"))
        return {{255, 60, 60}, 4};
    if (startsWith(name, "crate"))
        return {{190, 140, 80}, 2};
    if (name == "lifter")
        return {{120, 230, 120}, 2};
    if (name == "walker_basic")
        return {{250, 160, 40}, 2};
    if (name == "walker_dog")
        return {{220, 30, 30}, 2};
    if (name == "flying_enemy")
        return {{240, 100, 200}, 2};
    if (startsWith(name, "steam_tile"))
        return {{230, 230, 240}, 3};
    if (name == "coin")
        return {{255, 215, 0}, 4};
    if (name == "life")
        return {{255, 90, 140}, 4};
    if (name == "end_platform" || name == "end_game_platform")
        return {{250, 250, 120}, 1};
    return {{0, 0, 0}, -1};
}

bool isBackground(const std::string& name) {
    return name == "wall" || startsWith(name, "crack") || startsWith(name, "decal") ||
           startsWith(name, "decoration") || name == "city_skape";
}

std::string numbered(const std::string& list, const std::string& name, std::size_t skip) {
    int n = std::atoi(name.c_str() + skip) - 1;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%02d", n < 0 ? 0 : n % 100);
    return list + suffix;
}

// The sprite the game shows for a cell name, and where its pivot stands relative to the cell's
// corner (units, y up).
struct Placement {
    std::string sprite;
    float dx = 0;
    float dy = 0;
};

Placement placementOf(const std::string& name) {
    if (name == "wall")
        return {"tile_background"};
    if (startsWith(name, "crack"))
        return {numbered("background_crack", name, 5)};
    if (name == "decal46" || name == "decal47")
        return {"embedded_machine_1"};
    if (startsWith(name, "decal"))
        return {numbered("background_decal", name, 5)};
    if (startsWith(name, "decoration"))
        return {numbered("background_deco", name, 10)};
    if (startsWith(name, "steam_tile"))
        return {"steam_tile", CELL / 2, -CELL};
    if (name == "coin" || name == "life")
        return {name, CELL, -CELL};
    if (name == "flying_enemy")
        return {name, CELL / 2, -CELL / 2};
    if (name == "walker_basic" || name == "walker_dog" || name == "lifter" ||
        startsWith(name, "crate")) {
        return {name, CELL / 2, 0};
    }
    return {name};
}

bool isElement(const std::string& name) {
    return name == "walker_basic" || name == "walker_dog" || name == "lifter" ||
           startsWith(name, "crate");
}

// A solid triangle pointing left or right, its tip at (tipX, midY), 4 pixels long.
void drawChevron(PreviewImage& image, int tipX, int midY, int direction, Rgb colour) {
    for (int i = 0; i < 4; ++i) {
        int x = tipX - direction * i;
        image.fillBox(x, midY - i, x + 1, midY + i + 1, colour);
    }
}

bool isPiece(const std::string& name) {
    return startsWith(name, "metal_tile") || startsWith(name, "rock_tile") ||
           startsWith(name, "falling_tile") || startsWith(name, "pipe") ||
           startsWith(name, "conveyor_belt");
}

} // namespace

int main(int argc, char** argv) {
    std::string spritesDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--sprites" && i + 1 < argc) {
            spritesDir = argv[++i];
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: skyhop_levelpreview [--sprites DIR] CHUNK.xml OUT.png\n");
        return 2;
    }
    levelpreview::SpriteSheets sprites;
    bool withSprites = !spritesDir.empty() && sprites.load(spritesDir);
    levelcheck::ChunkModel model = levelcheck::ChunkModel::read(files[0]);
    for (const std::string& problem : model.problems()) {
        std::fprintf(stderr, "%s: %s\n", files[0].c_str(), problem.c_str());
    }
    if (model.width() == 0) {
        return 1;
    }
    const int w = model.width() * CELL;
    const int h = model.height() * CELL;
    PreviewImage image(w, h, {34, 26, 60});
    // Grid row r (bottom origin) spans pixels [top(r), top(r) + CELL) from the top of the picture.
    auto top = [&model](int row) { return (model.height() - 1 - row) * CELL; };

    // Picture pixel of a chunk point (units, y up; the top of grid row r is 16r).
    auto pixelY = [&model](float y) { return static_cast<float>((model.height() - 1) * CELL) - y; };
    // Cells of platform pieces, where elements come to stand.
    std::set<std::pair<int, int>> pieceCells;
    for (const levelcheck::ChunkCell& cell : model.cells()) {
        if (isPiece(cell.name)) {
            pieceCells.insert({cell.x, cell.y});
            pieceCells.insert({cell.x + 1, cell.y});
        }
    }
    auto drawCell = [&](const levelcheck::ChunkCell& cell) {
        Placement place = placementOf(cell.name);
        float x = static_cast<float>(cell.x * CELL) + place.dx;
        float y = static_cast<float>(cell.y * CELL) + place.dy;
        if (isElement(cell.name)) {
            // Elements drop onto the platform under them.
            for (int row = cell.y; row >= 0; --row) {
                if (pieceCells.count({cell.x, row})) {
                    y = static_cast<float>(row * CELL);
                    break;
                }
            }
        }
        if (withSprites && sprites.has(place.sprite)) {
            // A mirrored cell sprite keeps to its own cell, as the game shifts it back.
            bool mirrored = cell.flipped && !isElement(cell.name);
            sprites.draw(image, place.sprite, x + (mirrored ? CELL : 0), pixelY(y), cell.flipped);
            return;
        }
        int x0 = cell.x * CELL;
        int y0 = top(cell.y);
        if (cell.name == "city_skape") {
            image.tintBox(0, y0, w, h, {60, 40, 90}, 0.3f);
            return;
        }
        if (isBackground(cell.name)) {
            Rgb tone = cell.name == "wall" ? Rgb{70, 60, 100} : Rgb{100, 80, 130};
            image.fillBox(x0, y0, x0 + CELL, y0 + CELL, tone);
            return;
        }
        Look look = lookOf(cell.name);
        if (look.inset < 0) {
            return;
        }
        int x1 = x0 + (isPiece(cell.name) ? 2 * CELL : CELL);
        image.fillBox(x0 + look.inset, y0 + look.inset, x1 - look.inset, y0 + CELL - look.inset,
                      look.colour);
        if (isPiece(cell.name)) {
            image.frameBox(x0, y0, x1, y0 + CELL, {20, 15, 35}, 1);
        }
    };
    // The skyline lies behind everything, background tiles behind the level.
    for (const levelcheck::ChunkCell& cell : model.cells()) {
        if (cell.name == "city_skape") {
            drawCell(cell);
        }
    }
    for (const levelcheck::ChunkCell& cell : model.cells()) {
        if (cell.name != "city_skape" && isBackground(cell.name)) {
            drawCell(cell);
        }
    }
    for (const levelcheck::ChunkPath& path : model.paths()) {
        float ax = static_cast<float>(path.x);
        float ay = static_cast<float>(path.y);
        for (auto [bx, by] : path.points) {
            int steps = static_cast<int>(std::hypot(bx - ax, by - ay) * 4) + 1;
            for (int k = 0; k <= steps; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(steps);
                int px = static_cast<int>((ax + (bx - ax) * t) * CELL) + CELL / 2;
                int py = top(static_cast<int>(std::lround(ay + (by - ay) * t))) + CELL / 2;
                image.fillBox(px - 1, py - 1, px + 2, py + 2, {160, 230, 255});
            }
            ax = bx;
            ay = by;
        }
    }
    for (const levelcheck::ChunkCell& cell : model.cells()) {
        if (!isBackground(cell.name)) {
            drawCell(cell);
        }
    }
    const Rgb markColour{255, 240, 120};
    for (const levelpreview::BeltRun& run : levelpreview::beltRuns(model)) {
        int direction = run.speed < 0 ? -1 : 1;
        int chevrons = std::abs(std::clamp(run.speed, -3, 3));
        for (int x = run.x0; x < run.x1; x += 2) {
            int centre = x * CELL + CELL;
            int first = centre - direction * (chevrons * 3 - 4);
            for (int k = 0; k < chevrons; ++k) {
                drawChevron(image, first + direction * 6 * k, top(run.row) + CELL / 2, direction,
                            markColour);
            }
        }
    }
    for (const levelpreview::FallingDrop& drop : levelpreview::fallingDrops(model)) {
        int x = drop.x * CELL + CELL;
        int from = drop.rows >= 0 ? top(drop.row) + CELL : top(drop.row);
        // A fall longer than the chunk ends outside the picture anyway.
        int to = from + std::clamp(drop.rows, -model.height(), model.height()) * CELL;
        for (int y = std::min(from, to); y < std::max(from, to); y += 4) {
            image.fillBox(x - 1, y, x + 1, y + 2, markColour);
        }
        image.fillBox(x - 4, to - 1, x + 4, to + 1, markColour);
    }
    for (int x = 0; x <= model.width(); ++x) {
        image.tintBox(x * CELL, 0, x * CELL + 1, h, {255, 255, 255}, x % 5 == 0 ? 0.35f : 0.12f);
    }
    for (int y = 0; y <= model.height(); ++y) {
        int row = model.height() - y;
        image.tintBox(0, y * CELL, w, y * CELL + 1, {255, 255, 255}, row % 5 == 0 ? 0.35f : 0.12f);
    }
    levelcheck::LevelGeometry geometry = levelcheck::LevelGeometry::build(model);
    if (geometry.startX != 10000) {
        image.frameBox(geometry.startX * CELL - 2, top(geometry.startY) - 2,
                       geometry.startX * CELL + CELL + 2, top(geometry.startY) + CELL + 2,
                       {40, 240, 80}, 2);
        image.frameBox(geometry.endX * CELL - 2, top(geometry.endY) - 2,
                       geometry.endX * CELL + CELL + 2, top(geometry.endY) + CELL + 2,
                       {60, 140, 255}, 2);
        int lowY = top(geometry.lowest) + CELL;
        image.fillBox(0, lowY, w, lowY + 2, {255, 50, 50});
    }
    return image.writePng(files[1]) ? 0 : 1;
}

// The chunk file reader of LevelController: XML text → cells, paths and connections.

#include "elements/conveyor_platform.h"
#include "elements/falling_platform.h"
#include "elements/platform.h"
#include "elements/platform_element.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "level/chunk_text.h"
#include "level/level_controller.h"
#include "level/path_mover.h"
#include "level/tile.h"
#include "services/launch_options.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace skyhop {
namespace {

constexpr const char* LEVEL_FOLDER = "levels/";
constexpr const char* EMPTY_CELL = "-";
constexpr const char* GAP = "gap";

// Both the cell count made beforehand and the actual reading use this test, so they cover the same
// elements.
bool isLayer(const char* name) {
    return std::strcmp(name, "b") == 0 || std::strcmp(name, "t") == 0 ||
           std::strcmp(name, "a") == 0 || std::strcmp(name, "f") == 0;
}

// Messages give the row as the file counts it, from the top, so the place can be found in the
// text.
std::string fileCell(int x, int row) {
    return "x=" + std::to_string(x) + " y=" + std::to_string(row);
}

// A row counted from the top of the file as a grid row; -1 when it lies outside.
int rowFromTop(int height, int row) {
    // With a height of 10, row 0 becomes 9, row 9 becomes 0 and row 10 becomes -1.
    return row >= 0 && row < height ? height - 1 - row : -1;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Far more filled cells than any chunk holds (the largest has under 2000): a short file with
// huge counts must not make millions of objects.
constexpr long long MAX_FILLED_CELLS = 20000;

// The cells the layers of `root` would fill in a grid of that many cells, counted up to just
// past MAX_FILLED_CELLS. Like the reader, every entry takes its count of places, and each layer
// ends with the grid.
long long filledCells(const pugi::xml_node& root, long long gridCells) {
    long long filled = 0;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element || !isLayer(child.name())) {
            continue;
        }
        std::string_view layer = child.text().get();
        long long places = 0;
        std::size_t start = 0;
        while (start < layer.size() && places < gridCells && filled <= MAX_FILLED_CELLS) {
            std::size_t comma = std::min(layer.find(',', start), layer.size());
            ChunkEntry entry = parseChunkEntry(layer.substr(start, comma - start));
            start = comma + 1;
            // Clamping to the places left keeps a huge count from overflowing the sums, and a
            // negative count takes none. In a grid of 10, "gap:4,-:3,gap:9" takes 4, 3 and 3
            // places, of which 7 are filled.
            long long taken = std::min<long long>(std::max(entry.count, 0), gridCells - places);
            places += taken;
            if (!entry.name.empty() && entry.name != EMPTY_CELL) {
                filled += taken;
            }
        }
    }
    return filled;
}

} // namespace

// Only a chunk that is not a background is replaced by the launch option; without the service or
// with an empty levelFile the requested name stands.
std::string LevelController::chunkSource(engine::World& world, const std::string& name) {
    const LaunchOptions* launch = world.service<LaunchOptions>();
    if (!isBackgroundChunk && launch && !launch->levelFile.empty()) {
        return launch->levelFile;
    }
    return name;
}

std::optional<std::string> LevelController::loadChunkText(engine::World& world,
                                                          const std::string& name) {
    // A source that differs from the name means the launch option took over. That path goes
    // straight to readFile, without the level folder, but under the same size limit.
    if (name != chunkSource(world, name)) {
        // The player's own file, named on the command line: read as it is.
        return engine::Resources::readFile(chunkSource(world, name), MAX_FILE_BYTES);
    }
    const engine::Resources* resources = world.service<engine::Resources>();
    if (!resources) {
        engine::logWarning("chunk \"" + name + "\": no resources to read it from");
        return std::nullopt;
    }
    return resources->loadText(LEVEL_FOLDER + name, MAX_FILE_BYTES);
}

// Reports a missing and a malformed attribute alike, so callers only test for a value. They read
// all their attributes before giving up, which gets every bad one reported.
std::optional<int> LevelController::cellNumber(const pugi::xml_node& node, const char* attribute) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) {
        reportProblem(std::string("\"") + node.name() + "\" without the attribute \"" + attribute +
                      "\"");
        return std::nullopt;
    }
    std::optional<int> value = parseChunkInteger(a.value());
    if (!value) {
        reportProblem(std::string("\"") + node.name() + "\" has a non-numeric \"" + attribute +
                      "\": \"" + a.value() + "\"");
    }
    return value;
}

// Works as a chain of checks before anything is built: parse, find the root, read the size, check
// its range, count the filled cells. A failed check leaves sized false and skips the building, but
// control still reaches endReading, which writes the gathered problems and switches to logging
// them singly.
void LevelController::readLevelXml(std::string_view text) {
    problems_.beginReading();
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root;
    if (!parsed) {
        reportProblem(std::string("not well-formed XML (") + parsed.description() + " at byte " +
                      std::to_string(parsed.offset) + ")");
    } else {
        // The search goes through the whole tree, so the element may sit below another root; the
        // first match is taken.
        root = doc.find_node([](const pugi::xml_node& n) {
            return n.type() == pugi::node_element && std::strcmp(n.name(), "level") == 0;
        });
        if (!root) {
            reportProblem("no \"level\" element");
        }
    }
    // Plain ints and a flag rather than optionals: GCC's optimiser warns of a read of a
    // disengaged optional here that it cannot rule out.
    int width = 0;
    int height = 0;
    bool sized = false;
    if (root) {
        std::optional<int> w = cellNumber(root, "w");
        std::optional<int> h = cellNumber(root, "h");
        sized = w.has_value() && h.has_value();
        width = w.value_or(0);
        height = h.value_or(0);
    }
    // The range is checked before the sides are multiplied and before the grid is allocated from
    // them.
    if (sized && (width < 1 || width > MAX_SIDE || height < 1 || height > MAX_SIDE)) {
        reportProblem("size " + std::to_string(width) + " x " + std::to_string(height) +
                      " outside 1.." + std::to_string(MAX_SIDE));
        sized = false;
    }
    // Counts from the text alone, before the first object exists, so an oversized chunk is refused
    // whole rather than left half built.
    if (sized && filledCells(root, static_cast<long long>(width) * height) > MAX_FILLED_CELLS) {
        reportProblem("more than " + std::to_string(MAX_FILLED_CELLS) + " filled cells");
        sized = false;
    }
    if (sized) {
        // The grid is one column wider than the file says: a file width of 20 gives WIDTH 21, and
        // layers fill x 0 to 19. This is why the layer code uses WIDTH - 1 as its row length.
        WIDTH = width + 1;
        HEIGHT = height;
        if (!isBackgroundChunk) {
            grid.assign(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(HEIGHT),
                        nullptr);
        }
        // Elements are handled in file order. Paths and connections look up a tile that a layer
        // has placed, so they must come after that layer or they are reported as lying on an empty
        // cell.
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (isLayer(child.name())) {
                readLayerXml(child.text().get());
            } else if (std::strcmp(child.name(), "path") == 0) {
                readPath(child);
            } else if (std::strcmp(child.name(), "conn") == 0) {
                readConnection(child);
            }
        }
        // Building starts only after every layer has been read, when all the pieces put aside by
        // storeObject are known.
        if (isBackgroundChunk) {
            incrementalBuilding = true;
            proceedBuild();
        }
    }
    problems_.endReading(chunkName);
}

// Moves a cursor over the grid from the top left, along each row and then down, since the file
// lists the top row first while grid rows count upwards. Empty entries jump the cursor; others
// place one piece per cell.
void LevelController::readLayerXml(std::string_view layerXml) {
    if (isBlank(layerXml)) {
        return;
    }
    int x = 0;
    int y = HEIGHT - 1;
    std::size_t start = 0;
    // The comparison includes the end so that a trailing comma still yields a last, empty entry.
    // After the final entry start is set one past the end, which stops the loop.
    while (start <= layerXml.size()) {
        std::size_t comma = layerXml.find(',', start);
        std::string_view text = layerXml.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        start = comma == std::string_view::npos ? layerXml.size() + 1 : comma + 1;

        ChunkEntry entry = parseChunkEntry(text);
        if (!entry.countValid) {
            reportProblem("the count of \"" + std::string(text) + "\" is not a number");
        }
        bool empty = entry.name.empty() || entry.name == EMPTY_CELL;
        if (entry.name.empty()) {
            reportProblem("an empty entry in a layer");
        }
        if (empty) {
            // Empty cells only move the place, so a huge count of them costs no more than one.
            long long place =
                static_cast<long long>(HEIGHT - 1 - y) * (WIDTH - 1) + x + std::max(entry.count, 0);
            long long row = place / (WIDTH - 1);
            y = row >= HEIGHT ? -1 : HEIGHT - 1 - static_cast<int>(row);
            x = static_cast<int>(place % (WIDTH - 1));
            continue;
        }
        for (int k = 0; k < entry.count; ++k) {
            // Empty entries may run past the bottom unreported; the first piece placed there is
            // reported once and ends the layer.
            if (y < 0) {
                reportProblem("a layer holds more entries than its " + std::to_string(WIDTH - 1) +
                              " x " + std::to_string(HEIGHT) + " cells");
                return;
            }
            // createObject gets the first try. What it declines is kept for the later build in a
            // background chunk, and otherwise becomes an auto tile at once.
            if (!createObject(entry.name, x, y, entry.rotation, entry.flipped)) {
                if (isBackgroundChunk) {
                    storeObject(entry.name, x, y, entry.rotation, entry.flipped);
                } else {
                    createAutoTile(entry.name, x, y, entry.rotation, entry.flipped);
                }
            }
            // Must follow the creation, because it inspects the tile now in the cell, and precede
            // the cursor's move.
            countCell(entry.name, x, y);
            if (x + 1 < WIDTH - 1) {
                ++x;
            } else {
                x = 0;
                --y;
            }
        }
    }
}

// Widens the chunk's relative extents by one cell. Background cells and gaps count by their entry
// alone; elsewhere the cell needs a tile of a defined type whose object has a Platform, so
// decoration does not stretch the chunk.
void LevelController::countCell(const std::string& name, int x, int y) {
    bool counts = isBackgroundChunk || name == GAP;
    if (!counts) {
        std::shared_ptr<Tile> tile = gridAt(x, y);
        engine::GameObject* object = tile ? tile->go.get() : nullptr;
        counts = object && tile->type != Tile::TYPE::UNDEFINED &&
                 object->getComponent<Platform>() != nullptr;
    }
    if (!counts) {
        return;
    }
    // With characterInLevelXml set, the start and end are left as they are and only the lowest row
    // is still tracked.
    if (!characterInLevelXml) {
        // The strict comparison keeps the first cell read in the outermost column, which within
        // one layer is its highest counting cell.
        if (x < relativeXStart) {
            relativeXStart = x;
            relativeYStart = y;
        }
        if (x > relativeXEnd) {
            relativeXEnd = x;
            relativeYEnd = y;
        }
    }
    if (y < relativeLowest) {
        relativeLowest = y;
    }
}

void LevelController::readPath(const pugi::xml_node& node) {
    std::optional<int> x = cellNumber(node, "x");
    std::optional<int> y = cellNumber(node, "y");
    pugi::xml_attribute points = node.attribute("pts");
    if (!points) {
        reportProblem("\"path\" without the attribute \"pts\"");
    }
    if (!x || !y || !points) {
        return;
    }
    // A row outside the file arrives here as -1 and x exactly as written, so gridAt has to answer
    // such places with no tile.
    std::shared_ptr<Tile> tile = gridAt(*x, rowFromTop(HEIGHT, *y));
    if (!tile) {
        reportProblem("a path on the empty cell " + fileCell(*x, *y));
        return;
    }
    engine::GameObject* object = tile->go.get();
    PathMover* mover = object ? object->getComponent<PathMover>() : nullptr;
    if (!mover) {
        reportProblem("a path on the cell " + fileCell(*x, *y) + ", which holds no path mover");
        return;
    }
    processPathPoints(points.value(), *mover);
}

// Reads points character by character: a comma closes x, a closing bracket closes y and adds the
// point, and "[" and ">" are skipped. With HEIGHT 10, "[3,2]>[5,2]" adds (3, 7) and (5, 7). A bad
// number stops the reading, but the points added before it stay on the mover.
void LevelController::processPathPoints(std::string_view str, PathMover& obj) {
    std::string b;
    int px = 0;
    for (char c : str) {
        if (c == ']') {
            std::optional<int> py = parseChunkInteger(b);
            if (!py) {
                reportProblem("a path point \"" + b + "\" that is not a number");
                return;
            }
            obj.addPathPoint(
                {static_cast<float>(px), static_cast<float>(HEIGHT - 1) - static_cast<float>(*py)});
            b.clear();
        } else if (c == ',') {
            std::optional<int> value = parseChunkInteger(b);
            if (!value) {
                reportProblem("a path point \"" + b + "\" that is not a number");
                return;
            }
            px = *value;
            b.clear();
        } else if (c != '[' && c != '>') {
            b += c;
        }
    }
}

// Turns the vertical distance between the two rows into a setting of the tile at the start cell;
// the tile's type decides which. From sy 7 to my 12 the distance is 5: a falling piece gets 5
// cells of travel, a conveyor a multiplier of 5.
void LevelController::readConnection(const pugi::xml_node& node) {
    std::optional<int> sx = cellNumber(node, "sx");
    std::optional<int> sy = cellNumber(node, "sy");
    std::optional<int> my = cellNumber(node, "my");
    if (!sx || !sy || !my) {
        return;
    }
    std::shared_ptr<Tile> tile = gridAt(*sx, rowFromTop(HEIGHT, *sy));
    if (!tile) {
        reportProblem("a connection from the empty cell " + fileCell(*sx, *sy));
        return;
    }
    // Cells of vertical distance; positive when "my" lies lower in the file.
    long long d = static_cast<long long>(*my) - *sy;
    if (d < -MAX_SIDE || d > MAX_SIDE) {
        reportProblem("a connection from the cell " + fileCell(*sx, *sy) + " over " +
                      std::to_string(d) + " rows");
        return;
    }
    engine::GameObject* object = tile->go.get();
    // Set when the tile's type promises a component its object lacks. Tiles of other types pass
    // without a setting or a report.
    const char* missing = nullptr;
    if (tile->type == Tile::TYPE::FALLING) {
        if (auto* falling = object ? object->getComponent<FallingPlatform>() : nullptr) {
            falling->maxFallingDist = CELL * static_cast<float>(d);
        } else {
            missing = "falling piece";
        }
    } else if (tile->type == Tile::TYPE::PLATFORM_ELEMENT) {
        if (auto* element = object ? object->getComponent<PlatformElement>() : nullptr) {
            element->createGenerator(static_cast<float>(d));
        } else {
            missing = "platform element";
        }
    } else if (tile->type == Tile::TYPE::CONVEYOR) {
        if (auto* belt = object ? object->getComponent<ConveyorPlatform>() : nullptr) {
            belt->speedMultiplier = static_cast<float>(d);
        } else {
            missing = "conveyor piece";
        }
    }
    if (missing) {
        reportProblem("a connection from the cell " + fileCell(*sx, *sy) + ", which holds no " +
                      missing);
    }
}

} // namespace skyhop

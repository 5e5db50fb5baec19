/*
 * Turns the XML of a chunk into a ChunkModel and gathers what is wrong with it as text. read loads
 * the bytes and hands them to parse, which settles the size first and then walks the root's
 * children in file order, passing layers to readLayer. The size must come first because it decides
 * where rows wrap and how file rows, counted from the top, become grid rows counted from the
 * bottom. A fault in the file, the XML, the root or the size ends the work with a 0 x 0 model; a
 * later fault adds a problem and the remaining children are still read.
 */
#include "chunk_model.h"

#include "level/chunk_text.h"

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace levelcheck {
namespace {

// The game refuses chunks larger than this on a side.
constexpr int MAX_SIDE = 4096;

// Either failure adds its own problem before returning nothing, so callers only test the result
// and need not report it again.
std::optional<int> attribute(const pugi::xml_node& node, const char* name,
                             std::vector<std::string>& problems) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        problems.push_back(std::string("\"") + node.name() + "\" without the attribute \"" + name +
                           "\"");
        return std::nullopt;
    }
    std::optional<int> value = skyhop::parseChunkInteger(a.value());
    if (!value) {
        problems.push_back(std::string("\"") + node.name() + "\" has a non-numeric \"" + name +
                           "\": \"" + a.value() + "\"");
    }
    return value;
}

bool isLayer(const char* name) {
    return std::strcmp(name, "b") == 0 || std::strcmp(name, "t") == 0 ||
           std::strcmp(name, "a") == 0 || std::strcmp(name, "f") == 0;
}

} // namespace

ChunkModel ChunkModel::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ChunkModel model;
        model.problems_.push_back("cannot open \"" + path + "\"");
        return model;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

ChunkModel ChunkModel::parse(const std::string& text) {
    ChunkModel model;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        model.problems_.push_back(std::string("not well-formed XML (") + parsed.description() +
                                  " at byte " + std::to_string(parsed.offset) + ")");
        return model;
    }
    // The search runs depth first through the whole tree, so the element may lie below others, and
    // the first match is taken.
    pugi::xml_node root = doc.find_node([](const pugi::xml_node& n) {
        return n.type() == pugi::node_element && std::strcmp(n.name(), "level") == 0;
    });
    if (!root) {
        model.problems_.push_back("no \"level\" element");
        return model;
    }
    // Both sides are read before either is tested, so a chunk lacking both gets both problems in
    // one pass.
    std::optional<int> w = attribute(root, "w", model.problems_);
    std::optional<int> h = attribute(root, "h", model.problems_);
    if (!w || !h) {
        return model;
    }
    if (*w < 1 || *w > MAX_SIDE || *h < 1 || *h > MAX_SIDE) {
        model.problems_.push_back("size " + std::to_string(*w) + " x " + std::to_string(*h) +
                                  " outside 1.." + std::to_string(MAX_SIDE));
        return model;
    }
    // The extra column leaves room for pieces that reach one cell to the right of their own: with
    // w = 10 the entries fill columns 0 to 9, and a piece in column 9 also covers column 10.
    model.width_ = *w + 1;
    model.height_ = *h;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (isLayer(child.name())) {
            model.readLayer(child.name(), child.text().get());
        } else if (std::strcmp(child.name(), "path") == 0) {
            std::optional<int> x = attribute(child, "x", model.problems_);
            std::optional<int> y = attribute(child, "y", model.problems_);
            pugi::xml_attribute pts = child.attribute("pts");
            if (!pts) {
                model.problems_.push_back("\"path\" without the attribute \"pts\"");
            }
            if (!x || !y || !pts) {
                continue;
            }
            // Rows flip here: in a chunk of 20 rows, y = 0 of the file becomes row 19 and y = 19
            // becomes row 0.
            ChunkPath path{*x, model.height_ - 1 - *y, {}};
            std::string b;
            float px = 0;
            // A comma ends an x and a closing bracket ends a y and stores the point. In 20 rows,
            // "[3,5]>[7,5]" gives (3, 14) and (7, 14).
            for (const char* c = pts.value(); *c; ++c) {
                if (*c == ']' || *c == ',') {
                    std::optional<int> v = skyhop::parseChunkInteger(b);
                    if (!v) {
                        model.problems_.push_back("a path point \"" + b +
                                                  "\" that is not a number");
                        break;
                    }
                    if (*c == ',') {
                        px = static_cast<float>(*v);
                    } else {
                        path.points.emplace_back(px, static_cast<float>(model.height_ - 1 - *v));
                    }
                    b.clear();
                } else if (*c != '[' && *c != '>') {
                    b += *c;
                }
            }
            // A bad number ends only the point list; the path is still kept with the points before
            // it.
            model.paths_.push_back(path);
        } else if (std::strcmp(child.name(), "conn") == 0) {
            std::optional<int> sx = attribute(child, "sx", model.problems_);
            std::optional<int> sy = attribute(child, "sy", model.problems_);
            std::optional<int> my = attribute(child, "my", model.problems_);
            if (sx && sy && my) {
                // As in the game: the rows are told apart in 64 bits, so that no value of the
                // file can overflow, and a connection off the grid is a problem of the data.
                const long long drop = static_cast<long long>(*my) - *sy;
                // The limit on the drop also lets it fit the int it is cast to below. With sy = 5
                // and my = 8 the amount is 3, so a positive amount leads down the chunk.
                if (*sy < 0 || *sy >= model.height_ || drop < -MAX_SIDE || drop > MAX_SIDE) {
                    model.problems_.push_back("a connection from the cell (" + std::to_string(*sx) +
                                              ", " + std::to_string(*sy) + ") over " +
                                              std::to_string(drop) + " rows");
                } else {
                    model.connections_.push_back(
                        {*sx, model.height_ - 1 - *sy, static_cast<int>(drop)});
                }
            }
        }
    }
    return model;
}

// Lays the entries out like text: from the left of the top row, wrapping downwards, each entry
// repeated by its count.
void ChunkModel::readLayer(const std::string& layer, const char* text) {
    std::string_view all(text);
    // The loop below takes one entry even from an empty string, so a blank layer has to leave here
    // to count as having no cells.
    if (all.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return;
    }
    int x = 0;
    int y = height_ - 1;
    std::size_t start = 0;
    // The test allows start to equal the size so that a trailing comma yields one last empty
    // entry, which is then reported; size + 1 marks the end.
    while (start <= all.size()) {
        std::size_t comma = all.find(',', start);
        std::string_view entryText = all.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        start = comma == std::string_view::npos ? all.size() + 1 : comma + 1;
        skyhop::ChunkEntry entry = skyhop::parseChunkEntry(entryText);
        if (!entry.countValid) {
            problems_.push_back("the count of \"" + std::string(entryText) + "\" is not a number");
        }
        if (entry.name.empty()) {
            problems_.push_back("an empty entry in layer \"" + layer + "\"");
        }
        bool empty = entry.name.empty() || entry.name == "-";
        for (int k = 0; k < entry.count; ++k) {
            // Below the bottom row, surplus empty entries are dropped quietly, while a filled one
            // is reported once and ends the layer.
            if (y < 0) {
                if (!empty) {
                    problems_.push_back("layer \"" + layer + "\" holds more entries than its " +
                                        std::to_string(width_ - 1) + " x " +
                                        std::to_string(height_) + " cells");
                    return;
                }
                break;
            }
            if (!empty) {
                cells_.push_back({entry.name, x, y, entry.rotation, entry.flipped, layer});
            }
            // Wraps at the file's width, not the grid's: with w = 3 the grid has 4 columns, but x
            // runs 0, 1, 2 and then starts the next row.
            if (x + 1 < width_ - 1) {
                ++x;
            } else {
                x = 0;
                --y;
            }
        }
    }
}

} // namespace levelcheck

/*
 * Turns a sprite catalogue into sheet images and a text index. Sprite sizes go through the packer,
 * the pixels are copied to the returned places, and one thread per sheet writes the images.
 * Sprites, items and placements share one index, so the catalogue's order must hold throughout.
 * Leftover sheets are deleted and the index replaced only after each image has been written
 * without an error.
 */
#include "atlas_writer.h"

#include "atlas_packer.h"
#include "png_file.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace art {

namespace {

std::string sheetName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "sheet_%02d.png", index);
    return name;
}

// The number of a file named like a sheet ("sheet_NN.png"), or -1 for any other name.
int sheetIndex(const std::string& name) {
    // The length test comes first: 6 characters of prefix, 2 digits and 4 of suffix make 12, so
    // the fixed positions below exist. The cast keeps negative char values away from isdigit,
    // which is undefined for them.
    if (name.size() != 12 || name.compare(0, 6, "sheet_") != 0 || name.compare(8, 4, ".png") != 0 ||
        !std::isdigit(static_cast<unsigned char>(name[6])) ||
        !std::isdigit(static_cast<unsigned char>(name[7]))) {
        return -1;
    }
    return (name[6] - '0') * 10 + (name[7] - '0');
}

// Pivots are written with at most four decimals, so the text never depends on how the last bits
// of a float are printed.
std::string fraction(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
    std::string s = text;
    // The format always prints a decimal point, so trimming stops there: "0.5000" becomes "0.5",
    // and "10.0000" becomes "10." and then "10". A tiny negative value ends as "-0" and is written
    // as "0".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

} // namespace

AtlasWriter::Result AtlasWriter::write(const SpriteCatalog& catalog, const std::string& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);

    std::vector<AtlasPacker::Item> items;
    for (const Sprite& s : catalog.sprites()) {
        items.push_back(AtlasPacker::Item{s.name, s.image.width(), s.image.height()});
    }
    AtlasPacker packer(SHEET_SIZE, PADDING);
    const std::vector<AtlasPacker::Placement> placements = packer.pack(items);
    const auto& sizes = packer.sheets();

    std::vector<Image> sheets;
    for (const auto& size : sizes) {
        sheets.emplace_back(size.width, size.height);
    }
    for (std::size_t i = 0; i < catalog.sprites().size(); ++i) {
        const AtlasPacker::Placement& at = placements[i];
        const Image& img = catalog.sprites()[i].image;
        Image& sheet = sheets[static_cast<std::size_t>(at.sheet)];
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                sheet.set(at.x + x, at.y + y, img.get(x, y));
            }
        }
    }

    // Compression is the slow part; every sheet is its own file, so they are written side by side.
    std::vector<std::thread> workers;
    std::mutex failureLock;
    std::exception_ptr failure;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The index is captured by value because the loop changes it while threads run. Exceptions
        // must be caught inside the thread, since one that escapes ends the program; the first is
        // kept for the caller.
        workers.emplace_back([&, i] {
            try {
                PngFile::write((fs::path(dir) / sheetName(static_cast<int>(i))).string(),
                               sheets[i]);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        });
    }
    for (auto& w : workers) {
        // All threads are joined before `failure` is read, which is why that read needs no lock.
        w.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }

    // Sheets left over from a run that needed more of them would only confuse a reader.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const int index = sheetIndex(name);
        // The comparison is made in int so that -1, meaning a foreign file, stays below the sheet
        // count and the file is kept. With 3 sheets, numbers 03 and up are removed.
        if (index >= static_cast<int>(sheets.size())) {
            fs::remove(entry.path());
        }
    }

    const fs::path index = fs::path(dir) / "index.tsv";
    const fs::path staging = fs::path(dir) / "index.tsv.part";
    {
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        out << "# Skyhop sprite index, written by skyhop_art.\n"
            << "# name\tsheet\tx\ty\tw\th\tpivotX\tpivotY\n"
            << "# x, y: top-left pixel of the region; pivot: fraction of the region from its "
               "bottom-left corner.\n";
        for (std::size_t i = 0; i < catalog.sprites().size(); ++i) {
            const Sprite& s = catalog.sprites()[i];
            const AtlasPacker::Placement& at = placements[i];
            out << s.name << '\t' << sheetName(at.sheet) << '\t' << at.x << '\t' << at.y << '\t'
                << s.image.width() << '\t' << s.image.height() << '\t' << fraction(s.pivot.x)
                << '\t' << fraction(s.pivot.y) << '\n';
        }
        // Flushing here brings out write errors while they can still stop the rename. The
        // enclosing block then closes the file before it is moved.
        out.flush();
        if (!out) {
            throw std::runtime_error(staging.string() + ": could not be written");
        }
    }
    fs::rename(staging, index);
    return Result{static_cast<int>(catalog.sprites().size()), static_cast<int>(sheets.size())};
}

} // namespace art

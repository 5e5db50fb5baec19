// skyhop_art: draws every sprite of the game and writes the sprite sheets, their index and the
// application icon; or, for review, one contact sheet per group.

#include "atlas_writer.h"
#include "contact_sheet.h"
#include "groups.h"
#include "png_file.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void usage() {
    std::fprintf(stderr, "usage: skyhop_art [--out ASSETS_DIR] [--contact-sheets DIR]\n"
                         "  --out DIR             write DIR/sprites/sheet_NN.png, "
                         "DIR/sprites/index.tsv and DIR/icon.png\n"
                         "  --contact-sheets DIR  write one review picture per group into DIR\n");
}

} // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::string contactDir;
    // Skips argv[0], the program name, so that the loop sees options and their values only.
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option counts only when a value follows it, so a trailing --out falls to the else
        // branch and ends with exit code 2. When an option is repeated, the last value wins.
        if ((args[i] == "--out" || args[i] == "--contact-sheets") && i + 1 < args.size()) {
            (args[i] == "--out" ? outDir : contactDir) = args[i + 1];
            ++i;
        } else {
            std::fprintf(stderr, "skyhop_art: unknown or incomplete option '%s'\n",
                         args[i].c_str());
            usage();
            return 2;
        }
    }
    // Also reached when every value given was an empty string, since empty stands for "not
    // requested" from here on.
    if (outDir.empty() && contactDir.empty()) {
        usage();
        return 2;
    }

    // Anything derived from std::exception that is thrown while drawing or writing ends as one
    // line on stderr and exit code 1, which keeps it apart from the 2 for bad usage.
    try {
        const auto start = std::chrono::steady_clock::now();
        // The catalog and the icon are drawn once and shared by both outputs, so asking for both
        // does not draw twice.
        const art::SpriteCatalog catalog = art::buildCatalog();
        const art::Image icon = art::makeIcon();
        if (!outDir.empty()) {
            namespace fs = std::filesystem;
            const auto result =
                art::AtlasWriter::write(catalog, (fs::path(outDir) / "sprites").string());
            art::PngFile::write((fs::path(outDir) / "icon.png").string(), icon);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("skyhop_art: %d sprites on %d sheets in %.2f s\n", result.sprites,
                        result.sheets, seconds);
        }
        if (!contactDir.empty()) {
            art::ContactSheet::writeAll(contactDir, catalog);
            // The icon is held as a lone image, so it is wrapped in a one-entry catalog to go
            // through the same writeAll as the groups.
            art::SpriteCatalog iconGroup;
            iconGroup.beginGroup("icon");
            iconGroup.add("icon", icon, art::Pivot::centre());
            art::ContactSheet::writeAll(contactDir, iconGroup);
            std::printf("skyhop_art: contact sheets in %s\n", contactDir.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skyhop_art: %s\n", e.what());
        return 1;
    }
    return 0;
}

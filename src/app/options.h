#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenshotRequest {
    std::string path;
    std::int64_t frame = 0;
};

// Everything the command line can say. Defaults are what a plain `skyhop` does.
struct Options {
    bool headless = false;
    std::int64_t frames = -1; // -1: run until quit
    int screenWidth = 640;
    int screenHeight = 1136;
    bool screenGiven = false;
    std::string dataDir;   // empty: the default data folder
    std::string assetsDir; // empty: the assets folder beside the binary
    std::string scene;     // empty: the intro
    int level = 0;         // 0: as stored
    bool endless = false;
    std::string levelFile;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string inputFile;
    std::string recordInputFile; // every touch and key event, written as an --input script
    bool autoplay = false;
    std::string traceFile;
    std::string stateFile;
    std::vector<ScreenshotRequest> screenshots;
    bool printSettings = false;
    bool fullscreen = false;
    int scale = 0; // 0: the largest integer scale that fits the display
    std::string adsConfigUrl;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // one line, set when options is empty
};

ParseResult parseOptions(const std::vector<std::string>& args);

std::string usageText();

// $XDG_DATA_HOME/skyhop, else ~/.local/share/skyhop, else ./skyhop-data.
std::string defaultDataDir();

} // namespace app

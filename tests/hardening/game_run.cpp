/*
 * Gives each test a fresh temporary folder, builds the command lines that point the game at it,
 * and gets results back by running the game again or by searching its trace lines. The line checks
 * are plain substring matches without any JSON parsing, so they depend on the exact spelling and
 * spacing of the game's output.
 */
#include "game_run.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

GameRunTest::GameRunTest() {
    // The process id separates test processes running side by side, the counter the fixtures
    // within one process.
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("skyhop_hardening_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_);
}

GameRunTest::~GameRunTest() {
    std::error_code ec;
    // A test may leave the data folder read-only, and its files could then not be deleted. The
    // error code overloads keep a failed cleanup from throwing out of the destructor.
    fs::permissions(dataDir(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

std::vector<std::string> GameRunTest::gameArgs(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {"--headless", "--assets",         SKYHOP_ASSETS_DIR,
                                     "--data-dir", dataDir().string(), "--trace",
                                     "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> GameRunTest::levelRunArgs(int level, long frames) const {
    return gameArgs({"--scene", "game", "--level", std::to_string(level), "--autoplay", "--frames",
                     std::to_string(frames)});
}

int GameRunTest::Settings::intValue(const std::string& key) const {
    auto it = values.find(key);
    // A missing key and a value that does not start with a number both read as 0.
    return it == values.end() ? 0 : std::atoi(it->second.c_str());
}

GameRunTest::Settings GameRunTest::readSettings() const {
    GameOutput output = runGame({"--print-settings", "--data-dir", dataDir().string()});
    Settings settings;
    settings.log = output.err;
    std::istringstream lines(output.out);
    for (std::string line; std::getline(lines, line);) {
        auto tab = line.find('\t');
        if (tab != std::string::npos) {
            settings.values[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    return settings;
}

bool isEvent(const std::string& line, const char* event) {
    return line.find("\"e\":\"" + std::string(event) + "\"") != std::string::npos;
}

bool isErrorLog(const std::string& line) {
    return isEvent(line, "log") && line.find("\"level\":\"error\"") != std::string::npos;
}

bool logContains(const std::string& line, const char* text) {
    return isEvent(line, "log") && line.find(text) != std::string::npos;
}

long frameOf(const std::string& line) {
    const std::string prefix = "{\"f\":";
    if (line.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    // strtol stops at the first character after the digits: {"f":12,"e":"coin"} gives 12.
    return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
}

#pragma once

#include "game_process.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A folder of its own for each test's saved data, and the ways the tests look at a run.
class GameRunTest {
public:
    GameRunTest();
    ~GameRunTest();
    GameRunTest(const GameRunTest&) = delete;
    GameRunTest& operator=(const GameRunTest&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path dataDir() const { return root_ / "data"; }
    std::filesystem::path storeFile() const { return dataDir() / "settings.sqlite"; }

    // A headless run with its trace on stdout: `extra` after the common options.
    std::vector<std::string> gameArgs(const std::vector<std::string>& extra) const;
    // A level (from 1) under the built-in player, which collects coins and reaches the end
    // platform, for this many frames.
    std::vector<std::string> levelRunArgs(int level, long frames) const;

    // Every stored key and value as the game prints them.
    struct Settings {
        std::map<std::string, std::string> values;
        std::string log; // what printing them wrote to stderr
        int intValue(const std::string& key) const;
    };
    Settings readSettings() const;

private:
    std::filesystem::path root_;
};

// Trace lines are one JSON object each, starting with the frame.
bool isEvent(const std::string& line, const char* event);
bool isErrorLog(const std::string& line);
bool logContains(const std::string& line, const char* text);
long frameOf(const std::string& line);

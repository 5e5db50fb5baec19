// The whole game walked through the real binary by scripted touches alone, checked by what its
// trace and its settings store say afterwards. The script, the events it must cause and the store
// it must leave are the fixture files beside this one.

#include "engine/io/settings_store.h"
#include "engine/io/sqlite_settings_backend.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The walk's last touch is at frame 1840; the pan it starts has ended by 1880.
constexpr const char* WALK_FRAMES = "1900";
// Coins in the store before the walk. Level 1 gives 4, too few for any character; with these
// the player has 24 at the character selection, enough for "noodle" (20), and the 4 left over
// are fewer than a continue costs (25), so the continue popup offers nothing to pay with and is
// closed.
constexpr int SEEDED_COINS = 20;

// One trace line (or one expected line): a flat JSON object, its strings unescaped and its other
// values (numbers, true, false) kept as written.
using Fields = std::map<std::string, std::string>;

std::optional<std::string> parseString(const std::string& text, std::size_t& i) {
    if (i >= text.size() || text[i] != '"') {
        return std::nullopt;
    }
    std::string out;
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c == '\\' && i + 1 < text.size()) {
            c = text[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::optional<Fields> parseFlatObject(const std::string& text) {
    Fields fields;
    std::size_t i = 0;
    if (text.empty() || text[i++] != '{') {
        return std::nullopt;
    }
    while (i < text.size() && text[i] != '}') {
        std::optional<std::string> key = parseString(text, i);
        if (!key || i >= text.size() || text[i++] != ':') {
            return std::nullopt;
        }
        std::optional<std::string> value;
        if (i < text.size() && text[i] == '"') {
            value = parseString(text, i);
        } else {
            std::size_t end = text.find_first_of(",}", i);
            if (end != std::string::npos) {
                value = text.substr(i, end - i);
                i = end;
            }
        }
        if (!value) {
            return std::nullopt;
        }
        fields[*key] = *value;
        if (i < text.size() && text[i] == ',') {
            ++i;
        }
    }
    return fields;
}

// Lines of a file, without blank lines and '#' comments.
std::vector<std::string> contentLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<Fields> readObjects(const fs::path& path) {
    std::vector<Fields> objects;
    for (const std::string& line : contentLines(path)) {
        std::optional<Fields> fields = parseFlatObject(line);
        EXPECT_TRUE(fields) << path << ": not a flat JSON object: " << line;
        if (fields) {
            objects.push_back(*fields);
        }
    }
    return objects;
}

bool holds(const Fields& line, const Fields& expected) {
    for (const auto& [key, value] : expected) {
        auto it = line.find(key);
        if (it == line.end() || it->second != value) {
            return false;
        }
    }
    return true;
}

std::string describe(const Fields& fields) {
    std::string text;
    for (const auto& [key, value] : fields) {
        text += (text.empty() ? "" : " ") + key + "=" + value;
    }
    return text;
}

// Runs the game with its stdout going to `out`; the exit status, or -1 when it could not run.
int runGame(const std::vector<std::string>& args, const fs::path& out) {
    std::vector<std::string> all{SKYHOP_GAME_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScriptedWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("scripted_walk_" + std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path fixture(const char* name) const { return fs::path(WALK_FIXTURE_DIR) / name; }

    fs::path dir_;
};

TEST_F(ScriptedWalkTest, TouchesAloneLeadThroughALevelAPurchaseAndAnEndlessRunToTheEndScreen) {
    {
        engine::SettingsStore seed(std::make_shared<engine::SqliteSettingsBackend>(dir_.string()));
        seed.setInt("total coins", SEEDED_COINS);
        ASSERT_TRUE(seed.save());
    }
    fs::path trace = dir_ / "walk.trace";
    ASSERT_EQ(runGame({"--headless", "--data-dir", dir_.string(), "--input",
                       fixture("walk.input").string(), "--frames", WALK_FRAMES, "--trace",
                       trace.string()},
                      dir_ / "stdout.txt"),
              0);

    std::vector<Fields> lines = readObjects(trace);
    std::vector<Fields> expected = readObjects(fixture("walk_events.jsonl"));
    ASSERT_FALSE(expected.empty());

    // Every expected event, in the expected order.
    std::size_t next = 0;
    for (const Fields& line : lines) {
        if (next < expected.size() && holds(line, expected[next])) {
            ++next;
        }
    }
    EXPECT_EQ(next, expected.size())
        << "the walk never got to: "
        << (next < expected.size() ? describe(expected[next]) : std::string());

    // No other scene changes than those, and nothing went wrong on the way.
    std::vector<std::string> scenes;
    std::vector<std::string> expectedScenes;
    for (const Fields& line : lines) {
        if (holds(line, {{"e", "scene"}})) {
            scenes.push_back(line.at("name"));
        }
        if (holds(line, {{"e", "log"}}) && line.count("level")) {
            ADD_FAILURE() << "logged during the walk: " << describe(line);
        }
    }
    for (const Fields& line : expected) {
        if (holds(line, {{"e", "scene"}})) {
            expectedScenes.push_back(line.at("name"));
        }
    }
    EXPECT_EQ(scenes, expectedScenes);

    // What the walk left in the store: the level's coins, the next level, the purchase.
    fs::path settings = dir_ / "settings.txt";
    ASSERT_EQ(runGame({"--print-settings", "--data-dir", dir_.string()}, settings), 0);
    std::map<std::string, std::string> stored;
    for (const std::string& line : contentLines(settings)) {
        std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            stored[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    for (const std::string& line : contentLines(fixture("walk_settings.tsv"))) {
        std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::string key = line.substr(0, tab);
        EXPECT_EQ(stored[key], line.substr(tab + 1)) << "stored \"" << key << "\"";
    }
}

} // namespace

// skyhop_levelcheck: proves that hand-made levels can be finished and all their coins taken.
//
//   skyhop_levelcheck [--coins N] [--route-dir DIR] CHUNK.xml...
//   skyhop_levelcheck [--route-dir DIR] --levels-dir DIR      every level of the table
//   ... --game SKYHOP [--play]
//
// With --game the game itself builds each level headless, and every line its chunk reader or
// object factory logs about the data fails the level. With --play as well, the game's built-in
// player (--autoplay) rides the level, and the level fails unless the run reaches the finish.
//
// Each file is read with the rules of the game's chunk reader, its cell names are checked against
// the factory's vocabulary, its coins are counted against the level table (or against N), and a
// search over the tilt at each landing flies the rider's arcs from the start platform. Every
// failure is one line "<level>: <reason>"; the exit status is 1 when any level fails.

#include "cell_vocabulary.h"
#include "chunk_model.h"
#include "game_run.h"
#include "level_geometry.h"
#include "level_table.h"
#include "reach_search.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string chunkName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

struct Options {
    std::optional<int> coins;
    std::string routeDir;
    std::string levelsDir;
    std::string game;
    bool play = false;
    std::vector<std::string> files;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--coins" && i + 1 < argc) {
            try {
                options.coins = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else if (arg == "--route-dir" && i + 1 < argc) {
            options.routeDir = argv[++i];
        } else if (arg == "--game" && i + 1 < argc) {
            options.game = argv[++i];
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--levels-dir" && i + 1 < argc) {
            options.levelsDir = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    if (!options.levelsDir.empty()) {
        for (int i = 0; i < levelcheck::LevelTable::LEVELS; ++i) {
            options.files.push_back(options.levelsDir + "/" + levelcheck::LevelTable::name(i) +
                                    ".xml");
        }
    }
    if (options.files.empty() || (options.play && options.game.empty())) {
        return std::nullopt;
    }
    return options;
}

class LevelReport {
public:
    explicit LevelReport(std::string level) : level_(std::move(level)) {}
    void fail(const std::string& reason) {
        std::cout << level_ << ": " << reason << "\n";
        failed_ = true;
    }
    bool failed() const { return failed_; }

private:
    std::string level_;
    bool failed_ = false;
};

void writeRoute(const std::string& dir, const std::string& level,
                const std::vector<levelcheck::RouteStep>& route) {
    // The level name is a file name of our own folder: keep it to a plain name.
    if (level.find('/') != std::string::npos || level.find("..") != std::string::npos) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    std::ofstream out(dir + "/" + level + ".route");
    if (!out) {
        std::cerr << level << ": cannot write its route into \"" << dir << "\"\n";
        return;
    }
    out << "# take-offs to the goal: x y tilt (chunk units, degrees)\n";
    for (const levelcheck::RouteStep& step : route) {
        out << step.x << " " << step.y << " " << step.tilt << "\n";
    }
}

// Frames of a headless run: enough to build the level, or to ride the longest level through.
constexpr int BUILD_FRAMES = 2;
constexpr int PLAY_FRAMES = 7200;

void checkInGame(const std::string& path, int levelNumber, const Options& options,
                 LevelReport& report) {
    levelcheck::GameRun::Result run = levelcheck::GameRun::run(
        options.game, path, levelNumber, options.play, options.play ? PLAY_FRAMES : BUILD_FRAMES);
    if (!run.failure.empty()) {
        report.fail("game: " + run.failure);
    }
    for (const std::string& problem : run.chunkProblems) {
        report.fail("game reader: " + problem);
    }
    if (options.play && run.ran && !run.finished) {
        report.fail("the game's own player did not finish the level in " +
                    std::to_string(PLAY_FRAMES) + " frames");
    }
}

bool checkLevel(const std::string& path, const Options& options) {
    using namespace levelcheck;
    std::string level = chunkName(path);
    LevelReport report(level);
    std::optional<int> index = LevelTable::indexOf(level);
    if (!index && !options.coins) {
        report.fail("not a level of the game's table (give --coins for another chunk)");
        return false;
    }

    ChunkModel model = ChunkModel::read(path);
    for (const std::string& problem : model.problems()) {
        report.fail("reader: " + problem);
    }
    if (model.width() == 0) {
        return false;
    }
    for (const ChunkCell& cell : model.cells()) {
        if (std::optional<std::string> problem = CellVocabulary::problemWith(cell.name)) {
            report.fail(*problem + " at x=" + std::to_string(cell.x) +
                        " y=" + std::to_string(model.height() - 1 - cell.y));
        }
    }

    LevelGeometry geometry = LevelGeometry::build(model);
    for (const std::string& problem : geometry.problems) {
        report.fail(problem);
    }
    int expected = options.coins ? *options.coins : LevelTable::coins(*index);
    if (static_cast<int>(geometry.coins.size()) != expected) {
        report.fail(std::to_string(geometry.coins.size()) + " coins, but the level holds " +
                    std::to_string(expected));
    }
    bool gameEnding = index && *index == LevelTable::GAME_ENDING_LEVEL;
    if (gameEnding && !geometry.hasGameEnd) {
        report.fail("the last level has no game-ending platform");
    }
    if (!gameEnding && geometry.hasGameEnd) {
        report.fail("a game-ending platform outside the last level");
    }
    if (!geometry.hasFinish && !geometry.hasGameEnd) {
        report.fail("no end platform over a plain platform");
    }
    if (geometry.startX == 10000) {
        return false;
    }

    ReachSearch::Result result = ReachSearch::run(geometry);
    if (!result.landedAtStart) {
        report.fail("the rider, dropped at the start, lands on no platform");
    } else if (!result.finishReached && !result.gameEndReached) {
        report.fail("the finish cannot be reached (" + std::to_string(result.landings) +
                    " landing places reached)");
    }
    for (std::size_t c = 0; c < geometry.coins.size(); ++c) {
        if (!result.coinTaken[c]) {
            const CoinPlace& coin = geometry.coins[c];
            report.fail("the coin at x=" + std::to_string(coin.cellX) + " y=" +
                        std::to_string(model.height() - 1 - coin.cellY) + " cannot be collected");
        }
    }
    if (!options.game.empty()) {
        checkInGame(path, index ? *index + 1 : 1, options, report);
    }
    if (!options.routeDir.empty() && !result.route.empty()) {
        writeRoute(options.routeDir, level, result.route);
    }
    if (!report.failed()) {
        std::cout << level << ": ok (" << geometry.coins.size() << " coins, " << result.landings
                  << " landing places, finished in " << result.route.size() << " jumps)\n";
    }
    return !report.failed();
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr
            << "usage: skyhop_levelcheck [--coins N] [--route-dir DIR] [--game SKYHOP [--play]]"
               " CHUNK.xml...\n"
               "       skyhop_levelcheck [--route-dir DIR] [--game SKYHOP [--play]]"
               " --levels-dir DIR\n";
        return 2;
    }
    int failed = 0;
    for (const std::string& file : options->files) {
        failed += checkLevel(file, *options) ? 0 : 1;
    }
    std::cout << options->files.size() - static_cast<std::size_t>(failed) << " passed, " << failed
              << " failed\n";
    return failed == 0 ? 0 : 1;
}

// skyhop_levelcheck: proves that hand-made levels can be finished and all their coins taken.
//
//   skyhop_levelcheck [--coins N] [--route-dir DIR] CHUNK.xml...
//   skyhop_levelcheck [--route-dir DIR] --levels-dir DIR [--from N] [--to N]   levels of the table
//   ... --game SKYHOP [--play [--script-dir DIR] [--cache-dir DIR]] [--jobs N]
//
// With --game the game itself builds each level headless, and every line its chunk reader or
// object factory logs about the data fails the level. With --play as well, the level is played
// in the game (the built-in player, then a search over the tilt at each landing) until a run
// finishes it and every coin has been taken in some run; the winning input scripts are written
// to the script folder, and stored scripts in the cache folder are replayed first.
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
#include "play_search.h"
#include "reach_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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
    std::string scriptDir;
    std::string cacheDir;
    int jobs = 1;
    int budget = levelcheck::PlaySearch::RUN_BUDGET;
    int from = 1;
    int to = levelcheck::LevelTable::LEVELS;
    std::vector<std::string> files;
};

std::optional<int> number(const char* text, int low, int high) {
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used);
        if (text[used] != '\0' || value < low || value > high) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--coins" && i + 1 < argc) {
            options.coins = number(argv[++i], 0, 10000);
            if (!options.coins) {
                return std::nullopt;
            }
        } else if ((arg == "--jobs" || arg == "--from" || arg == "--to" || arg == "--budget") &&
                   i + 1 < argc) {
            std::optional<int> value = number(argv[++i], 1, arg == "--jobs" ? 64 : 100000);
            if (!value) {
                return std::nullopt;
            }
            (arg == "--jobs"     ? options.jobs
             : arg == "--from"   ? options.from
             : arg == "--budget" ? options.budget
                                 : options.to) = *value;
        } else if (arg == "--script-dir" && i + 1 < argc) {
            options.scriptDir = argv[++i];
        } else if (arg == "--cache-dir" && i + 1 < argc) {
            options.cacheDir = argv[++i];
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
        for (int i = options.from - 1; i < options.to && i < levelcheck::LevelTable::LEVELS; ++i) {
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
        text_ += level_ + ": " + reason + "\n";
        failed_ = true;
    }
    void note(const std::string& line) { text_ += level_ + ": " + line + "\n"; }
    bool failed() const { return failed_; }
    // Written at once, so that levels checked side by side do not mix their lines.
    void print() const {
        static std::mutex output;
        std::lock_guard<std::mutex> lock(output);
        std::cout << text_ << std::flush;
    }

private:
    std::string level_;
    std::string text_;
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

// Frames of a headless run that only builds the level.
constexpr int BUILD_FRAMES = 2;

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string scriptPath(const std::string& dir, const std::string& level, int coinRun) {
    return dir + "/" + level + (coinRun == 0 ? "" : ".coins-" + std::to_string(coinRun)) + ".input";
}

// The stored scripts of a level: the finishing one, then those that take the coins it misses.
std::vector<std::string> storedScripts(const std::string& dir, const std::string& level) {
    std::vector<std::string> scripts;
    for (int i = 0; !dir.empty() && std::filesystem::exists(scriptPath(dir, level, i)); ++i) {
        scripts.push_back(readText(scriptPath(dir, level, i)));
    }
    return scripts;
}

void writeScripts(const std::string& dir, const std::string& level,
                  const levelcheck::PlaySearch::Proof& proof, LevelReport& report) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // Coin scripts of an earlier proof must not outlive it.
    int stale = 1;
    while (std::filesystem::remove(scriptPath(dir, level, stale), error)) {
        ++stale;
    }
    std::vector<const std::string*> scripts{&proof.winning};
    for (const std::string& script : proof.coinScripts) {
        scripts.push_back(&script);
    }
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        std::string file = scriptPath(dir, level, static_cast<int>(i));
        std::ofstream out(file);
        out << *scripts[i];
        if (!out) {
            report.fail("cannot write its input script \"" + file + "\"");
        }
    }
}

void playInGame(const std::string& path, const std::string& level, int levelNumber,
                int expectedCoins, const levelcheck::PlaySearch::Hints& hints,
                const Options& options, LevelReport& report) {
    using levelcheck::PlaySearch;
    PlaySearch::Runner runner = PlaySearch::gameRunner(options.game, path, levelNumber);
    auto started = std::chrono::steady_clock::now();
    PlaySearch::Proof proof;
    std::string how;
    std::vector<std::string> stored = storedScripts(options.cacheDir, level);
    if (!stored.empty()) {
        proof = PlaySearch::replay(runner, stored, expectedCoins);
        how = "stored scripts replayed";
        if (!proof.failure.empty()) {
            report.note(proof.failure + "; searching again");
        }
    }
    if (stored.empty() || !proof.failure.empty()) {
        int replays = proof.runs;
        proof = PlaySearch::search(runner, hints, expectedCoins);
        proof.runs += replays;
        how = proof.byAutoplay ? "the built-in player finished" : "searched";
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!proof.failure.empty()) {
        report.fail(proof.failure + " (" + std::to_string(proof.runs) + " runs)");
        return;
    }
    if (!options.scriptDir.empty()) {
        writeScripts(options.scriptDir, level, proof, report);
    }
    std::ostringstream line;
    line.precision(1);
    line << std::fixed << "played in the game: " << how << ", " << proof.runs << " runs in "
         << seconds << " s, finished in " << proof.landings << " landings, " << proof.coins
         << " coins taken in " << 1 + proof.coinScripts.size() << " runs";
    report.note(line.str());
}

// False when the game's reader or factory complained, which makes playing the level pointless.
bool checkInGame(const std::string& path, int levelNumber, const Options& options,
                 LevelReport& report) {
    levelcheck::GameRun::Request request;
    request.levelFile = path;
    request.levelNumber = levelNumber;
    request.frames = BUILD_FRAMES;
    levelcheck::GameRun::Result run = levelcheck::GameRun::run(options.game, request);
    if (!run.failure.empty()) {
        report.fail("game: " + run.failure);
    }
    for (const std::string& problem : run.chunkProblems) {
        report.fail("game reader: " + problem);
    }
    return run.failure.empty() && run.chunkProblems.empty();
}

void checkLevel(const std::string& path, const Options& options, LevelReport& report) {
    using namespace levelcheck;
    std::string level = chunkName(path);
    std::optional<int> index = LevelTable::indexOf(level);
    if (!index && !options.coins) {
        report.fail("not a level of the game's table (give --coins for another chunk)");
        return;
    }

    ChunkModel model = ChunkModel::read(path);
    for (const std::string& problem : model.problems()) {
        report.fail("reader: " + problem);
    }
    if (model.width() == 0) {
        return;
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
        return;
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
    if (!options.routeDir.empty() && !result.route.empty()) {
        writeRoute(options.routeDir, level, result.route);
    }
    int levelNumber = index ? *index + 1 : 1;
    bool built = !options.game.empty() && checkInGame(path, levelNumber, options, report);
    // The game's own play is a proof of its own: it runs even where the flight model above
    // disagrees, so that both verdicts show.
    if (options.play && built) {
        PlaySearch::Hints hints{result.route, geometry.coins, geometry.spawnX};
        hints.budget = options.budget;
        hints.hasMovers =
            std::any_of(geometry.surfaces.begin(), geometry.surfaces.end(),
                        [](const Surface& s) { return s.kind == Surface::Kind::MOVER; });
        // Rows counted from the top, as the messages above give them.
        for (CoinPlace& coin : hints.coins) {
            coin.cellY = model.height() - 1 - coin.cellY;
        }
        playInGame(path, level, levelNumber, expected, hints, options, report);
    }
    if (!report.failed()) {
        report.note("ok (" + std::to_string(geometry.coins.size()) + " coins, " +
                    std::to_string(result.landings) + " landing places, finished in " +
                    std::to_string(result.route.size()) + " jumps)");
    }
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr
            << "usage: skyhop_levelcheck [--coins N] [--route-dir DIR] [GAME] CHUNK.xml...\n"
               "       skyhop_levelcheck [--route-dir DIR] [GAME] --levels-dir DIR"
               " [--from N] [--to N]\n"
               "  GAME: --game SKYHOP [--play [--script-dir DIR] [--cache-dir DIR] [--budget RUNS]]"
               " [--jobs N]\n";
        return 2;
    }
    std::atomic<int> failed{0};
    std::atomic<std::size_t> next{0};
    auto worker = [&]() {
        for (std::size_t i = next++; i < options->files.size(); i = next++) {
            LevelReport report(chunkName(options->files[i]));
            checkLevel(options->files[i], *options, report);
            report.print();
            failed += report.failed() ? 1 : 0;
        }
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < options->jobs; ++j) {
        workers.emplace_back(worker);
    }
    worker();
    for (std::thread& thread : workers) {
        thread.join();
    }
    std::cout << options->files.size() - static_cast<std::size_t>(failed.load()) << " passed, "
              << failed << " failed\n";
    std::error_code error;
    std::filesystem::remove_all(levelcheck::GameRun::workFolder(), error);
    return failed == 0 ? 0 : 1;
}

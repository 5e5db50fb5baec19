#include "game_run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Levels the built-in player gets through without dying, so that every stored value only grows
// (but the selected level, which each finish moves to the level after the one just played).
constexpr int KILL_LEVELS[] = {1, 2, 4};
constexpr long LEVEL_FRAMES = 800;
// Long enough for the kill to come first, short enough that a run which misses it still ends.
constexpr long KILLED_RUN_FRAMES = 4000;
constexpr int MAX_COIN_BEFORE_KILL = 3;
constexpr int MAX_KILL_DELAY_US = 4000;
constexpr std::uint32_t SEED = 20261223;
constexpr int LONG_ROUNDS = 60;

// The kill moments come from a small generator of our own, so that they are the same wherever
// the test runs.
class KillMoments {
public:
    explicit KillMoments(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

// A coin's cell marker: level index, "x", cell x, "y", cell y, all in decimal.
bool isCoinMarker(const std::string& key) {
    std::size_t at = 0;
    auto digits = [&] {
        std::size_t from = at;
        while (at < key.size() && std::isdigit(static_cast<unsigned char>(key[at]))) {
            ++at;
        }
        return at > from;
    };
    auto letter = [&](char c) { return at < key.size() && key[at++] == c; };
    return digits() && letter('x') && digits() && letter('y') && digits() && at == key.size();
}

// What a store that was only ever written one whole coin pickup at a time must look like.
void expectWholePickups(const GameRunTest::Settings& settings, int coinsTraced) {
    int markers = 0;
    int perLevel = 0;
    for (const auto& [key, value] : settings.values) {
        markers += isCoinMarker(key) && value == "1" ? 1 : 0;
        if (key.rfind("coins collected lvl", 0) == 0) {
            perLevel += std::atoi(value.c_str());
        }
    }
    int total = settings.intValue("total coins");
    EXPECT_GE(total, coinsTraced) << "a coin reported as collected was lost";
    EXPECT_EQ(total, markers) << "a pickup was stored in part";
    EXPECT_EQ(total, perLevel) << "a pickup was stored in part";
}

void expectOpensCleanly(const GameRunTest& run, const GameRunTest::Settings& settings) {
    EXPECT_EQ(settings.log, "") << "opening the store after the kill said something";
    for (const auto& entry : fs::directory_iterator(run.dataDir())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
            << entry.path();
    }
}

class CrashSurvival : public ::testing::Test, public GameRunTest {
protected:
    // `rounds` runs over the levels in turn, each killed at a moment drawn from `seed`, each
    // followed by a look at the store.
    void killRounds(std::uint32_t seed, int rounds) {
        KillMoments moments(seed);
        for (int round = 0; round < rounds; ++round) {
            const int level = KILL_LEVELS[round % std::size(KILL_LEVELS)];
            const int killAfterCoin = 1 + moments.below(MAX_COIN_BEFORE_KILL);
            const int delayUs = moments.below(MAX_KILL_DELAY_US);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                         ", level " + std::to_string(level) + ", killed " +
                         std::to_string(delayUs) + " us after coin " +
                         std::to_string(killAfterCoin) + " or the finish");
            killOnce(level, killAfterCoin, delayUs);
            if (HasFatalFailure()) {
                return;
            }
        }
    }

    // Every coin the killed runs reported as collected.
    int coinsTraced = 0;

private:
    void killOnce(int level, int killAfterCoin, int delayUs) {
        GameProcess game(levelRunArgs(level, KILLED_RUN_FRAMES), {});
        ASSERT_TRUE(game.started());
        int coinsThisRun = 0;
        long lastFrame = -1;
        bool killed = false;
        while (auto line = game.nextTraceLine()) {
            EXPECT_FALSE(isErrorLog(*line)) << *line;
            lastFrame = std::max(lastFrame, frameOf(*line));
            if (isEvent(*line, "coin")) {
                ++coinsThisRun;
            }
            // The end of the level saves too, and comes even when fewer coins lie on the way.
            if (!killed && (coinsThisRun == killAfterCoin || isEvent(*line, "finish"))) {
                std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
                game.kill(SIGKILL);
                killed = true;
            }
        }
        int status = game.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "last traced frame " << lastFrame << "\n"
            << game.log();
        coinsTraced += coinsThisRun;

        GameRunTest::Settings after = readSettings();
        expectOpensCleanly(*this, after);
        expectWholePickups(after, coinsTraced);
        for (const auto& [key, value] : before_.values) {
            ASSERT_TRUE(after.values.count(key)) << key << " was lost";
            if (key != "level selected") {
                EXPECT_GE(after.intValue(key), std::atoi(value.c_str())) << key << " went back";
            }
        }
        before_ = after;
    }

    GameRunTest::Settings before_;
};

TEST_F(CrashSurvival, EveryValueSavedBeforeAKillIsThereAfterTheRestart) {
    killRounds(SEED, static_cast<int>(std::size(KILL_LEVELS)));
    ASSERT_FALSE(HasFatalFailure());

    // A run that is not cut short still ends the level and stores it.
    GameOutput last = runGame(levelRunArgs(1, LEVEL_FRAMES));
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_NE(last.out.find("\"e\":\"finish\""), std::string::npos);
    GameRunTest::Settings finished = readSettings();
    expectOpensCleanly(*this, finished);
    expectWholePickups(finished, coinsTraced);
    EXPECT_EQ(finished.intValue("level unlocked1"), 1);
}

// The long randomised version, run by the opt-in soak entry: a fresh seed each time, printed so
// that a failure can be replayed.
TEST_F(CrashSurvival, DISABLED_ManyKillsAtRandomMomentsLoseNothing) {
    const std::uint32_t seed = std::random_device{}();
    std::printf("crash soak seed %u\n", seed);
    killRounds(seed, LONG_ROUNDS);
}

} // namespace

#include "game_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr long LEVEL_FRAMES = 800;
// The level played while the trouble lasts: its coins and its end are saved one by one.
constexpr int TROUBLE_LEVEL = 2;
constexpr const char* TMPFS_OPTIONS = "size=512k,mode=0755";
constexpr const char* SAVE_FAILED = "settings could not be saved";
constexpr const char* SAVED_AGAIN = "settings saved again";

// Mounts made by a test stay inside this process and its children.
bool havePrivateMounts() {
    static const bool ok = ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

bool fillUp(const fs::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

bool canWriteInto(const fs::path& dir) {
    fs::path probe = dir / "probe";
    std::FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) {
        return false;
    }
    std::fclose(f);
    fs::remove(probe);
    return true;
}

class StorageFailureTest;

// One way for the data folder to stop taking writes while the game runs, and to take them again.
struct Trouble {
    const char* name;
    // Before the first run: the folder's own file system, when this kind of trouble needs one.
    bool ownFileSystem;
    std::function<std::string(StorageFailureTest&)> start; // empty, or why it cannot be had here
    std::function<GameProcess::Limits()> limits;
    // `game` is the run that met the trouble, or none when the trouble never began.
    std::function<bool(StorageFailureTest&, GameProcess* game)> end;
    friend void PrintTo(const Trouble& trouble, std::ostream* out) { *out << trouble.name; }
};

class StorageFailureTest : public ::testing::TestWithParam<Trouble>, public GameRunTest {
protected:
    void TearDown() override {
        if (mounted_) {
            ::umount2(dataDir().c_str(), MNT_DETACH);
        }
    }

public:
    // The data folder on a small file system of its own; a reason when that is not possible.
    std::string mountOwnFileSystem() {
        if (!havePrivateMounts()) {
            return "mounting needs privileges this run does not have";
        }
        fs::create_directories(dataDir());
        if (::mount("tmpfs", dataDir().c_str(), "tmpfs", 0, TMPFS_OPTIONS) != 0) {
            return "a tmpfs cannot be mounted here";
        }
        mounted_ = true;
        return {};
    }
    bool remount(unsigned long flags) {
        return ::mount("tmpfs", dataDir().c_str(), "tmpfs", MS_REMOUNT | flags, TMPFS_OPTIONS) == 0;
    }
    fs::path filler() const { return dataDir() / "filler"; }

private:
    bool mounted_ = false;
};

const Trouble TROUBLES[] = {
    {"FullTmpfs", true,
     [](StorageFailureTest& t) {
         return fillUp(t.filler()) ? std::string() : std::string("the tmpfs did not fill up");
     },
     [] { return GameProcess::Limits{}; },
     [](StorageFailureTest& t, GameProcess*) { return fs::remove(t.filler()); }},
    {"FileSizeLimit", false, [](StorageFailureTest&) { return std::string(); },
     // Not a byte more: every write of the store fails the way it fails on a full disk.
     [] { return GameProcess::Limits{1}; },
     [](StorageFailureTest&, GameProcess* game) { return !game || game->liftFileSizeLimit(); }},
    {"ReadOnlyMount", true,
     [](StorageFailureTest& t) {
         return t.remount(MS_RDONLY) ? std::string() : std::string("cannot remount read-only");
     },
     [] { return GameProcess::Limits{}; },
     [](StorageFailureTest& t, GameProcess*) { return t.remount(0); }},
    {"ReadOnlyFolder", false,
     [](StorageFailureTest& t) {
         fs::permissions(t.dataDir(), fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_read | fs::perms::others_read);
         return canWriteInto(t.dataDir()) ? std::string("this user writes into read-only folders")
                                          : std::string();
     },
     [] { return GameProcess::Limits{}; },
     [](StorageFailureTest& t, GameProcess*) {
         fs::permissions(t.dataDir(), fs::perms::owner_all, fs::perm_options::add);
         return true;
     }},
};

TEST_P(StorageFailureTest, TheGamePlaysOnSaysSoOnceKeepsWhatWasSavedAndSavesOnceItCan) {
    const Trouble& trouble = GetParam();
    if (trouble.ownFileSystem) {
        std::string why = mountOwnFileSystem();
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
    }
    GameOutput first = runGame(levelRunArgs(1, LEVEL_FRAMES));
    ASSERT_EQ(first.status, 0) << first.err;
    GameRunTest::Settings saved = readSettings();
    ASSERT_EQ(saved.intValue("level unlocked1"), 1);

    std::string why = trouble.start(*this);
    if (!why.empty()) {
        trouble.end(*this, nullptr);
        GTEST_SKIP() << why;
    }
    GameProcess game(levelRunArgs(TROUBLE_LEVEL, LEVEL_FRAMES), trouble.limits());
    ASSERT_TRUE(game.started());
    int failures = 0;
    int errors = 0;
    int coins = 0;
    int coinsAfterTrouble = 0;
    bool finished = false;
    bool savedAgain = false;
    while (auto line = game.nextTraceLine()) {
        errors += isErrorLog(*line) ? 1 : 0;
        coins += isEvent(*line, "coin") ? 1 : 0;
        finished = finished || isEvent(*line, "finish");
        coinsAfterTrouble += failures > 0 && isEvent(*line, "coin") ? 1 : 0;
        savedAgain = savedAgain || logContains(*line, SAVED_AGAIN);
        if (logContains(*line, SAVE_FAILED) && ++failures == 1) {
            ASSERT_TRUE(trouble.end(*this, &game));
        }
    }
    int status = game.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.log();
    EXPECT_TRUE(finished) << "the game stopped playing";
    EXPECT_GT(coinsAfterTrouble, 0) << "the game stopped playing";
    EXPECT_EQ(failures, 1) << game.log();
    EXPECT_EQ(errors, 1) << game.log();
    EXPECT_TRUE(savedAgain) << game.log();

    GameRunTest::Settings now = readSettings();
    EXPECT_EQ(now.log, "");
    for (const auto& [key, value] : saved.values) {
        EXPECT_TRUE(now.values.count(key)) << key << " was lost";
    }
    EXPECT_EQ(now.intValue("total coins"), saved.intValue("total coins") + coins);
    // A coin's cell is written once, so one picked up while saving failed is there only if the
    // failed save's changes were kept for the next one.
    int cells = 0;
    const std::string cellPrefix = std::to_string(TROUBLE_LEVEL - 1) + "x";
    for (const auto& entry : now.values) {
        cells += entry.first.rfind(cellPrefix, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(cells, coins);
    EXPECT_EQ(now.intValue("coins collected lvl" + std::to_string(TROUBLE_LEVEL - 1)), coins);
    EXPECT_EQ(now.intValue("level unlocked" + std::to_string(TROUBLE_LEVEL)), 1);
}

INSTANTIATE_TEST_SUITE_P(DataFolder, StorageFailureTest, ::testing::ValuesIn(TROUBLES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

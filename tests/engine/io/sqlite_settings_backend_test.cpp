/*
 * Tests a settings store kept in an SQLite file, from plain saves and reopens to killed processes,
 * damaged files and storage that refuses writes. The fixture gives each test a fresh folder, and
 * every open() builds a new store on the same data folder, so a second open() shows what really
 * reached the file. Faults are made behind the store's back with raw bytes, direct SQL, file
 * operations or a process limit. Tests of failing storage share one helper, which expects two
 * failed saves, then repairs the storage and expects one save to store everything.
 */
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_settings_backend.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogLevel;
using engine::SettingsStore;
using engine::SqliteSettingsBackend;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a database file directly, behind the store's back.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is null when nothing failed and must be copied before it is freed. The database
    // is closed before the result is checked, because a failed ASSERT returns at once.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

class SqliteSettingsTest : public ::testing::Test {
protected:
    // Must be declared before the paths built from it. Neither dataDir nor its parent exists when
    // a test starts, so the backend has two levels of folders to create.
    TempDir temp;
    fs::path dataDir = temp.path() / "data" / "nested";
    fs::path file = dataDir / SqliteSettingsBackend::FILE_NAME;

    std::unique_ptr<SettingsStore> open() {
        return std::make_unique<SettingsStore>(
            std::make_shared<SqliteSettingsBackend>(dataDir.string()));
    }
    // A store file with enough entries to span many pages.
    void writeLargeStore() {
        auto store = open();
        // 300 values of 200 bytes make 60,000 bytes, so a file cut in half loses stored data. The
        // local store is closed on return, before the file is damaged.
        for (int i = 0; i < 300; ++i) {
            store->setString("key " + std::to_string(i), std::string(200, 'a' + i % 26));
        }
        ASSERT_TRUE(store->save());
    }

    // With the storage broken: two failed saves and one error line, values kept in memory;
    // then `repair` and a save that stores everything.
    void expectSaveFailuresToBeRecoverable(SettingsStore& store,
                                           const std::function<void()>& repair) {
        // Created here so that lines logged while the storage was being broken do not count. The
        // caller must already have set "total lives" to 10, which the reopened store is checked
        // for.
        LogCapture log;
        store.setInt("total coins", 2);
        EXPECT_FALSE(store.save());
        store.setString("character unlockedlox", "1");
        EXPECT_FALSE(store.save());
        EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
        EXPECT_EQ(store.getInt("total coins"), 2);
        repair();
        EXPECT_TRUE(store.save()) << log.text();
        auto again = open();
        EXPECT_EQ(again->getInt("total coins"), 2);
        EXPECT_EQ(again->getInt("total lives"), 10);
        EXPECT_EQ(again->getString("character unlockedlox"), "1");
        EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
    }
};

TEST_F(SqliteSettingsTest, CreatesItsFolderAndKeepsValuesAcrossAReopen) {
    // Serves as both key and value: if either were pasted into the SQL text, the quote would end
    // the string early and the table would be dropped.
    const std::string tricky = "'); DROP TABLE settings; --";
    {
        auto store = open();
        EXPECT_TRUE(fs::is_directory(dataDir));
        store->setInt("total coins", 270);
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        store->setString("empty", "");
        store->setString(tricky, tricky);
        // The length 3 keeps the NUL and the letter after it; built from the bare literal, the
        // value would stop at "a".
        store->setString("with\0nul", std::string("a\0b", 3));
        store->setInt("gone", 1);
        ASSERT_TRUE(store->save());
        store->deleteKey("gone");
        ASSERT_TRUE(store->save());
    }
    LogCapture log;
    auto store = open();
    EXPECT_EQ(store->getInt("total coins"), 270);
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty", "default"), "");
    EXPECT_EQ(store->getString(tricky), tricky);
    EXPECT_EQ(store->getString("with\0nul"), std::string("a\0b", 3));
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getString("total coins", "not text"), "not text");
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0) << log.text();
}

TEST_F(SqliteSettingsTest, DeleteAllIsStoredWithTheNextSave) {
    {
        auto store = open();
        store->setInt("level unlocked1", 1);
        store->setInt("level unlocked2", 1);
        store->save();
        store->deleteAll();
        store->setInt("total lives", 10);
        store->save();
    }
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(open()->entries(), (Entries{{"total lives", "10"}}));
}

TEST_F(SqliteSettingsTest, DroppingTheStoreWithoutSavingLosesOnlyUnsavedValues) {
    {
        auto store = open();
        store->setInt("saved", 1);
        store->save();
        // Changes a saved value in memory only. The reopened store must show 1, as closing a store
        // does not save it.
        store->setInt("saved", 2);
        store->setInt("unsaved", 3);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("saved"), 1);
    EXPECT_FALSE(store->hasKey("unsaved"));
}

// The child process gets its own store and dies by SIGKILL wherever `work` leaves it.
pid_t forkStore(const fs::path& dataDir, const std::function<void(SettingsStore&)>& work) {
    // SIGKILL runs no destructors, so the child's copy of the fixture cannot delete the temporary
    // folder the parent still needs. When fork() fails the result is -1, which callers must rule
    // out before using it as a process id.
    pid_t pid = ::fork();
    if (pid == 0) {
        engine::setLogToStderr(false);
        SettingsStore store(std::make_shared<SqliteSettingsBackend>(dataDir.string()));
        work(store);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    return pid;
}

bool killedBySigkill(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SqliteSettingsTest, AKilledProcessKeepsWhatItSavedAndLosesTheRest) {
    pid_t pid = forkStore(dataDir, [](SettingsStore& store) {
        store.setInt("total coins", 40);
        store.save();
        store.setInt("total coins", 41);
        store.setInt("best score", 9);
    });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(killedBySigkill(pid));
    LogCapture log;
    auto store = open();
    EXPECT_EQ(store->getInt("total coins"), 40);
    EXPECT_FALSE(store->hasKey("best score"));
    EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
}

TEST_F(SqliteSettingsTest, AKillDuringASaveLeavesTheLastSavedValuesReadable) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = forkStore(dataDir, [&](SettingsStore& store) {
        ::close(pipeFds[0]);
        // Each round gives all 50 counters the same number and reports it only after the save
        // succeeded. The child goes on until it is killed, or leaves with 2 on a failure.
        for (int n = 1;; ++n) {
            for (int k = 0; k < 50; ++k) {
                store.setInt("counter " + std::to_string(k), n);
            }
            if (!store.save() || ::write(pipeFds[1], &n, sizeof n) != sizeof n) {
                ::_exit(2);
            }
        }
    });
    // Must come before kill(), where a pid of -1 would signal every process this user may signal.
    ASSERT_GT(pid, 0);
    ::close(pipeFds[1]);
    // The parent's own write end is closed by now, so read() returns 0 if the child dies early
    // instead of waiting for ever. After reporting round 25 the child keeps saving, so the kill
    // can land inside a save.
    int lastSaved = 0;
    while (lastSaved < 25 && ::read(pipeFds[0], &lastSaved, sizeof lastSaved) == sizeof lastSaved) {
    }
    ::kill(pid, SIGKILL);
    ::close(pipeFds[0]);
    ASSERT_TRUE(killedBySigkill(pid));
    ASSERT_EQ(lastSaved, 25);

    LogCapture log;
    auto store = open();
    int counter = store->getInt("counter 0");
    // The child may finish more rounds between its report of 25 and the kill, so the stored number
    // can be higher but not lower.
    EXPECT_GE(counter, lastSaved);
    for (int k = 1; k < 50; ++k) {
        EXPECT_EQ(store->getInt("counter " + std::to_string(k)), counter) << "one save, one step";
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
}

// One way to spoil a store file. The name ends up in the test's name, where GoogleTest accepts
// only letters, digits and underscores.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class DamagedStoreFile : public SqliteSettingsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreFile, IsMovedAsideLoggedAndReplacedByAWorkingEmptyStore) {
    writeLargeStore();
    GetParam().apply(file);
    // Noted before the store is opened, because opening moves the damaged file away. A directory
    // has no bytes to compare.
    bool wasFile = fs::is_regular_file(file);
    std::string damagedBytes = wasFile ? readAll(file) : "";
    {
        LogCapture log;
        auto store = open();
        EXPECT_TRUE(store->entries().empty());
        EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
        EXPECT_NE(log.text().find("settings.sqlite.corrupt"), std::string::npos) << log.text();
        fs::path aside = file.string() + ".corrupt";
        ASSERT_TRUE(fs::exists(aside));
        if (wasFile) {
            EXPECT_EQ(readAll(aside), damagedBytes) << "the damaged file is kept as it was";
        }
        store->setInt("total lives", 10);
        ASSERT_TRUE(store->save());
    }
    LogCapture log;
    EXPECT_EQ(open()->getInt("total lives"), 10);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
}

// The cases go from bytes that are no database, through cut files, to valid databases whose schema
// or version is not the store's own. SQLite's file header is 100 bytes long, so a cut at 60 leaves
// only part of it, while half of the large store still has a whole header.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreFile,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& f) {
                   std::string junk;
                   for (int i = 0; i < 8192; ++i) {
                       junk += static_cast<char>((i * 131 + 7) % 256);
                   }
                   writeAll(f, junk);
               }},
        Damage{"TruncatedToHalf",
               [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        Damage{"TruncatedInsideTheHeader", [](const fs::path& f) { fs::resize_file(f, 60); }},
        Damage{"ForeignTable",
               [](const fs::path& f) {
                   fs::remove(f);
                   runSql(f, "CREATE TABLE scores (who TEXT, points INTEGER)");
               }},
        Damage{"SettingsTableOfAnotherShape",
               [](const fs::path& f) {
                   fs::remove(f);
                   // The table has the expected name, but its columns are k and v instead of key
                   // and value. A new database has user_version 0, so the version is set
                   // explicitly.
                   runSql(f, "CREATE TABLE settings (k TEXT, v TEXT); PRAGMA user_version=1");
               }},
        Damage{"TriggerAddedToTheTable",
               [](const fs::path& f) {
                   // The stored rows are intact, but with this trigger each later insert would
                   // empty the table, so saves would seem to work and keep nothing.
                   runSql(f, "CREATE TRIGGER t AFTER INSERT ON settings BEGIN "
                             "DELETE FROM settings; END");
               }},
        Damage{"UnknownLayoutVersion",
               [](const fs::path& f) { runSql(f, "PRAGMA user_version=7"); }},
        Damage{"DirectoryInItsPlace",
               [](const fs::path& f) {
                   fs::remove(f);
                   fs::create_directory(f);
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsTest, AnAsideNameAlreadyTakenGetsANumber) {
    fs::create_directories(dataDir);
    writeAll(file.string() + ".corrupt", "older");
    writeAll(file, std::string(4096, 'x'));
    LogCapture log;
    open();
    EXPECT_EQ(readAll(file.string() + ".corrupt"), "older");
    EXPECT_EQ(readAll(file.string() + ".corrupt.1"), std::string(4096, 'x'));
}

TEST_F(SqliteSettingsTest, AJournalBesideAnUnreadableStoreMovesAsideWithIt) {
    fs::create_directories(file);
    // SQLite finds a rollback journal by the database's name plus "-journal". Left in place, this
    // one would be taken for the new file's journal; renamed with the same suffix, it stays paired
    // with the store moved aside.
    writeAll(file.string() + "-journal", std::string(4096, 'j'));
    LogCapture log;
    auto store = open();
    store->setInt("total lives", 10);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(readAll(file.string() + ".corrupt-journal"), std::string(4096, 'j'));
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_EQ(open()->getInt("total lives"), 10);
}

TEST_F(SqliteSettingsTest, EntriesOfAKindTheGameNeverWritesAreSkippedWithAWarning) {
    {
        auto store = open();
        store->setInt("good", 5);
        store->save();
    }
    // A real number, a blob and two integers outside the int range. 4294967296 is 2 to the power
    // 32 and would become 0 if cut to 32 bits; -2147483649 is one below INT_MIN. The four rows
    // together give a single warning.
    runSql(file, "INSERT INTO settings VALUES ('real', 1.5), ('blob', x'00ff'), "
                 "('huge', 4294967296), ('small', -2147483649)");
    LogCapture log;
    auto store = open();
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store->entries(), (Entries{{"good", "5"}}));
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << log.text();
    EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
}

TEST_F(SqliteSettingsTest, ASaveBlockedByTheJournalPathFailsCleanlyAndIsRetried) {
    auto store = open();
    store->setInt("total lives", 10);
    ASSERT_TRUE(store->save());
    // An open write-ahead log is held by the store, so its path matters only when the file is
    // opened anew: here because it was removed.
    fs::remove(file);
    // Which of the two files SQLite needs depends on its journal mode, so both names are blocked.
    // It cannot create a file where a directory stands.
    const fs::path journals[] = {file.string() + "-journal", file.string() + "-wal"};
    for (const fs::path& journal : journals) {
        fs::remove(journal);
        fs::create_directory(journal);
    }
    expectSaveFailuresToBeRecoverable(*store, [&] {
        for (const fs::path& journal : journals) {
            fs::remove(journal);
        }
    });
}

TEST_F(SqliteSettingsTest, AClosedStoreLeavesItsFileWithoutALogBesideIt) {
    {
        auto store = open();
        store->setInt("total coins", 3);
        ASSERT_TRUE(store->save());
        store->setInt("total coins", 4);
        ASSERT_TRUE(store->save());
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
    }
    // The file's header says whether a reader must make a log index beside it, which it cannot
    // in a read-only folder: 1 is the plain file, 2 one with a write-ahead log.
    std::string bytes = readAll(file);
    ASSERT_GT(bytes.size(), 19u);
    EXPECT_EQ(bytes[18], 1);
    EXPECT_EQ(bytes[19], 1);
    // A reader that may not write finds every saved value in the file itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'total coins'", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 4);
    // The statement goes first, because sqlite3_close() refuses to close a database that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A file size limit fails every write past it the way a full disk does (with SIGXFSZ ignored),
// and, unlike a full disk, it can be had without privileges and taken back at once.
TEST_F(SqliteSettingsTest, ASaveOntoAFullDiskFailsCleanlyAndIsRetriedOnceThereIsRoom) {
    auto store = open();
    store->setInt("total lives", 10);
    ASSERT_TRUE(store->save());
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignored before the limit drops, as the signal's default action would end the whole test
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Only the soft limit is lowered; with the hard limit unchanged, an ordinary user may raise it
    // again.
    full.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    expectSaveFailuresToBeRecoverable(*store, [&] { ::setrlimit(RLIMIT_FSIZE, &before); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
}

// Opened in a folder it may not write in, the store can keep neither a write-ahead log nor a
// rollback journal beside its file: it reads what was saved, and its saves fail until it may.
TEST_F(SqliteSettingsTest, AStoreOpenedInAReadOnlyFolderReadsItAndRetriesItsSaves) {
    {
        auto store = open();
        store->setInt("total lives", 10);
        ASSERT_TRUE(store->save());
    }
    fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not hold back every user, root for one, and then the saves would not
    // fail. The folder is made writable again before skipping.
    if (std::FILE* probe = std::fopen((dataDir / "probe").c_str(), "w")) {
        std::fclose(probe);
        fs::permissions(dataDir, fs::perms::owner_all);
        GTEST_SKIP() << "this user can write into a read-only folder";
    }
    auto store = open();
    EXPECT_EQ(store->getInt("total lives"), 10);
    expectSaveFailuresToBeRecoverable(*store,
                                      [&] { fs::permissions(dataDir, fs::perms::owner_all); });
}

TEST_F(SqliteSettingsTest, AFolderThatCannotBeCreatedKeepsValuesInMemoryUntilItCan) {
    fs::create_directories(dataDir.parent_path());
    writeAll(dataDir, "a file where the folder should be");
    LogCapture log;
    auto store = open();
    EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
    store->setInt("total lives", 10);
    // The helper's own log starts empty, so the one error it counts comes from the failed saves,
    // not from opening the store.
    expectSaveFailuresToBeRecoverable(*store, [&] { fs::remove(dataDir); });
}

TEST_F(SqliteSettingsTest, AStoreFileRemovedWhileRunningIsWrittenAgainInFull) {
    auto store = open();
    store->setInt("total lives", 10);
    store->setInt("total coins", 1);
    ASSERT_TRUE(store->save());
    // On POSIX systems an open file that is removed still takes writes without an error. The save
    // has to notice the loss and write every value, including the unchanged "total lives".
    fs::remove(file);
    store->setInt("total coins", 2);
    ASSERT_TRUE(store->save());
    auto again = open();
    EXPECT_EQ(again->getInt("total lives"), 10);
    EXPECT_EQ(again->getInt("total coins"), 2);
}

} // namespace

/*
 * Checks SettingsStore, which keeps typed values in memory and passes changes to a backend only
 * when save is called. Most tests share one in-memory backend between the fixture and the stores,
 * so they can look at what was really stored or open a second store over it. The last test uses a
 * backend that refuses commits, to show that failed saves lose nothing and don't flood the log.
 */
#include "engine/io/memory_settings_backend.h"
#include "engine/io/settings_store.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <memory>

using engine::LogLevel;
using engine::MemorySettingsBackend;
using engine::SettingsChanges;
using engine::SettingsMap;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    // Shared, so the stored values outlive any single store, as a file on disk would.
    std::shared_ptr<MemorySettingsBackend> backend = std::make_shared<MemorySettingsBackend>();
    // A store opened over what the backend holds, as on the next launch.
    std::unique_ptr<SettingsStore> reopen() { return std::make_unique<SettingsStore>(backend); }
};

// A read with the wrong type neither converts nor fails: 12 read as a string gives the caller's
// default, while hasKey still reports the key.
TEST_F(SettingsStoreTest, AKeyReadAsTheOtherTypeOrMissingYieldsTheDefault) {
    SettingsStore store(backend);
    store.setInt("total coins", 12);
    store.setString("name", "lox");
    EXPECT_EQ(store.getInt("total coins", -1), 12);
    EXPECT_EQ(store.getString("total coins", "none"), "none");
    EXPECT_EQ(store.getString("name", "none"), "lox");
    EXPECT_EQ(store.getInt("name", -1), -1);
    EXPECT_EQ(store.getInt("absent", 7), 7);
    EXPECT_EQ(store.getString("absent", "d"), "d");
    EXPECT_TRUE(store.hasKey("total coins"));
    EXPECT_TRUE(store.hasKey("name"));
    EXPECT_FALSE(store.hasKey("absent"));
}

// A key has one value, whatever its type, so setting a string removes the integer and the other
// way round. The reopened store checks that the old type didn't survive in the backend either.
TEST_F(SettingsStoreTest, TheLastSetWinsAcrossTypes) {
    SettingsStore store(backend);
    store.setInt("k", 3);
    store.setString("k", "three");
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "three");
    store.setInt("k", 4);
    EXPECT_EQ(store.getInt("k", -1), 4);
    EXPECT_EQ(store.getString("k", "none"), "none");
    store.save();
    auto again = reopen();
    EXPECT_EQ(again->getInt("k", -1), 4);
    EXPECT_EQ(again->getString("k", "none"), "none");
}

TEST_F(SettingsStoreTest, OnlySavedValuesOutliveTheStore) {
    {
        SettingsStore store(backend);
        store.setInt("total lives", 10);
        store.setString("auto sign in", "yes");
        ASSERT_TRUE(store.save());
        store.setInt("total lives", 9);
        store.setInt("total coins", 5);
        store.deleteKey("auto sign in");
    }
    auto store = reopen();
    EXPECT_EQ(store->getInt("total lives"), 10);
    EXPECT_FALSE(store->hasKey("total coins"));
    EXPECT_EQ(store->getString("auto sign in"), "yes");
}

TEST_F(SettingsStoreTest, DeletesReachTheBackendAtSave) {
    SettingsStore store(backend);
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.save();
    store.deleteKey("a");
    EXPECT_FALSE(store.hasKey("a"));
    // The store already hides the key while the backend still has it; the two agree again only
    // after the next save.
    EXPECT_EQ(backend->stored().count("a"), 1u) << "a delete is not stored before save";
    store.save();
    EXPECT_EQ(backend->stored().count("a"), 0u);
    EXPECT_EQ(backend->stored().count("b"), 1u);
}

TEST_F(SettingsStoreTest, DeleteAllForgetsEveryKeyButKeepsLaterSets) {
    SettingsStore store(backend);
    store.setInt("level unlocked3", 1);
    store.setString("s", "x");
    store.save();
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("level unlocked3"));
    EXPECT_TRUE(store.entries().empty());
    // Set after deleteAll but saved together with it. The commit has to clear the old keys without
    // taking this one along, so exactly one entry remains.
    store.setInt("total lives", 10);
    store.save();
    SettingsMap expected{{"total lives", 10}};
    EXPECT_EQ(backend->stored(), expected);
}

TEST_F(SettingsStoreTest, EntriesListEveryKeySortedWithValuesAsText) {
    SettingsStore store(backend);
    store.setInt("total coins", -3);
    store.setString("a name", "lox");
    store.setInt("best score", 120);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Sorted by key and not in the order of the calls; the integer -3 comes out as the text "-3".
    EXPECT_EQ(store.entries(),
              (Entries{{"a name", "lox"}, {"best score", "120"}, {"total coins", "-3"}}));
}

TEST_F(SettingsStoreTest, SavingWithoutChangesCommitsNothing) {
    SettingsStore store(backend);
    EXPECT_TRUE(store.save());
    store.setInt("a", 1);
    EXPECT_TRUE(store.hasUnsavedChanges());
    store.save();
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.save());
    // Of the three saves only the middle one had something to write; the others succeed without
    // reaching the backend.
    EXPECT_EQ(backend->commitCount(), 1);
}

// Refuses every commit while `failing` is set, as a full disk would.
class FlakyBackend : public MemorySettingsBackend {
  public:
    // Starts out refusing, so the first save of a test fails unless this is cleared.
    bool failing = true;
    bool commit(const SettingsChanges& changes, const SettingsMap& all,
                std::string& error) override {
        if (failing) {
            error = "no space left on device";
            return false;
        }
        return MemorySettingsBackend::commit(changes, all, error);
    }
};

TEST(SettingsStoreFailure, FailedSavesKeepValuesLogOnceAndSucceedLater) {
    auto backend = std::make_shared<FlakyBackend>();
    // Has to be in place before the first save, otherwise its error line would go to stderr and
    // not be counted.
    LogCapture log;
    SettingsStore store(backend);
    store.setInt("old", 1);
    store.setInt("total coins", 1);
    EXPECT_FALSE(store.save());
    // The failed save left "old" pending. Deleting everything now must cancel it, so that it
    // doesn't turn up in the backend when a later save succeeds.
    store.deleteAll();
    store.setInt("total coins", 2);
    EXPECT_FALSE(store.save());
    store.setString("name", "lox");
    EXPECT_FALSE(store.save());
    // Three failed saves in a row give a single error line, so a full disk doesn't fill the log.
    EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
    EXPECT_EQ(store.getInt("total coins"), 2);
    EXPECT_TRUE(backend->stored().empty());

    backend->failing = false;
    // One successful save carries everything gathered over the failed ones: coins 2 and the name,
    // without "old".
    EXPECT_TRUE(store.save());
    SettingsMap expected{{"name", std::string("lox")}, {"total coins", 2}};
    EXPECT_EQ(backend->stored(), expected);

    // The success above ended the first run of failures, so this one is logged again and the count
    // goes from 1 to 2.
    backend->failing = true;
    store.setInt("total coins", 3);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(log.count(LogLevel::Error), 2) << "a new run of failures is reported again";
}

} // namespace

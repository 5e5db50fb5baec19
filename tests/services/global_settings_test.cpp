/*
 * Checks how GlobalSettings loads, changes and saves the player's progress, using a settings
 * backend held in memory. A test may first fill the backend through a store of its own, then
 * starts a StoreRun over it, changes the settings and reads the backend again through a fresh
 * store, which shows what was really saved and not just held in memory. GlobalSettings::instance
 * is shared by the whole process, so one run has to be torn down before the next one starts. The
 * last test goes without a store altogether.
 */
#include "services/global_settings.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/memory_settings_backend.h"
#include "engine/io/settings_store.h"
#include "services/character_names.h"
#include "services/launch_options.h"

#include <gtest/gtest.h>

#include <memory>

namespace skyhop {
namespace {

// A run of the application over a store file that outlives it (the backend), so a test can
// start the game twice over the same saved progress.
class StoreRun {
public:
    // The world is given the addresses of the store and the launch options, and both must be
    // registered before start(), since the settings read them while being created.
    explicit StoreRun(std::shared_ptr<engine::MemorySettingsBackend> backend,
                      LaunchOptions launch = {})
        : launch_(std::move(launch)), store(std::move(backend)), input(world) {
        world.setService<engine::SettingsStore>(&store);
        world.setService<LaunchOptions>(&launch_);
    }
    // Members are destroyed after this body, the store before the world, so the objects are
    // removed here while their services still exist. The endFrame call completes the destruction,
    // which also clears GlobalSettings::instance for the next run.
    ~StoreRun() {
        for (engine::GameObject* root : world.roots()) {
            world.destroy(root);
        }
        world.endFrame();
    }
    // A copy's world would still point at the store and options of the run it was copied from.
    StoreRun(const StoreRun&) = delete;
    StoreRun& operator=(const StoreRun&) = delete;

    // Each call creates another settings object; a second one in the same world does not take
    // over.
    GlobalSettings& start() { return *GlobalSettings::create(world); }

private:
    // Declared ahead of the world so that it is destroyed after it.
    LaunchOptions launch_;

public:
    // The world must come before the input, which is constructed from it.
    engine::World world;
    engine::SettingsStore store;
    engine::Input input;
};

class GlobalSettingsTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::MemorySettingsBackend> saved =
        std::make_shared<engine::MemorySettingsBackend>();

    // What a new run would read from the store file.
    int savedInt(const std::string& key) {
        // A new store sees what was committed to the backend, not the running store's unsaved
        // changes. The result -999 means the key is absent, which keeps that case apart from a
        // stored 0.
        engine::SettingsStore reread(saved);
        return reread.getInt(key, -999);
    }
    bool savedHas(const std::string& key) {
        engine::SettingsStore reread(saved);
        return reread.hasKey(key);
    }
};

TEST_F(GlobalSettingsTest, AFirstStartGivesTenLivesAndSavesThem) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    EXPECT_EQ(GlobalSettings::instance, &settings);
    EXPECT_EQ(settings.totalLives, GlobalSettings::STARTING_LIVES);
    EXPECT_EQ(savedInt("total lives"), 10);
}

// A stored 0 differs from a missing key: only the missing key earns the ten starting lives, so a
// restart does not refill a player who ran out.
TEST_F(GlobalSettingsTest, ALaterStartKeepsZeroLives) {
    {
        engine::SettingsStore store(saved);
        store.setInt("total lives", 0);
        store.save();
    }
    StoreRun run(saved);
    EXPECT_EQ(run.start().totalLives, 0);
}

TEST_F(GlobalSettingsTest, InitReadsTheStoredProgress) {
    {
        engine::SettingsStore store(saved);
        store.setInt("total coins", 57);
        store.setInt("level selected", 12);
        store.setInt("character selected", 7);
        store.setInt("endless mode", 1);
        store.setInt("has seen tutorial", 1);
        // A value other than 1 still turns recording on, unlike the endless mode, which needs
        // exactly 1.
        store.setInt("video recording", 3);
        store.save();
    }
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    EXPECT_EQ(settings.totalCoins, 57);
    EXPECT_EQ(settings.levelSelected, 12);
    EXPECT_EQ(settings.characterSelected, 7);
    EXPECT_TRUE(settings.endlessMode);
    EXPECT_EQ(settings.hasSeenTutorial, 1);
    EXPECT_TRUE(settings.videoRecordingOn);
}

TEST_F(GlobalSettingsTest, EndlessModeIsOnOnlyForTheStoredValueOne) {
    {
        engine::SettingsStore store(saved);
        store.setInt("endless mode", 2);
        store.save();
    }
    StoreRun run(saved);
    EXPECT_FALSE(run.start().endlessMode);
}

TEST_F(GlobalSettingsTest, ASecondStoreLeavesTheFirstInCharge) {
    StoreRun run(saved);
    GlobalSettings& first = run.start();
    first.totalCoins = 5;
    GlobalSettings& second = run.start();
    EXPECT_EQ(GlobalSettings::instance, &first);
    // Zero lives show that the second object skipped loading; had it read the store, it would hold
    // the ten saved by the first.
    EXPECT_EQ(second.totalLives, 0);
}

TEST_F(GlobalSettingsTest, TheStoreSurvivesSceneLoadsAndGoesWithItsObject) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    EXPECT_TRUE(settings.gameObject().persistent());
    run.world.registerScene("other", [](engine::World&) {});
    // The load and the later destroy are both followed by endFrame before their effect is checked.
    run.world.loadScene("other");
    run.world.endFrame();
    EXPECT_EQ(GlobalSettings::instance, &settings);
    run.world.destroy(&settings.gameObject());
    run.world.endFrame();
    EXPECT_EQ(GlobalSettings::instance, nullptr);
}

TEST_F(GlobalSettingsTest, ACoinOfANormalLevelIsCountedAndRememberedByItsCell) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    settings.levelSelected = 3;
    settings.addCoinCollected(1, true, 12, 5);
    EXPECT_EQ(settings.totalCoins, 1);
    EXPECT_EQ(savedInt("total coins"), 1);
    EXPECT_EQ(savedInt("coins collected lvl3"), 1);
    EXPECT_EQ(savedInt("3x12y5"), 1);
    // The answer is 1 for a cell whose coin has been taken and 0 for one not yet collected,
    // despite the method's name.
    EXPECT_EQ(settings.getCoinPresentInLevel(3, 12, 5), 1);
    EXPECT_EQ(settings.getCoinPresentInLevel(3, 12, 6), 0);
    EXPECT_EQ(settings.getCoinsCollectedInLevel(3), 1);
}

TEST_F(GlobalSettingsTest, CoinsOfAnEndlessRunRaiseOnlyTheTotal) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    settings.endlessMode = true;
    settings.levelSelected = 3;
    // The flag and the cell are the same as for a normal level, so the endless mode alone keeps
    // the level's keys from being written.
    settings.addCoinCollected(1, true, 12, 5);
    EXPECT_EQ(savedInt("total coins"), 1);
    EXPECT_FALSE(savedHas("coins collected lvl3"));
    EXPECT_FALSE(savedHas("3x12y5"));
}

TEST_F(GlobalSettingsTest, SpendingCoinsNeverTouchesTheLevelCounts) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    settings.levelSelected = 2;
    settings.addCoinCollected(1, true, 1, 1);
    // With the flag false the cell is ignored and no level count changes. The total has no floor
    // at zero: 1 - 20 gives -19.
    settings.addCoinCollected(-20, false, 0, 0);
    EXPECT_EQ(settings.totalCoins, -19);
    EXPECT_EQ(settings.getCoinsCollectedInLevel(2), 1);
    EXPECT_FALSE(savedHas("2x0y0"));
}

TEST_F(GlobalSettingsTest, LivesAreAddedAndSaved) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    settings.addLifeCollected(3);
    // A negative amount takes lives away: 10 + 3 - 1 = 12.
    settings.addLifeCollected(-1);
    EXPECT_EQ(settings.totalLives, 12);
    EXPECT_EQ(savedInt("total lives"), 12);
}

TEST_F(GlobalSettingsTest, CoinTotalsCoverTheNormalLevelsOnly) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    EXPECT_EQ(settings.getTotalCoinsInGame(), 270);
    int extreme = 0;
    for (int i = GlobalSettings::TOTAL_LEVELS; i < GlobalSettings::TOTAL_LEVELS_PLUS_EXTREME; ++i) {
        extreme += settings.getTotalCoinsInLevel(i);
    }
    EXPECT_EQ(extreme, 48);
    EXPECT_EQ(settings.getTotalCoinsInLevel(0), 4);
    EXPECT_EQ(settings.getTotalCoinsInLevel(39), 13);
    // Level numbers outside the range give 0, on either side.
    EXPECT_EQ(settings.getTotalCoinsInLevel(-1), 0);
    EXPECT_EQ(settings.getTotalCoinsInLevel(50), 0);

    // addCoinCollected books coins on levelSelected, so the level is switched before each call.
    // Level 45 is one of the extreme levels, so its 4 coins stay out of the sum, which is 2 and
    // not 6.
    settings.levelSelected = 5;
    settings.addCoinCollected(2, true, 1, 1);
    settings.levelSelected = 45;
    settings.addCoinCollected(4, true, 1, 1);
    EXPECT_EQ(settings.getTotalCoinsCollected(), 2);
}

TEST_F(GlobalSettingsTest, TheFirstCharacterIsAlwaysUnlocked) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    EXPECT_TRUE(settings.getCharacterUnlocked("lox"));
    EXPECT_FALSE(settings.getCharacterUnlocked("noodle"));
    EXPECT_EQ(settings.getTotalCharactersUnlocked(), 1);

    settings.setCharacterUnlocked("tom and tim");
    // Unlocking a character is saved at once, with no call to save(). The name follows the key's
    // prefix directly, without a space.
    EXPECT_EQ(savedInt("character unlockedtom and tim"), 1);
    EXPECT_TRUE(settings.getCharacterUnlocked("tom and tim"));
    EXPECT_EQ(settings.getTotalCharactersUnlocked(), 2);

    // This switch overrides the single unlocks, for the query as well as for the count.
    settings.allCharactersUnlocked = true;
    EXPECT_TRUE(settings.getCharacterUnlocked("noodle"));
    EXPECT_EQ(settings.getTotalCharactersUnlocked(), TOTAL_CHARACTERS);
}

TEST_F(GlobalSettingsTest, LevelsUnlockOneByOneAndAreSavedWithTheNextSave) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    EXPECT_TRUE(settings.getLevelUnlocked(0));
    EXPECT_FALSE(settings.getLevelUnlocked(1));
    // Taken after start(), which has already committed the starting lives. Unlike a character, an
    // unlocked level stays an unsaved change until something saves the store.
    int commits = saved->commitCount();
    settings.setLevelUnlocked(7);
    EXPECT_TRUE(settings.getLevelUnlocked(7));
    EXPECT_EQ(saved->commitCount(), commits);
    EXPECT_TRUE(run.store.hasUnsavedChanges());
    run.store.save();
    EXPECT_EQ(savedInt("level unlocked7"), 1);
    settings.allLevelsUnlocked = true;
    EXPECT_TRUE(settings.getLevelUnlocked(49));
}

TEST_F(GlobalSettingsTest, ClearingTheDataLocksEverythingButTheFirstLevelAndCharacter) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    settings.levelSelected = 4;
    settings.addCoinCollected(30, true, 2, 2);
    settings.setCharacterUnlocked("noodle");
    settings.setLevelUnlocked(3);
    settings.characterSelected = 1;
    settings.endlessMode = true;
    settings.hasSeenTutorial = 1;
    settings.lastScore = 17;
    settings.videoRecordingOn = true;

    settings.clearData();
    EXPECT_EQ(settings.levelSelected, 0);
    EXPECT_EQ(settings.characterSelected, 0);
    EXPECT_FALSE(settings.endlessMode);
    EXPECT_EQ(settings.hasSeenTutorial, 0);
    EXPECT_EQ(settings.totalCoins, 0);
    EXPECT_EQ(settings.totalLives, 10);
    // The last score and the recording switch are not part of the cleared progress and keep their
    // values in memory.
    EXPECT_EQ(settings.lastScore, 17);
    EXPECT_TRUE(settings.videoRecordingOn);
    EXPECT_TRUE(settings.getLevelUnlocked(0));
    EXPECT_FALSE(settings.getLevelUnlocked(3));
    EXPECT_TRUE(settings.getCharacterUnlocked("lox"));
    EXPECT_FALSE(settings.getCharacterUnlocked("noodle"));
    EXPECT_EQ(settings.getCoinPresentInLevel(4, 2, 2), 0);
    // Not even the ten lives are written back; the next start finds no entry for them and hands
    // out ten again.
    EXPECT_TRUE(saved->stored().empty());
}

// These spellings are the format of saved progress: after a change to one, entries stored under
// the old key would no longer be found.
TEST_F(GlobalSettingsTest, KeysAreWrittenInDecimalWithoutSpaces) {
    EXPECT_EQ(GlobalSettings::coinsCollectedKey(5), "coins collected lvl5");
    EXPECT_EQ(GlobalSettings::coinKey(3, 12, 5), "3x12y5");
    EXPECT_EQ(GlobalSettings::coinKey(40, 0, 17), "40x0y17");
    EXPECT_EQ(GlobalSettings::characterUnlockedKey("sir plume"), "character unlockedsir plume");
    EXPECT_EQ(GlobalSettings::levelUnlockedKey(12), "level unlocked12");
}

TEST_F(GlobalSettingsTest, HoldingFollowsThePrimaryButtonDownAndUp) {
    StoreRun run(saved);
    GlobalSettings& settings = run.start();
    // One frame of input by hand: beginFrame opens it, the events fill it, and the update lets the
    // settings read it, so the order matters.
    auto frame = [&run](std::initializer_list<engine::PlatformEvent> events) {
        run.input.beginFrame();
        for (const engine::PlatformEvent& e : events) {
            run.input.handle(e);
        }
        run.world.runUpdates();
    };
    using Type = engine::PlatformEvent::Type;
    frame({{Type::PointerDown, 10, 10}});
    EXPECT_TRUE(settings.holding);
    frame({{Type::PointerMove, 20, 10}});
    EXPECT_TRUE(settings.holding);
    frame({{Type::PointerUp, 20, 10}});
    EXPECT_FALSE(settings.holding);
    frame({});
    EXPECT_FALSE(settings.holding);
}

TEST_F(GlobalSettingsTest, TheCommandLinesLevelAndModeReplaceTheStoredOnesInMemory) {
    {
        engine::SettingsStore store(saved);
        store.setInt("level selected", 9);
        store.setInt("endless mode", 1);
        store.save();
    }
    LaunchOptions level;
    level.level = 3;
    {
        StoreRun run(saved, level);
        GlobalSettings& settings = run.start();
        // The command line counts levels from 1 and the settings from 0, so 3 becomes 2. Naming a
        // level also turns off the stored endless mode, while the saved level stays 9.
        EXPECT_EQ(settings.levelSelected, 2);
        EXPECT_FALSE(settings.endlessMode);
    }
    EXPECT_EQ(savedInt("level selected"), 9);
    LaunchOptions endless;
    endless.endless = true;
    StoreRun run(saved, endless);
    EXPECT_TRUE(run.start().endlessMode);
}

TEST_F(GlobalSettingsTest, WithoutASettingsStoreProgressStaysInMemory) {
    engine::World world;
    GlobalSettings* settings = GlobalSettings::create(world);
    EXPECT_EQ(settings->totalLives, 10);
    settings->addCoinCollected(3, true, 1, 1);
    EXPECT_EQ(settings->totalCoins, 3);
    // The total is a field and works without a store, but the record of single cells lives in the
    // store, so the coin just taken is not remembered.
    EXPECT_EQ(settings->getCoinPresentInLevel(0, 1, 1), 0);
    EXPECT_FALSE(settings->getVideoRecordingSupported());
    EXPECT_FALSE(settings->isEditorBuild());
    // No StoreRun cleans up here, so the test itself removes the object, or the shared instance
    // would leak into later tests.
    world.destroy(&settings->gameObject());
    world.endFrame();
}

} // namespace
} // namespace skyhop

/*
 * Opens the settings and clear data popups on the title screen, presses their buttons and checks
 * what changes in the stored keys, the sound manager and the progress held in memory. Keys that a
 * test needs are stored before the title starts, because they are read from there on. An opened
 * popup is given four frames before it is tapped. Sounds and music are checked through the trace,
 * which is cleared first where earlier entries would confuse the result.
 */
#include "frontend_run.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/io/settings_store.h"
#include "frontend/clear_data_popup.h"
#include "frontend/settings.h"
#include "services/global_settings.h"
#include "services/native_companion.h"
#include "services/scripted_companion.h"
#include "ui/simple_button.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using skyhop::ClearDataPopup;
using skyhop::Settings;
using skyhop::SimpleButton;

// The title screen with its settings popup opened and settled.
class SettingsTest : public ::testing::Test {
protected:
    // The companion is registered before the scene starts, so the title finds it from its first
    // frame. Both popup pointers belong to the scene that was just started; after another start
    // they have to be looked up again.
    void startTitle() {
        run.world().setService<skyhop::NativeCompanion>(&companion);
        run.start("title screen");
        run.frame();
        settings = run.find("settings")->getComponent<Settings>();
        clearData = run.find("clear data")->getComponent<ClearDataPopup>();
    }
    void openSettings() {
        settings->open(true);
        run.frames(4);
    }
    engine::SettingsStore& store() { return run.engine().settings(); }
    // A reference to a button that is gone counts as hidden. The button's own switch is read, so
    // the answer doesn't depend on whether the popup around it is shown.
    static bool shown(const engine::Ref<SimpleButton>& button) {
        return button && button->gameObject().activeSelf();
    }

    skyhop_test::FrontendRun run;
    skyhop::ScriptedCompanion companion;
    Settings* settings = nullptr;
    ClearDataPopup* clearData = nullptr;
};

// An empty value means that the key is not written at all, which keeps the default apart from a
// stored 1.
struct StoredSwitches {
    std::optional<int> sfx;
    std::optional<int> music;
    bool soundShowsDisable;
    bool musicShowsDisable;
};

class SettingsSwitchesTest : public SettingsTest,
                             public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(SettingsSwitchesTest, EachSwitchShowsTheButtonThatTurnsItsStoredStateAround) {
    const StoredSwitches& c = GetParam();
    if (c.sfx) {
        store().setInt("sfx enabled", *c.sfx);
    }
    if (c.music) {
        store().setInt("music enabled", *c.music);
    }
    startTitle();
    openSettings();
    // Both buttons of a pair are checked, so a switch that shows both or neither fails too. The
    // disable button stands for a channel that is on.
    EXPECT_EQ(shown(settings->soundDisableButton), c.soundShowsDisable);
    EXPECT_EQ(shown(settings->soundEnableButton), !c.soundShowsDisable);
    EXPECT_EQ(shown(settings->musicDisableButton), c.musicShowsDisable);
    EXPECT_EQ(shown(settings->musicEnableButton), !c.musicShowsDisable);
}

INSTANTIATE_TEST_SUITE_P(StoredKeys, SettingsSwitchesTest,
                         ::testing::Values(StoredSwitches{std::nullopt, std::nullopt, true, true},
                                           StoredSwitches{1, 1, true, true},
                                           StoredSwitches{0, 0, false, false},
                                           StoredSwitches{0, std::nullopt, false, true},
                                           StoredSwitches{std::nullopt, 0, true, false},
                                           // Anything but 1 counts as off.
                                           StoredSwitches{2, 7, false, false}));

TEST_F(SettingsTest, TheMusicSwitchStopsAndRestartsTheTitleMusicAndIsStored) {
    startTitle();
    openSettings();
    skyhop::SoundManager* sound = skyhop::SoundManager::instance;
    ASSERT_NE(sound, nullptr);
    // Without music playing at this point, the check that the switch stops it would prove nothing.
    ASSERT_TRUE(sound->musicIsPlaying);

    run.tap(*settings->musicDisableButton);
    run.frames(2);
    EXPECT_EQ(store().getInt("music enabled", -1), 0);
    EXPECT_EQ(sound->musicEnabled, 0);
    EXPECT_FALSE(sound->musicIsPlaying);
    EXPECT_FALSE(shown(settings->musicDisableButton));
    EXPECT_TRUE(shown(settings->musicEnableButton));

    // The title already started its music once. Clearing the trace leaves the restart as the
    // single entry expected below.
    run.clearTrace();
    run.tap(*settings->musicEnableButton);
    run.frames(2);
    EXPECT_EQ(store().getInt("music enabled", -1), 1);
    EXPECT_EQ(sound->musicEnabled, 1);
    EXPECT_TRUE(sound->musicIsPlaying);
    EXPECT_TRUE(shown(settings->musicDisableButton));
    auto music = run.traced("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].find("skyhop_title"), std::string::npos);
}

TEST_F(SettingsTest, OnePressSwitchesTheSoundExactlyOnce) {
    startTitle();
    openSettings();
    skyhop::SoundManager* sound = skyhop::SoundManager::instance;
    run.tap(*settings->soundDisableButton);
    // The enable button takes over as soon as the sound is off. The extra frames give a press that
    // is counted twice the time to turn the sound on again and fail the checks.
    run.frames(3);
    EXPECT_EQ(store().getInt("sfx enabled", -1), 0);
    EXPECT_EQ(sound->sfxEnabled, 0);
    EXPECT_TRUE(shown(settings->soundEnableButton));

    run.tap(*settings->soundEnableButton);
    run.frames(3);
    EXPECT_EQ(store().getInt("sfx enabled", -1), 1);
    EXPECT_EQ(sound->sfxEnabled, 1);
    EXPECT_TRUE(shown(settings->soundDisableButton));
}

TEST_F(SettingsTest, TheRecycleButtonHandsOverToTheClearDataPopup) {
    startTitle();
    openSettings();
    run.tap(*settings->recycleButton);
    // Both are checked right after the tap with no more frames in between, so the two popups
    // change places within the tap itself.
    EXPECT_FALSE(settings->isOpen());
    EXPECT_TRUE(clearData->isOpen());
}

TEST_F(SettingsTest, YesClearsEveryStoredKeyAndTheProgressInMemory) {
    // These are stored before the title starts so that they reach the progress in memory; the
    // check for 120 coins below confirms it. Otherwise the zeros after clearing could simply be
    // untouched defaults.
    store().setInt("total coins", 120);
    store().setInt("total lives", 3);
    store().setInt("level unlocked5", 1);
    store().setInt("endless mode", 1);
    startTitle();
    skyhop::GlobalSettings* progress = skyhop::GlobalSettings::instance;
    ASSERT_NE(progress, nullptr);
    ASSERT_EQ(progress->totalCoins, 120);
    clearData->open(true);
    run.frames(4);
    run.clearTrace();
    run.tap(*clearData->yesButton);

    EXPECT_FALSE(clearData->isOpen());
    // The whole store is checked, not just the four keys written above, so a key that survives the
    // clearing is noticed whatever its name.
    EXPECT_TRUE(store().entries().empty());
    EXPECT_EQ(progress->totalCoins, 0);
    // Lives return to a full 10 and not to 0, unlike the coins.
    EXPECT_EQ(progress->totalLives, 10);
    EXPECT_FALSE(progress->endlessMode);
    EXPECT_FALSE(progress->getLevelUnlocked(5));
    auto sounds = run.traced("sound");
    ASSERT_FALSE(sounds.empty());
    // Takes the last sound in the trace, so another sound played earlier in the tap does no harm.
    EXPECT_NE(sounds.back().find("\"name\":\"reset_data\",\"volume\":1"), std::string::npos);
}

TEST_F(SettingsTest, NoAndTheBackKeyCloseTheClearDataPopupAndKeepTheData) {
    store().setInt("total coins", 120);
    startTitle();
    clearData->open(true);
    run.frames(4);
    run.tap(*clearData->noButton);
    EXPECT_FALSE(clearData->isOpen());
    // The popup is opened a second time so that the back key is tried on its own, after the No
    // button has been.
    clearData->open(true);
    run.frames(4);
    run.back();
    run.frames(2);
    EXPECT_FALSE(clearData->isOpen());
    EXPECT_EQ(store().getInt("total coins"), 120);
    // The back key belonged to the popup: nobody was asked about quitting.
    EXPECT_TRUE(companion.requests.empty());
}

TEST_F(SettingsTest,
       AfterClearingANewTitleShowsBothChannelsOnWhileTheSoundManagerKeepsItsSwitches) {
    startTitle();
    openSettings();
    // Stores the sound as off. Clearing then removes that key, and a missing key reads as on.
    run.tap(*settings->soundDisableButton);
    run.frames(2);
    settings->close();
    clearData->open(true);
    run.frames(4);
    run.tap(*clearData->yesButton);
    EXPECT_FALSE(store().hasKey("sfx enabled"));

    run.start("title screen");
    run.frame();
    // The new scene has a settings popup of its own, and the pointer from the first start must not
    // be used any more.
    settings = run.find("settings")->getComponent<Settings>();
    openSettings();
    EXPECT_TRUE(shown(settings->soundDisableButton));
    // The sound manager keeps its switch in memory across both the clearing and the new title, so
    // it is still off while the popup, which reads the store, shows the sound as on.
    EXPECT_EQ(skyhop::SoundManager::instance->sfxEnabled, 0);
}

} // namespace

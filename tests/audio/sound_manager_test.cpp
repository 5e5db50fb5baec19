/*
 * Checks how SoundManager spreads effects over five channels, runs one music channel with fades
 * and ramps, and obeys the stored switches. Tests build a manager inside a SoundTestWorld, call it
 * directly and step frames by hand, so timing is stated in exact frame counts. Results are read
 * from three places: the manager's own fields, the starts noted by the null device, and the trace
 * lines. The static SoundManager::instance links them, as the fixture hands out whatever manager
 * it points to.
 */
#include "audio/sound_manager.h"

#include "sound_test_world.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using skyhop::SoundManager;
using skyhop_test::SoundTestWorld;
using ::testing::HasSubstr;

namespace {

// Collects warnings and keeps stderr quiet while it lives.
class Warnings {
public:
    // Registers a callback that captures this, so the object must stay at one address until the
    // destructor removes the sink; that is why copying is disabled.
    Warnings() {
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Debug) {
                lines.emplace_back(text);
            }
        });
    }
    ~Warnings() {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
    }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    std::vector<std::string> lines;

private:
    int sink_;
};

class SoundManagerTest : public ::testing::Test {
protected:
    explicit SoundManagerTest(std::vector<std::string> missing = {}) : sound(missing) {}

    // A manager in a world whose music ramp (the first 20 frames) is over.
    SoundManager* makeManager(int settleFrames = 25) {
        SoundManager::create(sound.world);
        // 25 frames by default leaves five spare after the ramp, so volumes read later are the
        // requested ones; tests of the ramp itself pass 0.
        sound.frames(settleFrames);
        return SoundManager::instance;
    }
    int soundsTraced() const { return static_cast<int>(sound.traced("sound").size()); }
    int musicTraced() const { return static_cast<int>(sound.traced("music").size()); }
    // The volume on the channel, with ramp, fade and advert silence applied; musicCurrentVolume
    // keeps the track's level before the ramp and the silence.
    float musicVolume() const { return SoundManager::instance->musicAudioSource->volume(); }

    // Declared before `sound`, so it is built first and destroyed last and also catches what is
    // logged while the world is set up and torn down.
    Warnings warnings;
    SoundTestWorld sound;
};

TEST_F(SoundManagerTest, CreationLoadsEveryClipAndAddsFiveEffectChannelsAndAMusicChannel) {
    SoundManager* manager = makeManager(0);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->sounds.size(), 28u);
    EXPECT_EQ(manager->musics.size(), 3u);
    EXPECT_EQ(manager->sounds.at("coin")->name(), "sfx/coin");
    EXPECT_GT(manager->sounds.at("coin")->frames(), 0u);
    EXPECT_EQ(manager->musics.at("skyhop_endless")->name(), "music/skyhop_endless");
    EXPECT_EQ(manager->gameObject().getComponents<engine::AudioSource>().size(), 6u);
    EXPECT_EQ(manager->gameObject().getComponents<engine::AudioSource>().back(),
              manager->musicAudioSource);
    EXPECT_TRUE(manager->gameObject().persistent());
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(SoundManagerTest, ALaterCopyRemovesItselfAndTheFirstManagerStays) {
    SoundManager* first = makeManager(0);
    engine::GameObject* copy = SoundManager::create(sound.world);
    EXPECT_TRUE(copy->destroyed());
    EXPECT_EQ(SoundManager::instance, first);
    // The copy is already marked destroyed; a frame lets its removal finish, which must not clear
    // the instance that belongs to the first manager.
    sound.frame();
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(sound.world.roots().size(), 1u);
}

TEST_F(SoundManagerTest, TheManagerSurvivesASceneLoadThatBringsAnotherCopy) {
    sound.world.registerScene("title screen", [](engine::World& w) { SoundManager::create(w); });
    sound.world.registerScene("level selection", [](engine::World& w) { SoundManager::create(w); });
    sound.world.loadScene("title screen");
    sound.frame();
    SoundManager* first = SoundManager::instance;
    ASSERT_NE(first, nullptr);
    first->playMusic("skyhop_title", 1, 0);
    sound.world.loadScene("level selection");
    sound.frames(2);
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_TRUE(first->musicAudioSource->isPlaying());
    EXPECT_EQ(sound.world.roots().size(), 1u);
}

TEST_F(SoundManagerTest, InstanceIsClearedWhenTheManagerGoes) {
    SoundManager* manager = makeManager(0);
    sound.world.destroy(&manager->gameObject());
    sound.frame();
    EXPECT_EQ(SoundManager::instance, nullptr);
}

struct SwitchCase {
    const char* name;
    int storedMusic; // -1: key absent
    int storedSfx;
    int musicEnabled;
    int sfxEnabled;
};

// gtest finds this overload by argument type and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundSwitchTest : public SoundManagerTest,
                        public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, TheSwitchesComeFromTheStoreAndAbsentMeansOn) {
    const SwitchCase& c = GetParam();
    // A negative value skips the write, so the key stays absent. The writes come before
    // makeManager because the manager has its switches as soon as it is created.
    if (c.storedMusic >= 0) {
        sound.settings->setInt("music enabled", c.storedMusic);
    }
    if (c.storedSfx >= 0) {
        sound.settings->setInt("sfx enabled", c.storedSfx);
    }
    SoundManager* manager = makeManager(0);
    EXPECT_EQ(manager->musicEnabled, c.musicEnabled);
    EXPECT_EQ(manager->sfxEnabled, c.sfxEnabled);
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundSwitchTest,
                         ::testing::Values(SwitchCase{"absent", -1, -1, 1, 1},
                                           SwitchCase{"musicOff", 0, -1, 0, 1},
                                           SwitchCase{"sfxOff", -1, 0, 1, 0},
                                           SwitchCase{"bothOn", 1, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RepeatCase {
    int framesApart;
    bool secondPlays;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.framesApart << " frames apart";
}

class SoundRepeatTest : public SoundManagerTest,
                        public ::testing::WithParamInterface<RepeatCase> {};

// The refused call must leave no mark: neither a trace line nor a step of indexSound. At 7 frames
// apart the count stays 1, at 8 it becomes 2, so the limit itself already allows a restart.
TEST_P(SoundRepeatTest, TheSameEffectIsNotStartedAgainWithinEightFrames) {
    SoundManager* manager = makeManager();
    manager->playSound("coin", 1, false);
    sound.frames(GetParam().framesApart);
    manager->playSound("coin", 1, false);
    EXPECT_EQ(soundsTraced(), GetParam().secondPlays ? 2 : 1);
    EXPECT_EQ(manager->indexSound, GetParam().secondPlays ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(FramesApart, SoundRepeatTest,
                         ::testing::Values(RepeatCase{0, false}, RepeatCase{5, false},
                                           RepeatCase{7, false}, RepeatCase{8, true},
                                           RepeatCase{9, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.framesApart) + "Frames";
                         });

// The rule compares with the last effect started, not with a time per effect: the second coin
// comes two frames after the first and still plays because crumble was started in between.
TEST_F(SoundManagerTest, ADifferentEffectInBetweenLiftsTheRepeatRule) {
    SoundManager* manager = makeManager();
    manager->playSound("coin", 1, false);
    sound.frame();
    manager->playSound("crumble", 0.65f, false);
    sound.frame();
    manager->playSound("coin", 1, false);
    ASSERT_EQ(soundsTraced(), 3);
    EXPECT_THAT(sound.traced("sound")[1], HasSubstr("\"name\":\"crumble\",\"volume\":0.65"));
}

TEST_F(SoundManagerTest, TheSixthEffectReusesTheFirstChannelAndCutsItsEffectOff) {
    SoundManager* manager = makeManager();
    // Six different names keep the repeat rule out of play. The first five fill channels 0 to 4,
    // and zap wraps round to channel 0, leaving indexSound at 1.
    const char* names[] = {"coin", "crumble", "chain", "crash", "death", "zap"};
    for (const char* name : names) {
        manager->playSound(name, 1, false);
        sound.frame();
    }
    EXPECT_EQ(soundsTraced(), 6);
    EXPECT_EQ(manager->indexSound, 1);
    EXPECT_EQ(manager->audioSources[0]->clip(), manager->sounds.at("zap"));
    EXPECT_EQ(manager->audioSources[1]->clip(), manager->sounds.at("crumble"));
    std::vector<std::string> playing;
    for (const auto& voice : sound.device->playing()) {
        playing.push_back(voice.clip);
    }
    // Coin is gone because zap took its channel. The others are still heard: each file lasts 0.25
    // s, which is 15 frames at 60 per second, and six have passed.
    EXPECT_THAT(playing, ::testing::ElementsAre("sfx/crumble", "sfx/chain", "sfx/crash",
                                                "sfx/death", "sfx/zap"));
}

TEST_F(SoundManagerTest, EffectsSwitchedOffPlayNothingButTheFrameCounterRuns) {
    SoundManager* manager = makeManager();
    manager->playSound("coin", 1, false);
    manager->sfxEnabled = 0;
    int before = manager->lastSoundTimer;
    manager->playSound("crash", 1, false);
    sound.frames(3);
    EXPECT_EQ(soundsTraced(), 1);
    EXPECT_EQ(manager->lastSoundTimer, before + 3);
    EXPECT_EQ(manager->indexSound, 1);
    EXPECT_EQ(manager->lastSoundPlayed, manager->sounds.at("coin"));
}

// Steam loops on channel 0, four effects take channels 1 to 4 and death, the fifth, comes back to
// channel 0, where the loop flag must have been reset to false.
TEST_F(SoundManagerTest, EveryStartSetsLoopingSoAChannelThatLoopedOnceDoesNotLoopLater) {
    SoundManager* manager = makeManager();
    manager->playSound("steam", 0.55f, true);
    EXPECT_TRUE(manager->audioSources[0]->loop());
    EXPECT_TRUE(sound.device->started().back().loop);
    for (const char* name : {"coin", "crumble", "chain", "crash", "death"}) {
        manager->playSound(name, 1, false);
    }
    EXPECT_EQ(manager->audioSources[0]->clip(), manager->sounds.at("death"));
    EXPECT_FALSE(manager->audioSources[0]->loop());
    EXPECT_FALSE(sound.device->started().back().loop);
}

// Coin lands on channels 0 and 2 with chain on 1 between them, so a stop that ended at the first
// match would leave channel 2 holding the clip.
TEST_F(SoundManagerTest, StopSoundStopsEveryChannelHoldingTheClipAndClearsIt) {
    SoundManager* manager = makeManager();
    manager->playSound("coin", 1, false);
    manager->playSound("chain", 1, false);
    sound.frames(8);
    manager->playSound("coin", 1, false);
    manager->stopSound(manager->sounds.at("coin"));
    EXPECT_EQ(manager->audioSources[0]->clip(), nullptr);
    EXPECT_EQ(manager->audioSources[2]->clip(), nullptr);
    EXPECT_TRUE(manager->audioSources[1]->isPlaying());
    ASSERT_EQ(sound.device->playing().size(), 1u);
    EXPECT_EQ(sound.device->playing()[0].clip, "sfx/chain");
}

TEST_F(SoundManagerTest, MusicStartsLoopedAtItsVolumeAndFromItsStartTime) {
    SoundManager* manager = makeManager();
    EXPECT_TRUE(manager->playMusic("skyhop_normal", 0.7f, 0.5));
    const auto& started = sound.device->started().back();
    EXPECT_EQ(started.clip, "music/skyhop_normal");
    EXPECT_TRUE(started.loop);
    EXPECT_FLOAT_EQ(started.volume, 0.7f);
    EXPECT_DOUBLE_EQ(started.startSeconds, 0.5);
    EXPECT_TRUE(manager->musicIsPlaying);
    ASSERT_EQ(musicTraced(), 1);
    EXPECT_THAT(sound.traced("music")[0], HasSubstr("\"name\":\"skyhop_normal\",\"volume\":0.7"));
}

// A repeated request returns false and even its new volume is ignored: 0.3 is asked for and 1
// stays. Another track does replace it and starts at once.
TEST_F(SoundManagerTest, PlayingTheTrackThatIsAlreadyPlayingChangesNothing) {
    SoundManager* manager = makeManager();
    ASSERT_TRUE(manager->playMusic("skyhop_title", 1, 0));
    sound.frames(3);
    EXPECT_FALSE(manager->playMusic("skyhop_title", 0.3f, 0));
    EXPECT_FLOAT_EQ(manager->musicCurrentVolume, 1);
    EXPECT_FLOAT_EQ(musicVolume(), 1);
    EXPECT_EQ(sound.device->totalStarted(), 1u);
    EXPECT_EQ(musicTraced(), 1);
    EXPECT_TRUE(manager->playMusic("skyhop_endless", 0.5f, 0));
    EXPECT_EQ(musicTraced(), 2);
}

// A fade takes 0.08 off per frame. After 12 frames 1 - 0.96 = 0.04 is left, and the thirteenth
// step would go below zero, so the volume is held at 0 and the music counts as stopped.
TEST_F(SoundManagerTest, AFadeOutReachesZeroOnItsThirteenthFrameAndStopsTheMusic) {
    SoundManager* manager = makeManager();
    ASSERT_TRUE(manager->playMusic("skyhop_title", 1, 0));
    ASSERT_TRUE(manager->fadeOutMusic());
    sound.frames(12);
    EXPECT_TRUE(manager->musicIsPlaying);
    EXPECT_TRUE(manager->musicFadingOut);
    EXPECT_NEAR(musicVolume(), 1 - 12 * 0.08f, 1e-5);
    // Asking again during a fade returns true but doesn't start it over, or the next frame would
    // not be the last one.
    EXPECT_TRUE(manager->fadeOutMusic());
    sound.frame();
    EXPECT_FALSE(manager->musicIsPlaying);
    EXPECT_FALSE(manager->musicFadingOut);
    EXPECT_FLOAT_EQ(manager->musicCurrentVolume, 0);
    EXPECT_FLOAT_EQ(musicVolume(), 0);
    EXPECT_FALSE(manager->fadeOutMusic());
    // Not halted: the channel runs on silently until the next track.
    EXPECT_TRUE(manager->musicAudioSource->isPlaying());
}

// While a track fades, asking for it again counts as a new start, unlike a request during normal
// play. It begins at 0 seconds, although 35 frames have been played, and replaces the earlier
// start instead of adding a second voice.
TEST_F(SoundManagerTest, PlayingTheTrackThatIsFadingOutRestartsItFromTheBeginning) {
    SoundManager* manager = makeManager();
    ASSERT_TRUE(manager->playMusic("skyhop_title", 1, 0));
    sound.frames(30);
    manager->fadeOutMusic();
    sound.frames(5);
    EXPECT_TRUE(manager->playMusic("skyhop_title", 0.6f, 0));
    EXPECT_FALSE(manager->musicFadingOut);
    EXPECT_FLOAT_EQ(manager->musicCurrentVolume, 0.6f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
    ASSERT_EQ(sound.device->playing().size(), 1u);
    EXPECT_DOUBLE_EQ(sound.device->playing()[0].startSeconds, 0);
    EXPECT_EQ(sound.device->totalStarted(), 2u);
    // One more frame shows that the fade is really cancelled; a leftover step would take the
    // volume to 0.52.
    sound.frame();
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
}

TEST_F(SoundManagerTest, MusicSwitchedOffInTheStorePlaysNothingAndCannotFade) {
    sound.settings->setInt("music enabled", 0);
    SoundManager* manager = makeManager();
    EXPECT_FALSE(manager->playMusic("skyhop_title", 1, 0));
    EXPECT_FALSE(manager->fadeOutMusic());
    EXPECT_EQ(sound.device->totalStarted(), 0u);
    EXPECT_EQ(musicTraced(), 0);
}

TEST_F(SoundManagerTest, StopMusicIsIgnoredWhileMusicIsSwitchedOff) {
    SoundManager* manager = makeManager();
    manager->playMusic("skyhop_title", 1, 0);
    manager->musicEnabled = 0;
    manager->stopMusic();
    EXPECT_TRUE(manager->musicIsPlaying);
    EXPECT_FLOAT_EQ(manager->musicCurrentVolume, 1);
}

TEST_F(SoundManagerTest, TheMusicComesUpOverTheFirstTwentyFramesAfterCreation) {
    SoundManager* manager = makeManager(0);
    ASSERT_TRUE(manager->playMusic("skyhop_title", 0.8f, 0));
    for (int frame = 1; frame <= 22; ++frame) {
        sound.frame();
        // The requested volume scales with the frame number up to 20: frame 5 gives 0.8 * 5 / 20 =
        // 0.2, and frames 21 and 22 stay at 0.8.
        float expected = 0.8f * static_cast<float>(std::min(frame, 20)) / 20;
        EXPECT_NEAR(musicVolume(), expected, 1e-6) << "frame " << frame;
    }
}

TEST_F(SoundManagerTest, AnAdvertSilencesTheMusicAndItComesBackOverTwentyFrames) {
    SoundManager* manager = makeManager();
    bool advert = false;
    // The manager asks this callback during its frames, so flipping the captured local shows or
    // hides the advert without replacing the callback.
    manager->advertOnScreen = [&advert] { return advert; };
    ASSERT_TRUE(manager->playMusic("skyhop_endless", 0.5f, 0));
    advert = true;
    // Forty frames is twice the ramp, so the silence is shown to last as long as the advert does.
    // The timer is held at 0 and musicCurrentVolume keeps 0.5, the level to come back to.
    sound.frames(40);
    EXPECT_FLOAT_EQ(musicVolume(), 0);
    EXPECT_EQ(manager->adLastDisplayedTimer, 0);
    EXPECT_FLOAT_EQ(manager->musicCurrentVolume, 0.5f);
    advert = false;
    for (int frame = 1; frame <= 25; ++frame) {
        sound.frame();
        // Same ramp as after creation, counted from the advert's end: frame 10 gives 0.5 * 10 / 20
        // = 0.25.
        float expected = 0.5f * static_cast<float>(std::min(frame, 20)) / 20;
        EXPECT_NEAR(musicVolume(), expected, 1e-6) << "frame " << frame;
    }
    EXPECT_EQ(manager->adLastDisplayedTimer, 25);
}

TEST_F(SoundManagerTest, TheAdvertTimerStopsCountingAtAThousand) {
    SoundManager* manager = makeManager(1005);
    EXPECT_EQ(manager->adLastDisplayedTimer, 1000);
}

TEST_F(SoundManagerTest, ANameThatIsNotLoadedPlaysNothingAndWarnsOnce) {
    SoundManager* manager = makeManager();
    manager->playSound("coin", 1, false);
    manager->playSound("kazoo", 1, false);
    manager->playSound("kazoo", 1, false);
    EXPECT_FALSE(manager->playMusic("skyhop_polka", 1, 0));
    EXPECT_EQ(soundsTraced(), 1);
    EXPECT_EQ(manager->indexSound, 1);
    EXPECT_EQ(manager->lastSoundPlayed, manager->sounds.at("coin"));
    EXPECT_EQ(musicTraced(), 0);
    // Three bad requests but two warnings: kazoo is reported once, skyhop_polka once. The failed
    // calls also leave indexSound and lastSoundPlayed as coin set them.
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_THAT(warnings.lines[0], HasSubstr("\"kazoo\""));
    EXPECT_THAT(warnings.lines[1], HasSubstr("\"skyhop_polka\""));
}

class MissingClipTest : public SoundManagerTest {
protected:
    MissingClipTest() : SoundManagerTest({"coin", "crash", "skyhop_title"}) {}
};

TEST_F(MissingClipTest, AClipThatFailedToLoadPlaysAsSilenceAndIsNotTraced) {
    SoundManager* manager = makeManager();
    ASSERT_NE(manager->sounds.at("coin"), nullptr);
    EXPECT_EQ(manager->sounds.at("coin")->frames(), 0u);
    // An empty clip still goes through the normal start: it takes a channel and moves indexSound,
    // but writes no trace line.
    manager->playSound("coin", 1, false);
    EXPECT_EQ(soundsTraced(), 0);
    EXPECT_EQ(manager->indexSound, 1);
    // Each missing effect is its own clip: the repeat rule holds a missing effect back, not
    // another one.
    manager->playSound("crash", 1, false);
    EXPECT_EQ(manager->indexSound, 2);
    manager->playSound("crash", 1, false);
    EXPECT_EQ(manager->indexSound, 2);
    manager->playSound("chain", 1, false);
    EXPECT_EQ(soundsTraced(), 1);

    // Music behaves alike: the call succeeds and the manager counts as playing, with nothing
    // traced.
    EXPECT_TRUE(manager->playMusic("skyhop_title", 1, 0));
    EXPECT_EQ(musicTraced(), 0);
    EXPECT_TRUE(manager->musicIsPlaying);
}

} // namespace

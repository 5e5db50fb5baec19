/*
 * Drives AudioSource components through an AudioSystem whose NullAudioDevice records every start
 * and keeps virtual time, so no test waits or needs sound hardware. A source gets its clip from
 * the system's loadClip, play passes it on to the device, and each audio update moves time on by
 * the world's unscaled frame time. The tests then compare what the source reports with what the
 * device lists as started and playing. The tests at the end build a world of their own, for a
 * source without a system and for one older than its system.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

#include "log_capture.h"
#include "sound_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

using namespace engine;
using namespace skyhop_test;
namespace fs = std::filesystem;

namespace {

// At this step the 0.1 s clip lasts exactly 6 frames. The tests look after 5 and 7 frames, so that
// rounding at the boundary cannot decide the result.
constexpr double FRAME = 1.0 / 60;

// A world with an audio system on the null device and two tiny clips on disk: "sfx/tick" (0.1 s)
// and "music/loop" (0.5 s).
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("skyhop_audio_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "sfx");
        fs::create_directories(root_ / "music");
        writeFile((root_ / "sfx/tick.wav").string(), makeWav(44100, 2, 16, sine(44100, 2, 0.1)));
        writeFile((root_ / "music/loop.wav").string(), makeWav(44100, 1, 16, sine(44100, 1, 0.5)));
        // resources_ is constructed with the fixture, before the directory exists, so its root is
        // set here.
        resources_.setRoot(root_.string());
        auto device = std::make_unique<NullAudioDevice>();
        // Taken before the move, because the system owns the device afterwards. The pointer must
        // not be used once audio_ is reset.
        device_ = device.get();
        audio_ = std::make_unique<AudioSystem>(world_, resources_, std::move(device));
        // The tests run no main loop, so this value stays fixed and every update counts as one
        // frame.
        world_.time().unscaledDeltaTime = FRAME;
    }
    void TearDown() override {
        // Harmless when a test has already reset the system itself.
        audio_.reset();
        fs::remove_all(root_);
    }

    // A clip that cannot be loaded still gives a source, one whose clip is null.
    AudioSource* source(const std::string& clip, float volume = 1, bool loop = false) {
        return world_.create("source")->addComponent<AudioSource>(audio_->loadClip(clip), volume,
                                                                  loop);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            audio_->update();
        }
    }

    fs::path root_;
    LogCapture log_;
    World world_;
    Resources resources_;
    NullAudioDevice* device_ = nullptr;
    // Declared last and so destroyed first, before the world and the resources it was built with.
    std::unique_ptr<AudioSystem> audio_;
};

TEST_F(AudioSourceTest, PlayStartsTheClipOnTheDeviceAndStopEndsIt) {
    AudioSource* tick = source("sfx/tick", 0.8f);
    EXPECT_FALSE(tick->isPlaying());
    EXPECT_TRUE(tick->play());
    EXPECT_TRUE(tick->isPlaying());
    ASSERT_EQ(device_->started().size(), 1u);
    const auto& started = device_->started()[0];
    EXPECT_EQ(started.clip, "sfx/tick");
    EXPECT_FLOAT_EQ(started.volume, 0.8f);
    EXPECT_FALSE(started.loop);
    EXPECT_EQ(started.startSeconds, 0.0);

    tick->stop();
    EXPECT_FALSE(tick->isPlaying());
    EXPECT_TRUE(device_->playing().empty());
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthInVirtualTimeWhileALoopGoesOn) {
    AudioSource* tick = source("sfx/tick");
    AudioSource* loop = source("music/loop", 1, true);
    tick->play();
    loop->play();
    EXPECT_TRUE(device_->started()[1].loop);
    frames(5); // 0.083 s of a 0.1 s clip
    EXPECT_TRUE(tick->isPlaying());
    // 7 frames in all, 0.117 s, are past the end of the clip.
    frames(2);
    EXPECT_FALSE(tick->isPlaying());
    // Two more seconds, four times the length of the loop.
    frames(120);
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(AudioSourceTest, VolumeChangesReachThePlayingSoundAndAreClamped) {
    AudioSource* tick = source("sfx/tick", 0.5f);
    tick->play();
    struct Case {
        float set;
        float heard;
    };
    // Values outside 0 to 1 go to the nearer end and NaN becomes 0. Source and device are both
    // checked, since a volume kept only in the source would not be heard.
    for (Case c : {Case{0.3f, 0.3f}, Case{1.7f, 1.0f}, Case{-2.0f, 0.0f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        tick->setVolume(c.set);
        EXPECT_FLOAT_EQ(tick->volume(), c.heard) << c.set;
        ASSERT_EQ(device_->playing().size(), 1u);
        EXPECT_FLOAT_EQ(device_->playing()[0].volume, c.heard) << c.set;
    }
    EXPECT_FLOAT_EQ(device_->started()[0].volume, 0.5f) << "the start keeps its own volume";
}

TEST_F(AudioSourceTest, StartPositionIsRecordedAndShortensTheSound) {
    AudioSource* tick = source("sfx/tick");
    EXPECT_TRUE(tick->playFrom(0.05));
    // Playback starts on a whole sample frame, so the expected time is built from the frame
    // number: 2205 / 44100.
    EXPECT_DOUBLE_EQ(device_->started()[0].startSeconds, std::floor(0.05 * 44100) / 44100);
    frames(2);
    EXPECT_TRUE(tick->isPlaying());
    frames(2); // 0.067 s: past the 0.05 s that were left
    EXPECT_FALSE(tick->isPlaying());
}

// Only a start at or past the end plays nothing when the source does not loop. A negative start is
// moved to 0 and still plays, with a warning.
TEST_F(AudioSourceTest, StartTimesOutsideTheClipWrapWhenLoopingAndPlayNothingOtherwise) {
    AudioSource* loop = source("music/loop", 1, true);
    EXPECT_TRUE(loop->playFrom(1.2));
    // 1.2 s into a 0.5 s loop is two whole rounds plus 0.2 s. The tolerance leaves room for
    // rounding to a frame, about 0.00002 s.
    EXPECT_NEAR(device_->started().back().startSeconds, 0.2, 1e-4);

    AudioSource* tick = source("sfx/tick");
    // The clip's exact length already counts as outside: the end is exclusive.
    EXPECT_FALSE(tick->playFrom(0.1));
    EXPECT_FALSE(tick->isPlaying());
    EXPECT_EQ(log_.warnings.size(), 1u);

    log_.warnings.clear();
    EXPECT_TRUE(tick->playFrom(-3));
    EXPECT_EQ(device_->started().back().startSeconds, 0.0);
    EXPECT_EQ(log_.warnings.size(), 1u);
}

TEST_F(AudioSourceTest, MissingClipPlaysNothingAndLogsOnce) {
    AudioSource* first = source("sfx/absent");
    AudioSource* second = source("sfx/absent");
    EXPECT_EQ(first->clip(), nullptr);
    EXPECT_FALSE(first->play());
    EXPECT_FALSE(second->play());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(device_->totalStarted(), 0u);
    // Two loads of the same missing name and two refused plays give one warning between them.
    EXPECT_EQ(log_.warnings.size(), 1u);
}

TEST_F(AudioSourceTest, LoadingTheSameNameTwiceSharesOneClip) {
    EXPECT_EQ(audio_->loadClip("sfx/tick"), audio_->loadClip("sfx/tick"));
    // Rules out that the two pointers above were equal only because both were null.
    EXPECT_NE(audio_->loadClip("sfx/tick"), nullptr);
}

TEST_F(AudioSourceTest, SeveralSourcesPlayAtOnceAndStopIndependently) {
    AudioSource* a = source("sfx/tick", 0.2f);
    AudioSource* b = source("sfx/tick", 0.4f);
    AudioSource* c = source("music/loop", 0.6f, true);
    a->play();
    b->play();
    c->play();
    // The device lists voices in the order they were started, so the indices below stand for a, b
    // and c. Two sources with the same clip have separate voices.
    auto playing = device_->playing();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_FLOAT_EQ(playing[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(playing[1].volume, 0.4f);
    EXPECT_EQ(playing[2].clip, "music/loop");

    b->stop();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(device_->playing().size(), 2u);
}

TEST_F(AudioSourceTest, PlayingAgainCutsOffTheSourcesOwnSound) {
    AudioSource* tick = source("sfx/tick");
    tick->play();
    frames(3);
    tick->play();
    EXPECT_EQ(device_->totalStarted(), 2u);
    ASSERT_EQ(device_->playing().size(), 1u);
    // 8 frames after the first start, 0.133 s, the old sound would be over. Only 5 of them, 0.083
    // s, belong to the restart.
    frames(5);
    EXPECT_TRUE(tick->isPlaying()) << "the restart runs its full length";
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSoundButTheSameClipKeepsIt) {
    AudioSource* s = source("sfx/tick");
    s->play();
    // loadClip returns the clip the source already has, so nothing changes and the sound goes on.
    s->setClip(audio_->loadClip("sfx/tick"));
    EXPECT_TRUE(s->isPlaying());
    s->setClip(audio_->loadClip("music/loop"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip()->name(), "music/loop");
}

TEST_F(AudioSourceTest, LoopFlagCountsFromTheNextStart) {
    AudioSource* s = source("sfx/tick");
    s->play();
    // The running voice keeps the loop flag it was started with and ends after 0.1 s. Only the
    // second play uses the new flag.
    s->setLoop(true);
    frames(10);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    frames(10);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, InactiveOrDestroyedObjectsFallSilent) {
    AudioSource* s = source("music/loop", 1, true);
    s->play();
    s->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->play()) << "an inactive source does not start";
    // Activating the object again is followed by an explicit play, which must work as before.
    s->gameObject().setActive(true);
    EXPECT_TRUE(s->play());

    world_.destroy(&s->gameObject());
    world_.endFrame();
    // The source may no longer exist after endFrame, so the device is asked instead.
    EXPECT_TRUE(device_->playing().empty());
}

TEST_F(AudioSourceTest, CloneCopiesTheSettingsButStartsSilent) {
    AudioSource* s = source("music/loop", 0.7f, true);
    s->play();
    GameObject* copy = world_.clone(s->gameObject());
    auto* twin = copy->getComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->clip(), s->clip());
    EXPECT_FLOAT_EQ(twin->volume(), 0.7f);
    EXPECT_TRUE(twin->loop());
    EXPECT_FALSE(twin->isPlaying());
    EXPECT_TRUE(twin->play());
    // Two voices show that the copy plays beside the original and did not take over its voice.
    EXPECT_EQ(device_->playing().size(), 2u);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilResumed) {
    AudioSource* tick = source("sfx/tick");
    tick->play();
    audio_->setPaused(true);
    // One second of updates, ten times the clip's length, must use up none of it.
    frames(60);
    EXPECT_TRUE(tick->isPlaying());
    audio_->setPaused(false);
    frames(7);
    EXPECT_FALSE(tick->isPlaying());
}

TEST_F(AudioSourceTest, SourcesOutliveTheirAudioSystemSafely) {
    AudioSource* s = source("music/loop", 1, true);
    s->play();
    // This destroys the device too, so from here on only the source and the world may be asked.
    audio_.reset();
    EXPECT_EQ(world_.service<AudioSystem>(), nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->play());
    // Nothing is checked after these two calls: the test is that they return although the system
    // is gone.
    s->setVolume(0.5f);
    s->stop();
}

TEST(AudioSourceAlone, WithoutAnAudioSystemASourceIsSilent) {
    World world;
    auto* s = world.create("s")->addComponent<AudioSource>(
        std::make_shared<const AudioClip>("c", std::vector<std::int16_t>(200, 1)));
    EXPECT_FALSE(s->play());
    EXPECT_FALSE(s->isPlaying());
}

// The source must look for the system when it plays. A lookup made only when the component is
// added would find nothing here.
TEST(AudioSourceAlone, ASourceAddedBeforeTheSystemFindsItWhenPlayed) {
    World world;
    Resources resources;
    auto* s = world.create("s")->addComponent<AudioSource>(
        std::make_shared<const AudioClip>("c", std::vector<std::int16_t>(200, 1)));
    auto device = std::make_unique<NullAudioDevice>();
    NullAudioDevice* null = device.get();
    // Declared after the world, so it is destroyed first.
    AudioSystem audio(world, resources, std::move(device));
    EXPECT_TRUE(s->play());
    EXPECT_EQ(null->started().size(), 1u);
}

} // namespace

/*
 * Checks the audio device that makes no sound but keeps voices, a history of starts and a clock
 * that moves only through advance. start returns a voice handle, or 0 when nothing was started,
 * and the other calls take that handle. No fixture is needed, as each test has its own device.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_device.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

// A silent clip of the given length. The sample count is multiplied by the channels because
// samples are interleaved.
std::shared_ptr<const AudioClip> clipOfFrames(std::size_t frames) {
    return std::make_shared<const AudioClip>(
        "c", std::vector<std::int16_t>(frames * AudioClip::CHANNELS));
}

TEST(NullAudioDevice, RefusesMoreVoicesThanTheMixerHas) {
    NullAudioDevice device;
    auto clip = clipOfFrames(100);
    for (int i = 0; i < AudioDevice::MAX_VOICES; ++i) {
        // Looping voices do not end by themselves, so the device stays full until one is stopped.
        EXPECT_NE(device.start(clip, 0, 1, true), 0u) << i;
    }
    EXPECT_EQ(device.start(clip, 0, 1, true), 0u);
    device.stop(device.playing().front().voice);
    EXPECT_NE(device.start(clip, 0, 1, true), 0u) << "a stopped voice frees its place";
}

TEST(NullAudioDevice, FinishedVoicesFreeTheirPlace) {
    NullAudioDevice device;
    auto clip = clipOfFrames(441); // 10 ms
    for (int i = 0; i < AudioDevice::MAX_VOICES; ++i) {
        device.start(clip, 0, 1, false);
    }
    device.advance(0.02);
    EXPECT_TRUE(device.playing().empty());
    EXPECT_NE(device.start(clip, 0, 1, false), 0u);
}

TEST(NullAudioDevice, NothingStartsPastTheEndOrWithoutAClip) {
    NullAudioDevice device;
    // With 10 frames the last valid start is 9. An empty clip is refused even when looping, and
    // refused starts are not counted.
    EXPECT_EQ(device.start(clipOfFrames(10), 10, 1, false), 0u);
    EXPECT_EQ(device.start(clipOfFrames(0), 0, 1, true), 0u);
    EXPECT_EQ(device.start(nullptr, 0, 1, false), 0u);
    EXPECT_EQ(device.totalStarted(), 0u);
}

TEST(NullAudioDevice, StaleVoiceHandlesReadAsStopped) {
    NullAudioDevice device;
    auto clip = clipOfFrames(100);
    auto first = device.start(clip, 0, 1, true);
    device.stop(first);
    auto second = device.start(clip, 0, 1, true);
    EXPECT_NE(first, second);
    EXPECT_FALSE(device.isPlaying(first));
    EXPECT_TRUE(device.isPlaying(second));
    // A stale handle must not reach the voice that now has its place, so the volume stays at 1.
    device.setVolume(first, 0.1f);
    EXPECT_FLOAT_EQ(device.playing()[0].volume, 1.0f);
}

TEST(NullAudioDevice, HistoryKeepsTheLatestStartsAndCountsAll) {
    NullAudioDevice device;
    auto clip = clipOfFrames(10);
    for (std::size_t i = 0; i < NullAudioDevice::HISTORY + 5; ++i) {
        // The volume serves as a serial number: the last start has HISTORY + 4, which shows that
        // the oldest entries are dropped.
        device.stop(device.start(clip, 0, static_cast<float>(i), false));
    }
    EXPECT_EQ(device.started().size(), NullAudioDevice::HISTORY);
    EXPECT_EQ(device.totalStarted(), NullAudioDevice::HISTORY + 5);
    EXPECT_FLOAT_EQ(device.started().back().volume,
                    static_cast<float>(NullAudioDevice::HISTORY + 4));
}

TEST(NullAudioDevice, ClockIgnoresBadStepsAndStandsStillWhilePaused) {
    NullAudioDevice device;
    device.advance(0.5);
    device.advance(-1);
    // NaN would spoil the clock for good if it were added.
    device.advance(std::numeric_limits<double>::quiet_NaN());
    device.setPaused(true);
    device.advance(2);
    EXPECT_DOUBLE_EQ(device.clock(), 0.5);
}

} // namespace

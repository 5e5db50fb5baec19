/*
 * Runs the SDL mixer device against SDL's dummy driver, with the same start, stop, volume and
 * pause calls as the silent device. Each fixture test opens its own mixer and closes it at the
 * end, which matters because only one can be open at a time. The last test opens without the
 * fixture, to see a driver that does not exist being refused.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_mixer_device.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// Sound through SDL's dummy driver: real mixer calls, no sound card.
class SdlMixerDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver variable must be set before this call. Skipping in SetUp also skips the test
        // body, so the tests may use device_ without a null check.
        device_ = SdlMixerDevice::open();
        if (!device_) {
            GTEST_SKIP() << "SDL's dummy audio driver is not available";
        }
    }

    static std::shared_ptr<const AudioClip> clip(double seconds) {
        auto frames = static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE);
        std::vector<std::int16_t> samples(frames * AudioClip::CHANNELS);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The subtraction is unsigned and wraps for remainders below 1000; the cast to 16 bits
            // brings the value back into -1000 to 999. Sample 0 becomes -1000 and sample 1 becomes
            // -903.
            samples[i] = static_cast<std::int16_t>((i * 97) % 2000 - 1000);
        }
        return std::make_shared<const AudioClip>("sfx/test", std::move(samples));
    }

    skyhop_test::LogCapture log_;
    // Declared after the log capture, so the mixer closes while the capture still lives.
    std::unique_ptr<SdlMixerDevice> device_;
};

TEST_F(SdlMixerDeviceTest, PlaysLoopsAndStopsClips) {
    auto c = clip(0.5);
    AudioDevice::Voice looped = device_->start(c, 0, 0.7f, true);
    AudioDevice::Voice fromMiddle = device_->start(c, c->frames() / 2, 1, true);
    AudioDevice::Voice once = device_->start(c, 100, 0.5f, false);
    ASSERT_NE(looped, 0u);
    ASSERT_NE(fromMiddle, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(device_->isPlaying(looped));
    EXPECT_TRUE(device_->isPlaying(fromMiddle));
    device_->setVolume(looped, 0.2f);
    device_->setPaused(true);
    device_->advance(1.0 / 60);
    EXPECT_TRUE(device_->isPlaying(looped)) << "a paused voice is still there";
    device_->setPaused(false);

    device_->stop(looped);
    device_->stop(once);
    EXPECT_FALSE(device_->isPlaying(looped));
    EXPECT_FALSE(device_->isPlaying(once));
    EXPECT_TRUE(device_->isPlaying(fromMiddle));
    EXPECT_EQ(device_->start(c, c->frames(), 1, false), 0u) << "nothing left to play";
}

TEST_F(SdlMixerDeviceTest, HasRoomForAllVoicesAndNoMore) {
    auto c = clip(0.05);
    std::vector<AudioDevice::Voice> voices;
    for (int i = 0; i < AudioDevice::MAX_VOICES; ++i) {
        // The clip is only 0.05 s long. Looping keeps every channel taken while the test runs.
        voices.push_back(device_->start(c, 0, 1, true));
        EXPECT_NE(voices.back(), 0u) << i;
    }
    EXPECT_EQ(device_->start(c, 0, 1, true), 0u);
    device_->stop(voices[5]);
    AudioDevice::Voice again = device_->start(c, 0, 1, true);
    EXPECT_NE(again, 0u);
    EXPECT_FALSE(device_->isPlaying(voices[5])) << "the channel's new voice is not the old one";
    EXPECT_TRUE(device_->isPlaying(again));
}

TEST_F(SdlMixerDeviceTest, OnlyOneMixerOpensAtATime) {
    EXPECT_EQ(SdlMixerDevice::open(), nullptr);
    EXPECT_EQ(log_.warnings.size(), 1u);
    // Must come before the next open. The assignment alone would open the new mixer while the old
    // one still exists, and that is refused.
    device_.reset();
    device_ = SdlMixerDevice::open();
    EXPECT_NE(device_, nullptr) << "closing lets it open again";
}

TEST(SdlMixerDeviceOpen, MissingSoundOutputFailsWithOneWarning) {
    // There is no fixture here, so no mixer is open and the refusal comes from the driver name.
    skyhop_test::LogCapture log;
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_EQ(SdlMixerDevice::open(), nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver is set back before this assertion, so a failure here cannot leave the wrong one
    // for later tests.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("audio:"), std::string::npos) << log.warnings[0];
}

} // namespace

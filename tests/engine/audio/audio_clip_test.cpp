/*
 * Turns WAV and Ogg Vorbis bytes into 16-bit stereo clips, first from memory through
 * AudioClip::decode, then by name from files through Resources and AudioClip::load. The input
 * comes from makeWav, makeVorbis and sine, so the expected lengths and loudness follow from the
 * arguments given to them. decode explains a failure in its error string, while load explains it
 * in the log, which the file fixture captures. The tests on shortened WAVs sit between these:
 * wavShortfall words the loss, and load still gives a clip.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_decoder.h"
#include "engine/core/resources.h"

#include "log_capture.h"
#include "sound_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <unistd.h>

using namespace engine;
using namespace skyhop_test;
namespace fs = std::filesystem;

namespace {

// Root mean square over both channels' interleaved samples, with 32768 scaled to 1. A sine of
// amplitude 0.5 gives 0.5 / sqrt(2), about 0.354. An empty clip gives 0 instead of dividing by
// zero.
double rms(const AudioClip& clip) {
    double sum = 0;
    std::size_t count = clip.frames() * AudioClip::CHANNELS;
    for (std::size_t i = 0; i < count; ++i) {
        double v = clip.samples()[i] / 32768.0;
        sum += v * v;
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// The check here does not end the test, because the fatal ASSERT macros need a void function. A
// null clip is therefore returned, and callers must assert on it before they use it.
std::shared_ptr<const AudioClip> decodeOrFail(const std::string& bytes) {
    std::string error;
    auto clip = AudioClip::decode("test", bytes, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

} // namespace

TEST(AudioClipDecode, StereoWavAtTheMixRateIsKeptSampleForSample) {
    std::vector<float> samples = {0.5f, -0.5f, 0.25f, -1.0f, 0.0f, 1.0f};
    auto clip = decodeOrFail(makeWav(44100, 2, 16, samples));
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frames(), 3u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The same scaling and rounding as in makeWav, so the comparison can be exact: 0.5 becomes
        // 16383.5 and rounds to 16384, and -1.0 becomes -32767, not -32768.
        EXPECT_EQ(clip->samples()[i], static_cast<std::int16_t>(std::lround(samples[i] * 32767)))
            << "sample " << i;
    }
    EXPECT_EQ(clip->byteSize(), 3 * AudioClip::FRAME_BYTES);
}

TEST(AudioClipDecode, MonoEightBitWavIsConvertedToStereoAtTheMixRate) {
    auto clip = decodeOrFail(makeWav(22050, 1, 8, sine(22050, 1, 0.1)));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->duration(), 0.1, 0.002);
    // One flag for the whole clip gives a single failure message instead of one for each frame.
    bool channelsAgree = true;
    for (std::size_t f = 0; f < clip->frames(); ++f) {
        channelsAgree &= clip->samples()[2 * f] == clip->samples()[2 * f + 1];
    }
    EXPECT_TRUE(channelsAgree) << "mono plays the same on both sides";
    EXPECT_NEAR(rms(*clip), 0.5 / std::sqrt(2.0), 0.03) << "the sine survives conversion";
}

TEST(AudioClipDecode, OggVorbisDecodesToItsLengthAndLoudness) {
    std::string ogg = makeVorbis(22050, sine(22050, 1, 0.25));
    // makeVorbis returns an empty string when the encoder refuses its settings. Stopping here
    // keeps that from looking like a decoder failure.
    ASSERT_FALSE(ogg.empty());
    auto clip = decodeOrFail(ogg);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->duration(), 0.25, 0.005);
    // The tolerance is wider than for WAV because Vorbis is lossy.
    EXPECT_NEAR(rms(*clip), 0.5 / std::sqrt(2.0), 0.05);
}

struct BadAudio {
    const char* what;
    std::string bytes;
    // Text that must occur somewhere in the error, not the whole message.
    const char* fragment;
};

// GoogleTest finds this by argument lookup and prints the label in failures. Otherwise it would
// print the bytes, which run to more than 600,000 in the largest case.
void PrintTo(const BadAudio& bad, std::ostream* os) {
    *os << bad.what;
}

class AudioClipRejects : public ::testing::TestWithParam<BadAudio> {};

TEST_P(AudioClipRejects, UndecodableBytesGiveNoClipAndAReason) {
    std::string error;
    EXPECT_FALSE(AudioClip::decode("x", GetParam().bytes, error));
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// The RIFF literal needs its explicit length of 12, since its zero bytes would end a C string
// early. Cutting at 24 leaves 4 of the format chunk's 16 bytes. 601 * 1000 samples at 1000 Hz last
// 601 s, just over the limit, and the low rate keeps that file small. Cases are named by index
// because their labels contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipRejects,
    ::testing::Values(BadAudio{"empty", "", "neither WAV nor Ogg Vorbis"},
                      BadAudio{"text", "hello, this is not sound", "neither WAV nor Ogg Vorbis"},
                      BadAudio{"riff header only", std::string("RIFF\0\0\0\0WAVE", 12), "bad WAV"},
                      BadAudio{"wav cut inside the format chunk",
                               makeWav(44100, 2, 16, {0.1f}).substr(0, 24), "bad WAV"},
                      BadAudio{"ogg magic with junk",
                               std::string("OggS") + std::string(200, '\x7f'), "bad Ogg Vorbis"},
                      BadAudio{"ogg cut after its headers",
                               makeVorbis(22050, sine(22050, 1, 0.2)).substr(0, 60), "Ogg Vorbis"},
                      BadAudio{"wav longer than allowed",
                               makeWav(1000, 1, 8, std::vector<float>(601 * 1000, 0.0f)),
                               "too long: over 600 seconds"},
                      BadAudio{"wav at an absurd rate",
                               makeWav(500, 1, 8, std::vector<float>(10, 0.0f)),
                               "unsupported sample rate 500"}),
    [](const ::testing::TestParamInfo<BadAudio>& info) { return std::to_string(info.index); });

class AudioClipLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directories.
        root_ = fs::temp_directory_path() /
                ("skyhop_clip_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "sfx");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string path(const std::string& name) { return (root_ / name).string(); }

    fs::path root_;
    LogCapture log_;
};

TEST_F(AudioClipLoad, PrefersWavAndFallsBackToOgg) {
    // The two files differ in length, so the duration tells which one was decoded: 0.1 s for WAV,
    // 0.3 s for Ogg.
    writeFile(path("sfx/both.wav"), makeWav(44100, 2, 16, sine(44100, 2, 0.1)));
    writeFile(path("sfx/both.ogg"), makeVorbis(22050, sine(22050, 1, 0.3)));
    writeFile(path("sfx/ogg_only.ogg"), makeVorbis(22050, sine(22050, 1, 0.3)));
    Resources resources(root_.string());

    auto both = AudioClip::load(resources, "sfx/both");
    ASSERT_TRUE(both);
    EXPECT_NEAR(both->duration(), 0.1, 0.001);
    EXPECT_EQ(both->name(), "sfx/both");

    auto oggOnly = AudioClip::load(resources, "sfx/ogg_only");
    ASSERT_TRUE(oggOnly);
    EXPECT_NEAR(oggOnly->duration(), 0.3, 0.005);
    // Falling back to Ogg is normal, so the absent WAV must not be logged.
    EXPECT_TRUE(log_.warnings.empty());
}

TEST_F(AudioClipLoad, MissingOrUndecodableGivesNothingAndOneWarning) {
    writeFile(path("sfx/broken.wav"), "RIFF and then nonsense");
    Resources resources(root_.string());

    EXPECT_FALSE(AudioClip::load(resources, "sfx/absent"));
    EXPECT_EQ(log_.warnings.size(), 1u);

    // Cleared before each further load, so that every count belongs to one load alone.
    log_.warnings.clear();
    EXPECT_FALSE(AudioClip::load(resources, "sfx/broken"));
    ASSERT_EQ(log_.warnings.size(), 1u);
    EXPECT_NE(log_.warnings[0].find("cannot decode audio"), std::string::npos) << log_.warnings[0];

    log_.warnings.clear();
    // A name that climbs out of the resource root also gives no clip and one warning.
    EXPECT_FALSE(AudioClip::load(resources, "../sfx/broken"));
    EXPECT_EQ(log_.warnings.size(), 1u);
}

TEST(AudioClipShortfall, AWavWhoseSoundEndsEarlyIsToldApartFromAWholeOne) {
    const std::string whole = makeWav(44100, 2, 16, sine(44100, 2, 0.01));
    // 441 frames of 4 bytes after the 44-byte header; a list chunk of odd length before them.
    std::string listed =
        whole.substr(0, 36) + std::string("LIST\x03\0\0\0abc\0", 12) + whole.substr(36);
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected; // empty: whole
    };
    const Case cases[] = {
        {"whole", whole, ""},
        {"cut in the sound", whole.substr(0, 44 + 1000), "holds 1000 of its 1764 bytes"},
        {"cut after the sound's header", whole.substr(0, 44), "holds 0 of its 1764 bytes"},
        {"odd chunk before the sound", listed, ""},
        {"odd chunk, then cut", listed.substr(0, listed.size() - 4), "holds 1760 of its 1764"},
        {"cut in the format chunk", whole.substr(0, 30), ""},
        {"not a WAV", "OggS and more", ""},
    };
    for (const Case& c : cases) {
        // An empty answer means only that no shortfall was found in a data chunk. Bytes that are
        // no WAV, or that end before that chunk, give it too, so it does not prove that the file
        // decodes.
        std::string told = wavShortfall(c.bytes);
        if (*c.expected) {
            EXPECT_NE(told.find(c.expected), std::string::npos) << c.what << ": " << told;
        } else {
            EXPECT_EQ(told, "") << c.what;
        }
    }
}

TEST_F(AudioClipLoad, AWavCutShortPlaysThePartThatIsThereWithOneWarning) {
    const std::string whole = makeWav(44100, 2, 16, sine(44100, 2, 0.1));
    // The file has 44 + 4410 * 4 = 17684 bytes. Half of it leaves 8798 bytes of sound, or 2199
    // whole frames, which is just under 0.05 s.
    writeFile(path("sfx/cut.wav"), whole.substr(0, whole.size() / 2));
    Resources resources(root_.string());

    auto clip = AudioClip::load(resources, "sfx/cut");
    ASSERT_TRUE(clip) << "the first half is still a sound";
    EXPECT_NEAR(clip->duration(), 0.05, 0.002);
    ASSERT_EQ(log_.warnings.size(), 1u);
    EXPECT_NE(log_.warnings[0].find("sfx/cut.wav\" is cut short"), std::string::npos)
        << log_.warnings[0];
}

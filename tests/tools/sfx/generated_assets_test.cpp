// Checks every sound file the game loads, as the build left it in the assets folder.

#include "wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

enum class Use { EFFECT, MUSIC };

struct Expected {
    const char* name;
    Use use;
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

// The names the sound manager loads: the effects from "sfx/", the tracks from "music/".
const Expected SOUNDS[] = {
    {"reset_data", Use::EFFECT},
    {"intro_throw_pogo", Use::EFFECT},
    {"character_unlock", Use::EFFECT},
    {"level_unlock", Use::EFFECT},
    {"new_character", Use::EFFECT},
    {"click", Use::EFFECT},
    {"skyhop_jingle_fail", Use::EFFECT},
    {"skyhop_jingle_win", Use::EFFECT},
    {"bounce", Use::EFFECT},
    {"pogo_hit", Use::EFFECT},
    {"pogo_hit_soft", Use::EFFECT},
    {"tarnwick_sound", Use::EFFECT},
    {"score_inc", Use::EFFECT},
    {"crumble", Use::EFFECT},
    {"chain", Use::EFFECT},
    {"crash", Use::EFFECT},
    {"rope_break", Use::EFFECT},
    {"pickup_life", Use::EFFECT},
    {"coin", Use::EFFECT},
    {"transition", Use::EFFECT},
    {"death", Use::EFFECT},
    {"zap", Use::EFFECT},
    {"steam", Use::EFFECT},
    {"spring", Use::EFFECT},
    {"flying_explode", Use::EFFECT},
    {"walker_stomp", Use::EFFECT},
    {"stomp_friend", Use::EFFECT},
    {"danger", Use::EFFECT},
    {"skyhop_title", Use::MUSIC},
    {"skyhop_endless", Use::MUSIC},
    {"skyhop_normal", Use::MUSIC},
};

constexpr int FULL_SCALE = 32767;
// -1 dBFS: headroom for the mixer and for resampling on devices that are not at 44.1 kHz.
constexpr int PEAK_LIMIT = 29204;
// -20 dBFS: anything quieter is a broken render, not a quiet sound.
constexpr int AUDIBLE = 3277;
// 1 % of full scale counts as silence at the ends of an effect.
constexpr int SILENT = 328;
// Largest step allowed where a track wraps from its last sample to its first, per channel.
constexpr int SEAM = 1000;

class GeneratedSound : public ::testing::TestWithParam<Expected> {
  protected:
    void SetUp() override {
        const Expected& e = GetParam();
        path_ = std::string(SKYHOP_ASSETS_DIR) + (e.use == Use::EFFECT ? "/sfx/" : "/music/") +
                e.name + ".wav";
        auto bytes = WavFile::readBytes(path_);
        ASSERT_TRUE(bytes.has_value()) << path_ << " is missing";
        std::string error;
        auto wav = WavFile::parse(*bytes, error);
        ASSERT_TRUE(wav.has_value()) << path_ << ": " << error;
        wav_ = std::move(*wav);
        ASSERT_FALSE(wav_.samples.empty()) << path_ << " holds no samples";
    }

    int peak() const {
        int p = 0;
        for (std::int16_t s : wav_.samples) {
            p = std::max(p, std::abs(int(s)));
        }
        return p;
    }

    std::string path_;
    WavFile wav_;
};

TEST_P(GeneratedSound, IsPlain16BitPcmAt44100HzMonoForEffectsStereoForMusic) {
    EXPECT_EQ(wav_.format, 1) << path_;
    EXPECT_EQ(wav_.sampleRate, 44100u) << path_;
    EXPECT_EQ(wav_.bitsPerSample, 16) << path_;
    EXPECT_EQ(wav_.channels, GetParam().use == Use::EFFECT ? 1 : 2) << path_;
    EXPECT_EQ(wav_.samples.size() % wav_.channels, 0u) << path_;
}

TEST_P(GeneratedSound, PeaksBelowMinusOneDbfsYetIsClearlyAudible) {
    int p = peak();
    EXPECT_LT(p, PEAK_LIMIT) << path_;
    EXPECT_LT(p, FULL_SCALE) << path_;
    EXPECT_GT(p, AUDIBLE) << path_;
}

TEST_P(GeneratedSound, EffectsAreShortAndTracksLoopForAtLeastFortySeconds) {
    if (GetParam().use == Use::EFFECT) {
        EXPECT_GT(wav_.seconds(), 0.03) << path_;
        EXPECT_LE(wav_.seconds(), 2.5) << path_;
    } else {
        EXPECT_GE(wav_.seconds(), 40.0) << path_;
    }
}

TEST_P(GeneratedSound, EffectsStartAndEndInSilenceAndTracksMeetThemselvesAtTheLoop) {
    std::size_t last = wav_.frames() - 1;
    for (int c = 0; c < wav_.channels; ++c) {
        int first = wav_.at(0, c);
        int end = wav_.at(last, c);
        if (GetParam().use == Use::EFFECT) {
            EXPECT_LE(std::abs(first), SILENT) << path_;
            EXPECT_LE(std::abs(end), SILENT) << path_;
        } else {
            EXPECT_LE(std::abs(end - first), SEAM) << path_ << " channel " << c;
        }
    }
}

std::string soundName(const ::testing::TestParamInfo<Expected>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllGameSounds, GeneratedSound, ::testing::ValuesIn(SOUNDS), soundName);

} // namespace

/*
 * Checks the bytes that encodeWav produces and the error path of writeFile. The header is compared
 * byte by byte, while the sample values are read back through WavFile::parse, so they also depend
 * on the header being well formed.
 */
#include "sfx/wav_writer.h"
#include "wav_file.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodeWav, WritesACanonicalPcmHeader) {
    sfx::SampleBuffer b(2, 3);
    std::vector<std::uint8_t> bytes = sfx::encodeWav(b);
    ASSERT_EQ(bytes.size(), 44u + 3 * 2 * 2);
    // Two channels of three 16-bit frames make 12 data bytes, and 44 + 12 - 8 gives the RIFF size
    // of 48. The byte rate 0x2B110 is 44100 * 4 = 176400.
    const std::uint8_t header[] = {'R', 'I', 'F',  'F',  48,  0,   0,    0,    'W',  'A', 'V',
                                   'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,    1,   0,
                                   2,   0,   0x44, 0xAC, 0,   0,   0x10, 0xB1, 0x02, 0,   4,
                                   0,   16,  0,    'd',  'a', 't', 'a',  12,   0,    0,   0};
    for (std::size_t i = 0; i < sizeof header; ++i) {
        EXPECT_EQ(bytes[i], header[i]) << "byte " << i;
    }
}

TEST(EncodeWav, RoundsSamplesAndClampsOutOfRangeOnesInsteadOfWrapping) {
    struct Case {
        float in;
        std::int16_t out;
    };
    // Full scale is 32767 on both sides: 0.5 gives 16383.5 and rounds away from zero to 16384, and
    // -4 stops at -32767, not -32768.
    const Case cases[] = {{0.0f, 0},       {0.5f, 16384},   {-0.5f, -16384},
                          {1.0f, 32767},   {-1.0f, -32767}, {1.7f, 32767},
                          {-4.0f, -32767}, {1e-5f, 0},      {0.25f, 8192}};
    sfx::SampleBuffer b(1, std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        b.add(i, 0, cases[i].in);
    }
    std::string error;
    auto wav = WavFile::parse(sfx::encodeWav(b), error);
    ASSERT_TRUE(wav.has_value()) << error;
    ASSERT_EQ(wav->samples.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(wav->samples[i], cases[i].out) << "input " << cases[i].in;
    }
}

TEST(WriteFile, FailsWithAMessageWhenThePathCannotBeWritten) {
    std::string error;
    EXPECT_FALSE(sfx::writeFile("/proc/skyhop_cannot_write_here/x.wav", {1, 2, 3}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace

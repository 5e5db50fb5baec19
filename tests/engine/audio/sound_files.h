#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skyhop_test {

// A PCM WAV file: `bits` 8 or 16, samples interleaved by channel, each in -1..1.
std::string makeWav(int rate, int channels, int bits, const std::vector<float>& samples);

// An Ogg Vorbis file of one channel.
std::string makeVorbis(int rate, const std::vector<float>& mono);

// `seconds` of a sine at `hz`, `channels` interleaved copies, amplitude 0.5.
std::vector<float> sine(int rate, int channels, double seconds, double hz = 440);

void writeFile(const std::string& path, const std::string& bytes);

} // namespace skyhop_test

#pragma once

#include "sfx/sample_buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// The bytes of a plain PCM WAV file (RIFF, 16-bit, SAMPLE_RATE) holding `buffer`. Samples are
// rounded to the nearest step; anything beyond -1..1 is clamped rather than wrapped.
std::vector<std::uint8_t> encodeWav(const SampleBuffer& buffer);

// Writes `bytes` to `path`, creating its folder. Returns false and fills `error` on failure.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace sfx

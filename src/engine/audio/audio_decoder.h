#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes WAV (any encoding SDL reads) or Ogg Vorbis file contents into AudioClip's format,
// converting rate and channels. False with `error` set when the bytes are neither, are damaged,
// or would decode to more than AudioClip::MAX_SECONDS.
bool decodeAudio(std::string_view bytes, std::vector<std::int16_t>& samples, std::string& error);

} // namespace engine

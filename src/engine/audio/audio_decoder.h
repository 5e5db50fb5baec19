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

// How a WAV file whose sound data ends before its header says falls short ("holds N of its M
// bytes of sound"), or empty when it is whole or not a WAV. Such a file still decodes, to the
// part that is there.
std::string wavShortfall(std::string_view bytes);

} // namespace engine

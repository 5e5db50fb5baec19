#pragma once

#include <optional>
#include <string>

namespace engine {

struct PngSize {
    int width = 0;
    int height = 0;
};

// The pixel size from a PNG file's header, without decoding the picture; nothing when the file
// cannot be read or is not a PNG.
std::optional<PngSize> readPngSize(const std::string& path);

} // namespace engine

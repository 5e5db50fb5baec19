#pragma once

#include "image.h"

#include <string>

namespace art {

// PNG files through libpng. Writing stores nothing but the pixels (no time stamp, no text), so the
// same picture always gives the same bytes. Failures throw std::runtime_error naming the file.
class PngFile {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    static void write(const std::string& path, const Image& image);
    static Image read(const std::string& path);
    static Size readSize(const std::string& path);
};

} // namespace art

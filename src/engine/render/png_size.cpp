/*
 * Reads a picture's size from the first 24 bytes of its file. The signature and the first chunk's
 * type are checked before the two sides are decoded, so other formats give nothing.
 */
#include "engine/render/png_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Signature, then the IHDR chunk's length and type, then width and height big-endian.
constexpr std::size_t HEADER_BYTES = 24;
constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// libpng's own default limit on either side.
constexpr std::uint32_t MAX_SIDE = 1000000;

std::uint32_t bigEndian(const unsigned char* p) {
    // Widened before shifting, so the top byte cannot run into a sign bit. Bytes 0, 0, 2, 128 give
    // 640.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

} // namespace

std::optional<PngSize> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, HEADER_BYTES> header{};
    // A missing file and one shorter than the header both fail here.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;
    }
    if (std::memcmp(header.data(), SIGNATURE, sizeof SIGNATURE) != 0 ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t w = bigEndian(header.data() + 16);
    std::uint32_t h = bigEndian(header.data() + 20);
    // The upper limit also keeps both casts to int in range.
    if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) {
        return std::nullopt;
    }
    return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

} // namespace engine

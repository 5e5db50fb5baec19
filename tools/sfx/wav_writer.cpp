/*
 * Turns a sample buffer into the bytes of a WAV file in memory and, as a separate step, writes
 * bytes to disk. The small put helpers append little-endian fields in the order the format lays
 * down, so the order of the calls in encodeWav is the file layout.
 */
#include "sfx/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sfx {
namespace {

constexpr std::uint16_t PCM_FORMAT = 1;
constexpr std::uint16_t BITS = 16;
// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
constexpr std::uint32_t HEADER_BYTES = 44;

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}

// The array type admits only four-letter literals; the terminating zero is left out.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<std::uint8_t> encodeWav(const SampleBuffer& buffer) {
    auto channels = static_cast<std::uint16_t>(buffer.channels());
    std::uint16_t blockAlign = channels * (BITS / 8);
    auto dataBytes = static_cast<std::uint32_t>(buffer.samples().size() * (BITS / 8));

    std::vector<std::uint8_t> out;
    out.reserve(HEADER_BYTES + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, hence the 8.
    put32(out, HEADER_BYTES - 8 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, PCM_FORMAT);
    put16(out, channels);
    put32(out, SAMPLE_RATE);
    // Bytes per second: for stereo, 44100 * 4 = 176400.
    put32(out, static_cast<std::uint32_t>(SAMPLE_RATE) * blockAlign);
    put16(out, blockAlign);
    put16(out, BITS);
    putTag(out, "data");
    put32(out, dataBytes);
    std::size_t at = out.size();
    out.resize(at + dataBytes);
    for (float v : buffer.samples()) {
        // Full scale maps to 32767 either way, so -1 becomes -32767, and 0.5 becomes 16384.
        double clamped = std::clamp(static_cast<double>(v), -1.0, 1.0);
        auto sample =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0)));
        out[at++] = static_cast<std::uint8_t>(sample & 0xFF);
        out[at++] = static_cast<std::uint8_t>(sample >> 8);
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::filesystem::path target(path);
    std::error_code ec;
    // A bare file name has no parent, so there is no folder to create.
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot create " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test below covers a failed open, write or
    // flush.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace sfx

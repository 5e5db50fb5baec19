/*
 * Loads a WAV file into memory and decodes it into 16-bit samples. Loading and decoding are
 * separate steps, so a buffer straight from an encoder can be parsed without touching the disk.
 * Parsing checks the RIFF envelope first, then walks the chunks until it reaches the samples,
 * which need a format chunk ahead of them. Both steps report failure as an empty optional.
 */
#include "wav_file.h"

#include <algorithm>
#include <fstream>

namespace {

// Builds the value from the highest byte down, so the bytes 44 AC 00 00 (hex) give 0xAC44, or
// 44100. It does no bounds check: the caller must know that the bytes exist.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<long>(at));
}

} // namespace

std::optional<std::vector<std::uint8_t>> WavFile::readBytes(const std::string& path) {
    // Opening at the end makes tellg() give the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<WavFile> WavFile::parse(const std::vector<std::uint8_t>& b, std::string& error) {
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    // The stored size leaves out the first 8 bytes: a 56-byte file stores 48.
    if (le(b, 4, 4) + 8 != b.size()) {
        error = "RIFF size " + std::to_string(le(b, 4, 4)) + " does not match the file";
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = le(b, at + 4, 4);
        std::size_t body = at + 8;
        if (body + size > b.size()) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (tagAt(b, at, "fmt ") && size >= 16) {
            wav.format = static_cast<std::uint16_t>(le(b, body, 2));
            wav.channels = static_cast<std::uint16_t>(le(b, body + 2, 2));
            wav.sampleRate = le(b, body + 4, 4);
            wav.bitsPerSample = static_cast<std::uint16_t>(le(b, body + 14, 2));
            haveFormat = true;
        } else if (tagAt(b, at, "data")) {
            if (!haveFormat || wav.bitsPerSample != 16) {
                error = "data before a 16-bit format chunk";
                return std::nullopt;
            }
            for (std::size_t i = body; i + 1 < body + size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)));
            }
            return wav;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte.
        at = body + size + (size & 1u);
    }
    error = "no data chunk";
    return std::nullopt;
}

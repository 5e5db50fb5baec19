#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A WAV file as the tests see it, read independently of the writer under test.
struct WavFile {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels == 0 ? 0 : samples.size() / channels; }
    double seconds() const { return sampleRate == 0 ? 0.0 : double(frames()) / sampleRate; }
    std::int16_t at(std::size_t frame, int channel) const {
        return samples[frame * channels + static_cast<std::size_t>(channel)];
    }

    // Walks the RIFF chunks for "fmt " and "data"; nothing (and `error`) for anything malformed.
    static std::optional<WavFile> parse(const std::vector<std::uint8_t>& bytes, std::string& error);
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);
};

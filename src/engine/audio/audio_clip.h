#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

// A sound decoded into the one format every audio device plays: 16-bit signed native-endian
// samples, two interleaved channels, 44.1 kHz. Clips are shared and immutable, so a device can
// play straight out of the buffer while the game keeps the clip.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr std::size_t FRAME_BYTES = CHANNELS * sizeof(std::int16_t);
    // Bounds on what a stray asset may cost: file size and decoded length.
    static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;
    static constexpr double MAX_SECONDS = 600;

    // samples: interleaved, CHANNELS per frame (a trailing partial frame is dropped).
    AudioClip(std::string name, std::vector<std::int16_t> samples);

    // "sfx/coin" from "sfx/coin.wav", else "sfx/coin.ogg". Missing or undecodable: nullptr and
    // one warning. A WAV cut short: the part that is there, and one warning.
    static std::shared_ptr<const AudioClip> load(const Resources& resources, std::string_view name);
    // WAV or Ogg Vorbis file contents in any rate and channel count; nullptr with `error` set when
    // they cannot be decoded.
    static std::shared_ptr<const AudioClip> decode(std::string name, std::string_view bytes,
                                                   std::string& error);

    const std::string& name() const { return name_; }
    std::size_t frames() const { return samples_.size() / CHANNELS; }
    double duration() const { return static_cast<double>(frames()) / SAMPLE_RATE; }
    const std::int16_t* samples() const { return samples_.data(); }
    std::size_t byteSize() const { return samples_.size() * sizeof(std::int16_t); }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
};

} // namespace engine

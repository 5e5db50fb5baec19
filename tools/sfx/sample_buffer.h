#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

inline constexpr int SAMPLE_RATE = 44100;

// Interleaved floating-point audio, nominally within -1..1, that every generator renders into.
class SampleBuffer {
  public:
    SampleBuffer(int channels, std::size_t frames);

    int channels() const { return channels_; }
    std::size_t frames() const { return data_.size() / static_cast<std::size_t>(channels_); }
    double seconds() const { return static_cast<double>(frames()) / SAMPLE_RATE; }

    float at(std::size_t frame, int channel) const {
        return data_[frame * static_cast<std::size_t>(channels_) +
                     static_cast<std::size_t>(channel)];
    }
    // Adds to one sample; frames past the end are dropped so a generator may overshoot.
    void add(std::size_t frame, int channel, float value);
    // Adds gain * sound from `frame` on, treating the buffer as a loop: whatever runs past the
    // end wraps round to the start.
    void addWrapped(std::size_t frame, int channel, const std::vector<float>& sound, float gain);

    const std::vector<float>& samples() const { return data_; }

    float peak() const;
    float rms() const;
    // The RMS of the loudest window of `windowFrames`, a measure of how loud a short sound seems.
    float loudestWindowRms(std::size_t windowFrames) const;

    void scale(float gain);
    // Scales towards `targetRms` (measured by loudestWindowRms) but never lets the peak rise
    // above `peakCeiling`. Silence stays silence.
    void normalise(float targetRms, float peakCeiling, std::size_t windowFrames);
    // Raised-cosine fades at both ends, so the first and last samples are exactly zero.
    void fadeEdges(std::size_t fadeInFrames, std::size_t fadeOutFrames);

  private:
    int channels_;
    std::vector<float> data_;
};

} // namespace sfx

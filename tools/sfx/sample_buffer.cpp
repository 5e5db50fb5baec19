/*
 * Holds interleaved samples, one value per channel in each frame, and offers the steps that finish
 * a sound: mixing in, measuring, levelling and fading. Levelling measures the loudest stretch and
 * the peak, then applies a single gain to everything, so the balance between channels and moments
 * is kept.
 */
#include "sfx/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double PI = 3.14159265358979323846;

} // namespace

SampleBuffer::SampleBuffer(int channels, std::size_t frames)
    : channels_(std::max(1, channels)), data_(frames * static_cast<std::size_t>(channels_), 0.0f) {}

void SampleBuffer::add(std::size_t frame, int channel, float value) {
    if (frame >= frames() || channel < 0 || channel >= channels_) {
        return;
    }
    data_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)] += value;
}

// Mixes a sound into one channel as if the buffer were a loop: in 10 frames, a 4-sample sound at
// frame 8 lands on 8, 9, 0 and 1. A sound longer than the buffer goes round again and layers over
// itself.
void SampleBuffer::addWrapped(std::size_t frame, int channel, const std::vector<float>& sound,
                              float gain) {
    std::size_t n = frames();
    if (n == 0 || channel < 0 || channel >= channels_) {
        return;
    }
    auto channels = static_cast<std::size_t>(channels_);
    std::size_t at = frame % n;
    for (float v : sound) {
        data_[at * channels + static_cast<std::size_t>(channel)] += gain * v;
        if (++at == n) {
            at = 0;
        }
    }
}

float SampleBuffer::peak() const {
    float p = 0.0f;
    for (float v : data_) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

float SampleBuffer::rms() const {
    if (data_.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (float v : data_) {
        sum += static_cast<double>(v) * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

float SampleBuffer::loudestWindowRms(std::size_t windowFrames) const {
    std::size_t n = frames();
    // A sound shorter than the window is measured whole. An empty buffer gets a window of 1, which
    // never fits, so the result is 0.
    windowFrames = std::clamp<std::size_t>(windowFrames, 1, std::max<std::size_t>(n, 1));
    // Windows overlap by about three quarters, so a short burst is less likely to be split between
    // two of them.
    std::size_t hop = std::max<std::size_t>(1, windowFrames / 4);
    auto channels = static_cast<std::size_t>(channels_);
    double loudest = 0.0;
    for (std::size_t start = 0; start + windowFrames <= n; start += hop) {
        double sum = 0.0;
        for (std::size_t i = start * channels; i < (start + windowFrames) * channels; ++i) {
            sum += static_cast<double>(data_[i]) * data_[i];
        }
        // Compares mean squares, which rank the same as their roots, so one square root at the end
        // is enough.
        loudest = std::max(loudest, sum / static_cast<double>(windowFrames * channels));
    }
    return static_cast<float>(std::sqrt(loudest));
}

void SampleBuffer::scale(float gain) {
    for (float& v : data_) {
        v *= gain;
    }
}

void SampleBuffer::normalise(float targetRms, float peakCeiling, std::size_t windowFrames) {
    float loudness = loudestWindowRms(windowFrames);
    float p = peak();
    // Silence has no loudness to scale from, and the divisions below need both values above zero.
    if (loudness <= 0.0f || p <= 0.0f) {
        return;
    }
    // The smaller gain wins, so the peak ceiling outranks the loudness target. With loudness 0.1,
    // target 0.2, peak 0.6 and ceiling 0.9, the gains are 2 and 1.5; 1.5 is used and the sound
    // stays under its target.
    scale(std::min(targetRms / loudness, peakCeiling / p));
}

void SampleBuffer::fadeEdges(std::size_t fadeInFrames, std::size_t fadeOutFrames) {
    std::size_t n = frames();
    auto channels = static_cast<std::size_t>(channels_);
    // Half a cosine, rising from exactly 0 at i = 0 towards 1 with no corner at either end. A
    // length of zero never gets here, because the loops below then do not run.
    auto ramp = [](std::size_t i, std::size_t length) {
        return static_cast<float>(
            0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(length)));
    };
    for (std::size_t i = 0; i < std::min(fadeInFrames, n); ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            data_[i * channels + c] *= ramp(i, fadeInFrames);
        }
    }
    for (std::size_t i = 0; i < std::min(fadeOutFrames, n); ++i) {
        // Counts back from the last frame, so that frame gets the ramp's zero.
        std::size_t frame = n - 1 - i;
        for (std::size_t c = 0; c < channels; ++c) {
            data_[frame * channels + c] *= ramp(i, fadeOutFrames);
        }
    }
}

} // namespace sfx

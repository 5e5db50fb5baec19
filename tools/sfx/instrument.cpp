#include "sfx/instrument.h"

#include "sfx/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double TWO_PI = 6.28318530717958647692;
// The vibrato grows to full depth over this long once its delay has passed.
constexpr double VIBRATO_RISE = 0.15;
// Envelope and pitch move slowly next to the waveform, so they are worked out every this many
// samples and drawn straight in between; a sixteenth of the work, and no audible difference.
constexpr std::size_t CONTROL_FRAMES = 16;

} // namespace

std::vector<float> Instrument::render(double frequencyHz, double held) const {
    auto frames = static_cast<std::size_t>(std::llround(envelope.length(held) * SAMPLE_RATE));
    std::vector<float> out(frames);
    auto pitchAt = [&](double t) {
        double bend = 0.0;
        if (slideSemitones != 0.0 && t < slideTime) {
            bend += slideSemitones * (1.0 - t / slideTime);
        }
        if (vibratoSemitones > 0.0 && t > vibratoDelay) {
            double depth = vibratoSemitones * std::min(1.0, (t - vibratoDelay) / VIBRATO_RISE);
            bend += depth * std::sin(TWO_PI * vibratoHz * (t - vibratoDelay));
        }
        return bend == 0.0 ? frequencyHz : frequencyHz * std::exp2(bend / 12.0);
    };
    Oscillator osc(wave, duty);
    double level0 = envelope.level(0.0, held);
    double pitch0 = pitchAt(0.0);
    for (std::size_t block = 0; block < frames; block += CONTROL_FRAMES) {
        double t1 = static_cast<double>(block + CONTROL_FRAMES) / SAMPLE_RATE;
        double level1 = envelope.level(t1, held);
        double pitch1 = pitchAt(t1);
        std::size_t end = std::min(frames, block + CONTROL_FRAMES);
        for (std::size_t i = block; i < end; ++i) {
            double x = static_cast<double>(i - block) / CONTROL_FRAMES;
            double level = level0 + (level1 - level0) * x;
            out[i] = static_cast<float>(level) * osc.next(pitch0 + (pitch1 - pitch0) * x);
        }
        level0 = level1;
        pitch0 = pitch1;
    }
    return out;
}

} // namespace sfx

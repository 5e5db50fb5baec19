#include "sfx/drum_kit.h"

#include "sfx/filter.h"
#include "sfx/oscillator.h"
#include "sfx/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double ATTACK = 0.001;

std::vector<float> frames(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE)));
}

double seconds(std::size_t frame) {
    return static_cast<double>(frame) / SAMPLE_RATE;
}

double strike(double t, double decay) {
    return std::min(1.0, t / ATTACK) * std::exp(-t / decay);
}

// Eases the last quarter of a hit down to zero so that no hit is cut off with a click.
std::vector<float> tailFaded(std::vector<float> hit) {
    std::size_t fade = hit.size() / 4;
    for (std::size_t i = 0; i < fade; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(fade);
        hit[hit.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.14159265358979 * x));
    }
    return hit;
}

} // namespace

bool DrumKit::isHit(char token) {
    return token == 'K' || token == 'S' || token == 'H' || token == 'O' || token == 'C';
}

std::vector<float> DrumKit::hit(char token) {
    switch (token) {
    case 'K':
        return tailFaded(kick());
    case 'S':
        return tailFaded(snare());
    case 'H':
        return tailFaded(hat(0.014, 0.06));
    case 'O':
        return tailFaded(hat(0.09, 0.3));
    case 'C':
        return tailFaded(hat(0.35, 1.2));
    default:
        return {};
    }
}

// A falling sine thump with a short noise click on top, so it reads on small speakers too.
std::vector<float> DrumKit::kick() {
    std::vector<float> out = frames(0.28);
    Oscillator body(Waveform::SINE);
    Filter click(FilterMode::BAND_PASS, 3000.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = seconds(i);
        double pitch = 45.0 + 120.0 * std::exp(-t / 0.035);
        double v = strike(t, 0.13) * body.next(pitch);
        v += 0.35 * strike(t, 0.004) * click.process(noise_.white());
        out[i] = static_cast<float>(v);
    }
    return out;
}

// Bright noise with a short falling tone underneath for the drum's body.
std::vector<float> DrumKit::snare() {
    std::vector<float> out = frames(0.22);
    Oscillator body(Waveform::TRIANGLE);
    Filter rattle(FilterMode::HIGH_PASS, 1400.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = seconds(i);
        double v = 0.75 * strike(t, 0.055) * rattle.process(noise_.white());
        v += 0.5 * strike(t, 0.04) * body.next(150.0 + 60.0 * std::exp(-t / 0.02));
        out[i] = static_cast<float>(v);
    }
    return out;
}

std::vector<float> DrumKit::hat(double decay, double length) {
    std::vector<float> out = frames(length);
    Filter hiss(FilterMode::HIGH_PASS, 7000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = seconds(i);
        out[i] = static_cast<float>(0.6 * strike(t, decay) * hiss.process(noise_.white()));
    }
    return out;
}

} // namespace sfx

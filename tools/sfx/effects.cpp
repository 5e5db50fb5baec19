#include "sfx/effects.h"

#include "sfx/filter.h"
#include "sfx/instrument.h"
#include "sfx/noise.h"
#include "sfx/note.h"
#include "sfx/oscillator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace sfx {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

// Every effect is levelled to this loudness (RMS of its loudest 50 ms), then trimmed by its own
// offset, and never peaks above the ceiling (-1.5 dBFS).
constexpr float TARGET_RMS = 0.2f;
constexpr float PEAK_CEILING = 0.84f;
constexpr double LOUDNESS_WINDOW = 0.05;
constexpr double FADE_IN = 0.003;
constexpr double FADE_OUT = 0.02;

std::size_t frameAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * SAMPLE_RATE));
}

// Adds fn(t) for t = 0 .. length seconds, starting `start` seconds into the effect.
template <typename Fn> void addSignal(SampleBuffer& out, double start, double length, Fn&& fn) {
    std::size_t first = frameAt(start);
    // Whatever would ring past the end of the effect is not worth computing.
    std::size_t count = std::min(frameAt(length), out.frames() - std::min(first, out.frames()));
    for (std::size_t i = 0; i < count; ++i) {
        out.add(first + i, 0, static_cast<float>(fn(static_cast<double>(i) / SAMPLE_RATE)));
    }
}

// A struck sound: a short linear attack, then an exponential decay with time constant `tau`.
double strike(double t, double attack, double tau) {
    return std::min(1.0, t / attack) * std::exp(-t / tau);
}

// Rises from 0 to 1 at `peakAt` and falls back to 0 at `length`: the shape of a whoosh.
double swell(double t, double peakAt, double length) {
    if (t <= 0.0 || t >= length) {
        return 0.0;
    }
    double x = t < peakAt ? 0.5 * t / peakAt : 0.5 + 0.5 * (t - peakAt) / (length - peakAt);
    return std::sin(PI * x);
}

double frequencyOf(std::string_view note) {
    std::optional<double> f = noteFrequency(note);
    if (!f) {
        throw std::invalid_argument("bad note name '" + std::string(note) + "' in an effect");
    }
    return *f;
}

void addNote(SampleBuffer& out, const Instrument& instrument, std::string_view note, double start,
             double held, double gain) {
    std::vector<float> samples = instrument.render(frequencyOf(note), held);
    std::size_t first = frameAt(start);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out.add(first + i, 0, static_cast<float>(gain) * samples[i]);
    }
}

struct Partial {
    double ratio;
    double level;
};

// A struck metal or glass tone: partials at the given ratios of `frequency`, the higher ones
// dying faster, as they do on a real bell.
void addBell(SampleBuffer& out, double start, double frequency, double tau, double gain,
             std::initializer_list<Partial> partials) {
    for (const Partial& p : partials) {
        Oscillator osc(Waveform::SINE);
        double partialTau = tau / std::sqrt(p.ratio);
        addSignal(out, start, 6.0 * partialTau, [&](double t) {
            return gain * p.level * strike(t, 0.002, partialTau) * osc.next(frequency * p.ratio);
        });
    }
}

const std::initializer_list<Partial> GLASS = {{1.0, 1.0}, {2.0, 0.4}, {3.01, 0.2}, {4.2, 0.1}};

// Band-passed noise swept by cutoff(t) and shaped by amp(t).
template <typename Cutoff, typename Amp>
void addNoise(SampleBuffer& out, Noise& noise, FilterMode mode, double start, double length,
              double resonance, Cutoff&& cutoff, Amp&& amp) {
    Filter filter(mode, cutoff(0.0), resonance);
    addSignal(out, start, length, [&](double t) {
        filter.setCutoff(cutoff(t));
        return amp(t) * filter.process(noise.white());
    });
}

// --- The effects, one function each -------------------------------------------------------

// Wipe: a fast descending staircase of bleeps over a falling noise sweep.
void resetData(SampleBuffer& out, Noise& noise) {
    Oscillator square(Waveform::SQUARE, 0.5);
    constexpr double STEP = 0.035;
    addSignal(out, 0.0, 0.68, [&](double t) {
        double k = std::floor(t / STEP);
        double inStep = t - k * STEP;
        double a = strike(t, 0.003, 0.6) * (0.55 + 0.45 * std::exp(-inStep / 0.01));
        return 0.6 * a * square.next(midiFrequency(96.0 - 2.0 * k));
    });
    addNoise(
        out, noise, FilterMode::LOW_PASS, 0.0, 0.75, 0.9,
        [](double t) { return 300.0 + 7000.0 * std::exp(-t / 0.2); },
        [](double t) { return 0.5 * swell(t, 0.08, 0.75); });
}

// A thrown stick spinning through the air: a fluttering whoosh over a rising tone.
void introThrowPogo(SampleBuffer& out, Noise& noise) {
    addNoise(
        out, noise, FilterMode::BAND_PASS, 0.0, 0.5, 1.5,
        [](double t) { return 900.0 + 1800.0 * swell(t, 0.15, 0.5); },
        [](double t) {
            return 1.6 * swell(t, 0.12, 0.5) * (0.6 + 0.4 * std::sin(TWO_PI * 15.0 * t));
        });
    Oscillator tone(Waveform::TRIANGLE);
    addSignal(out, 0.0, 0.42, [&](double t) {
        return 0.2 * swell(t, 0.1, 0.42) * tone.next(400.0 + 500.0 * t / 0.42);
    });
}

// A sparkling rising chime for a newly bought character.
void characterUnlock(SampleBuffer& out, Noise& noise) {
    const char* notes[] = {"D5", "F#5", "A5", "D6", "F#6"};
    for (int i = 0; i < 5; ++i) {
        addBell(out, 0.06 * i, frequencyOf(notes[i]), 0.35, 0.45, GLASS);
    }
    addBell(out, 0.3, frequencyOf("A6"), 0.5, 0.3, GLASS);
    addNoise(
        out, noise, FilterMode::HIGH_PASS, 0.2, 0.75, 0.7, [](double) { return 6500.0; },
        [](double t) { return 0.12 * swell(t, 0.1, 0.75); });
}

// The lock clacks open, then a two-note chime.
void levelUnlock(SampleBuffer& out, Noise& noise) {
    addNoise(
        out, noise, FilterMode::BAND_PASS, 0.0, 0.03, 1.2, [](double) { return 2500.0; },
        [](double t) { return 1.5 * strike(t, 0.0005, 0.006); });
    Oscillator latch(Waveform::SQUARE, 0.5);
    addSignal(out, 0.0, 0.05,
              [&](double t) { return 0.4 * strike(t, 0.001, 0.012) * latch.next(320.0); });
    addBell(out, 0.05, frequencyOf("G5"), 0.18, 0.5, GLASS);
    addBell(out, 0.14, frequencyOf("D6"), 0.3, 0.5, GLASS);
}

// "Look!": three quick thin pings climbing in fourths and fifths.
void newCharacter(SampleBuffer& out, Noise&) {
    Instrument ping{Waveform::SQUARE, 0.125, Envelope{0.002, 0.08, 0.3, 0.12}};
    addNote(out, ping, "A5", 0.0, 0.06, 0.5);
    addNote(out, ping, "E6", 0.08, 0.06, 0.5);
    addNote(out, ping, "A6", 0.16, 0.12, 0.45);
}

// A short tick of a button going down.
void click(SampleBuffer& out, Noise& noise) {
    Oscillator square(Waveform::SQUARE, 0.5);
    addSignal(out, 0.0, 0.05, [&](double t) {
        double f = 900.0 + 500.0 * std::exp(-t / 0.006);
        return 0.6 * strike(t, 0.0005, 0.008) * square.next(f);
    });
    addNoise(
        out, noise, FilterMode::HIGH_PASS, 0.0, 0.01, 0.7, [](double) { return 3000.0; },
        [](double t) { return 0.6 * strike(t, 0.0003, 0.002); });
}

// The level is lost: a slow chromatic sigh down to a wobbling low note.
void jingleFail(SampleBuffer& out, Noise&) {
    constexpr double Q = 0.16;
    Instrument lead{Waveform::SQUARE, 0.5, Envelope{0.006, 0.2, 0.6, 0.3}, 0.45, 5.0, 0.05};
    Instrument bass{Waveform::TRIANGLE, 0.5, Envelope{0.006, 0.3, 0.8, 0.3}};
    const char* melody[] = {"G4", "F#4", "F4"};
    const char* under[] = {"C3", "B2", "Bb2"};
    for (int i = 0; i < 3; ++i) {
        addNote(out, lead, melody[i], i * Q, 0.85 * Q, 0.45);
        addNote(out, bass, under[i], i * Q, 0.85 * Q, 0.6);
    }
    addNote(out, lead, "E4", 3 * Q, 5 * Q, 0.45);
    addNote(out, bass, "A2", 3 * Q, 5 * Q, 0.6);
}

// The level is done: a rising fanfare that lands on a held, shimmering top note.
void jingleWin(SampleBuffer& out, Noise&) {
    constexpr double Q = 0.11;
    Instrument lead{Waveform::SQUARE, 0.5, Envelope{0.004, 0.15, 0.6, 0.25}, 0.25, 6.0, 0.12};
    Instrument harmony{Waveform::SQUARE, 0.25, Envelope{0.004, 0.15, 0.5, 0.25}};
    Instrument bass{Waveform::TRIANGLE, 0.5, Envelope{0.004, 0.2, 0.8, 0.25}};
    struct Step {
        const char* note;
        int at;
        int length;
    };
    const Step melody[] = {{"C5", 0, 1}, {"E5", 1, 1}, {"G5", 2, 1}, {"C6", 3, 3},
                           {"A5", 6, 1}, {"B5", 7, 1}, {"C6", 8, 7}};
    const Step middle[] = {{"E5", 3, 3}, {"F5", 6, 1}, {"G5", 7, 1}, {"E5", 8, 7}};
    const Step low[] = {{"C3", 0, 3}, {"E3", 3, 3}, {"F3", 6, 1}, {"G3", 7, 1}, {"C3", 8, 7}};
    for (const Step& s : melody) {
        addNote(out, lead, s.note, s.at * Q, (s.length - 0.1) * Q, 0.4);
    }
    for (const Step& s : middle) {
        addNote(out, harmony, s.note, s.at * Q, (s.length - 0.1) * Q, 0.25);
    }
    for (const Step& s : low) {
        addNote(out, bass, s.note, s.at * Q, (s.length - 0.1) * Q, 0.55);
    }
}

// A springy boing: the pitch shoots up and wobbles as the spring rings out.
void bounce(SampleBuffer& out, Noise&) {
    Oscillator tri(Waveform::TRIANGLE);
    Oscillator square(Waveform::SQUARE, 0.25);
    addSignal(out, 0.0, 0.3, [&](double t) {
        double wobble = 1.0 + 0.1 * std::sin(TWO_PI * 26.0 * t) * std::exp(-t / 0.12);
        double f = (170.0 + 300.0 * (1.0 - std::exp(-t / 0.035))) * wobble;
        return strike(t, 0.003, 0.09) * (0.8 * tri.next(f) + 0.25 * square.next(f));
    });
    Oscillator thump(Waveform::SINE);
    addSignal(out, 0.0, 0.08,
              [&](double t) { return 0.5 * strike(t, 0.002, 0.015) * thump.next(90.0); });
}

// The metal stick hits something hard: a clank of inharmonic partials.
void pogoHit(SampleBuffer& out, Noise& noise) {
    addBell(out, 0.0, 430.0, 0.12, 0.5, {{1.0, 1.0}, {2.32, 0.6}, {4.25, 0.4}, {6.63, 0.25}});
    addNoise(
        out, noise, FilterMode::BAND_PASS, 0.0, 0.02, 1.0, [](double) { return 3000.0; },
        [](double t) { return 1.2 * strike(t, 0.0003, 0.004); });
    Oscillator thump(Waveform::SINE);
    addSignal(out, 0.0, 0.12,
              [&](double t) { return 0.5 * strike(t, 0.001, 0.03) * thump.next(120.0); });
}

// A muffled landing: a low thud with only a hint of metal.
void pogoHitSoft(SampleBuffer& out, Noise& noise) {
    Oscillator thud(Waveform::SINE);
    addSignal(out, 0.0, 0.25, [&](double t) {
        return strike(t, 0.002, 0.06) * thud.next(70.0 + 110.0 * std::exp(-t / 0.03));
    });
    addNoise(
        out, noise, FilterMode::LOW_PASS, 0.0, 0.12, 0.7, [](double) { return 900.0; },
        [](double t) { return 0.8 * strike(t, 0.002, 0.025); });
    addBell(out, 0.0, 860.0, 0.05, 0.12, {{1.0, 1.0}, {2.7, 0.5}});
}

// The maker's jingle: a quick pick-up into a bright ringing chord with sparkles on top.
void makerJingle(SampleBuffer& out, Noise& noise) {
    constexpr double Q = 0.075;
    Instrument pick{Waveform::SQUARE, 0.25, Envelope{0.003, 0.06, 0.5, 0.08}};
    addNote(out, pick, "G5", 0.0, 0.8 * Q, 0.4);
    addNote(out, pick, "C6", Q, 0.8 * Q, 0.4);
    addNote(out, pick, "E6", 2 * Q, 0.8 * Q, 0.4);
    double chord = 4 * Q;
    addBell(out, chord, frequencyOf("C6"), 0.5, 0.35, GLASS);
    addBell(out, chord, frequencyOf("E6"), 0.5, 0.3, GLASS);
    addBell(out, chord, frequencyOf("G6"), 0.5, 0.3, GLASS);
    Instrument bass{Waveform::TRIANGLE, 0.5, Envelope{0.004, 0.3, 0.6, 0.4}};
    addNote(out, bass, "C4", chord, 0.4, 0.5);
    const char* sparkles[] = {"C7", "E7", "G7", "C8"};
    for (int i = 0; i < 4; ++i) {
        addBell(out, chord + 0.06 + 0.05 * i, frequencyOf(sparkles[i]), 0.12, 0.12, GLASS);
    }
    addNoise(
        out, noise, FilterMode::HIGH_PASS, chord, 0.9, 0.7, [](double) { return 7000.0; },
        [](double t) { return 0.1 * swell(t, 0.08, 0.9); });
}

// The endless score ticks up: a quick thin upward blip.
void scoreInc(SampleBuffer& out, Noise&) {
    Oscillator square(Waveform::SQUARE, 0.125);
    addSignal(out, 0.0, 0.15, [&](double t) {
        double f = 700.0 + 700.0 * std::min(1.0, t / 0.04);
        return 0.6 * strike(t, 0.002, 0.05) * square.next(f);
    });
}

// Rock breaking up: a spray of short noise grains over a crunchy body and a low rumble.
void crumble(SampleBuffer& out, Noise& noise) {
    for (double t = 0.0; t < 0.55; t += noise.uniform(0.004, 0.03) * (1.0 + 3.0 * t)) {
        double length = noise.uniform(0.004, 0.02);
        double cutoff = noise.uniform(900.0, 3500.0);
        double level = 1.2 * std::exp(-t / 0.22) * noise.uniform(0.5, 1.0);
        addNoise(
            out, noise, FilterMode::BAND_PASS, t, 3.0 * length, 1.2,
            [cutoff](double) { return cutoff; },
            [level, length](double g) { return level * strike(g, 0.0005, length / 3.0); });
    }
    Noise crunch(0xC0BB1Eu);
    Filter body(FilterMode::LOW_PASS, 1500.0);
    addSignal(out, 0.0, 0.6, [&](double t) {
        return 0.45 * strike(t, 0.002, 0.18) * body.process(crunch.stepped(2500.0));
    });
    addNoise(
        out, noise, FilterMode::LOW_PASS, 0.0, 0.7, 0.7, [](double) { return 180.0; },
        [](double t) { return 1.6 * strike(t, 0.005, 0.25); });
}

// A chain rattling taut: a clunk, then a few bright irregular clinks.
void chain(SampleBuffer& out, Noise& noise) {
    Oscillator clunk(Waveform::SQUARE, 0.5);
    Filter dull(FilterMode::LOW_PASS, 800.0);
    addSignal(out, 0.0, 0.1, [&](double t) {
        return 0.5 * strike(t, 0.002, 0.03) * dull.process(clunk.next(160.0));
    });
    const double times[] = {0.0, 0.045, 0.085, 0.15, 0.21, 0.3, 0.37};
    double level = 0.5;
    for (double at : times) {
        double f = noise.uniform(1900.0, 2700.0);
        at += noise.uniform(0.0, 0.01);
        addBell(out, at, f, 0.05, level, {{1.0, 1.0}, {1.52, 0.6}, {2.23, 0.4}});
        addNoise(
            out, noise, FilterMode::HIGH_PASS, at, 0.01, 0.7, [](double) { return 4000.0; },
            [level](double t) { return level * strike(t, 0.0003, 0.002); });
        level *= 0.8;
    }
}

// The rider smashes into something: a noise blast closing down, a deep boom and debris.
void crash(SampleBuffer& out, Noise& noise) {
    addNoise(
        out, noise, FilterMode::LOW_PASS, 0.0, 0.75, 0.8,
        [](double t) { return 300.0 + 6000.0 * std::exp(-t / 0.08); },
        [](double t) { return 1.0 * strike(t, 0.001, 0.14); });
    Oscillator boom(Waveform::SINE);
    addSignal(out, 0.0, 0.8, [&](double t) {
        return 0.9 * strike(t, 0.002, 0.2) * boom.next(40.0 + 90.0 * std::exp(-t / 0.06));
    });
    Noise grit(0x6E17u);
    addSignal(out, 0.0, 0.4,
              [&](double t) { return 0.35 * strike(t, 0.001, 0.07) * grit.stepped(1800.0); });
    const double debris[][2] = {{0.13, 0.5}, {0.22, 0.3}, {0.31, 0.18}};
    for (const auto& d : debris) {
        double level = d[1];
        addNoise(
            out, noise, FilterMode::BAND_PASS, d[0], 0.15, 1.2, [](double) { return 1200.0; },
            [level](double t) { return level * 1.5 * strike(t, 0.001, 0.03); });
    }
}

// A rope or cable snaps: a sharp crack, a falling twang and the whip of air after it.
void ropeBreak(SampleBuffer& out, Noise& noise) {
    addNoise(
        out, noise, FilterMode::HIGH_PASS, 0.0, 0.04, 0.7, [](double) { return 2500.0; },
        [](double t) { return 1.4 * strike(t, 0.0003, 0.006); });
    Oscillator saw(Waveform::SAW);
    Filter soften(FilterMode::LOW_PASS, 3000.0);
    addSignal(out, 0.005, 0.45, [&](double t) {
        soften.setCutoff(300.0 + 3000.0 * std::exp(-t / 0.1));
        double f = 70.0 + 190.0 * std::exp(-t / 0.25);
        return 0.6 * strike(t, 0.002, 0.12) * soften.process(saw.next(f));
    });
    addNoise(
        out, noise, FilterMode::BAND_PASS, 0.01, 0.3, 1.0,
        [](double t) { return 500.0 + 1300.0 * std::exp(-t / 0.1); },
        [](double t) { return 0.7 * swell(t, 0.05, 0.3); });
}

// An extra life: a climbing major arpeggio that ends on a high trilling note.
void pickupLife(SampleBuffer& out, Noise&) {
    Instrument lead{Waveform::SQUARE, 0.5, Envelope{0.003, 0.08, 0.5, 0.06}};
    Instrument top{Waveform::SQUARE, 0.5, Envelope{0.003, 0.1, 0.6, 0.15}, 0.4, 14.0, 0.03};
    Instrument low{Waveform::TRIANGLE, 0.5, Envelope{0.003, 0.08, 0.6, 0.06}};
    const char* notes[] = {"E5", "G5", "C6", "E6", "G6"};
    const char* under[] = {"E4", "G4", "C5", "E5", "G5"};
    constexpr double Q = 0.055;
    for (int i = 0; i < 5; ++i) {
        addNote(out, lead, notes[i], i * Q, 0.8 * Q, 0.4);
        addNote(out, low, under[i], i * Q, 0.8 * Q, 0.35);
    }
    addNote(out, top, "C7", 5 * Q, 0.25, 0.4);
    addNote(out, low, "C6", 5 * Q, 0.25, 0.35);
}

// A coin: a bright two-note ring, the second note a fourth above the first.
void coin(SampleBuffer& out, Noise&) {
    Oscillator square(Waveform::SQUARE, 0.25);
    Oscillator sparkle(Waveform::SINE);
    const double first = frequencyOf("B5");
    const double second = frequencyOf("E6");
    constexpr double SWITCH = 0.07;
    addSignal(out, 0.0, 0.5, [&](double t) {
        bool late = t >= SWITCH;
        double f = late ? second : first;
        double a = std::min(1.0, t / 0.002) * (late ? std::exp(-(t - SWITCH) / 0.14) : 1.0);
        return a * (0.5 * square.next(f) + 0.2 * sparkle.next(2.0 * f));
    });
}

// The scene-change whoosh: noise swept up and back down, with a soft rising tone inside.
void transition(SampleBuffer& out, Noise& noise) {
    addNoise(
        out, noise, FilterMode::BAND_PASS, 0.0, 0.6, 1.2,
        [](double t) { return 400.0 + 3100.0 * swell(t, 0.3, 0.9); },
        [](double t) { return 1.4 * swell(t, 0.25, 0.6); });
    Oscillator tone(Waveform::TRIANGLE);
    addSignal(out, 0.0, 0.55, [&](double t) {
        return 0.15 * swell(t, 0.3, 0.55) * tone.next(300.0 + 500.0 * t / 0.55);
    });
}

// The rider dies: a long wobbling fall in pitch.
void death(SampleBuffer& out, Noise&) {
    Oscillator square(Waveform::SQUARE, 0.5);
    Filter soften(FilterMode::LOW_PASS, 3000.0);
    addSignal(out, 0.0, 0.85, [&](double t) {
        double f = (110.0 + 700.0 * std::exp(-t / 0.28)) * (1.0 + 0.04 * std::sin(TWO_PI * 11 * t));
        double a = std::min(1.0, t / 0.005) * (t < 0.55 ? 1.0 : std::exp(-(t - 0.55) / 0.1));
        return 0.6 * a * soften.process(square.next(f));
    });
}

// An electric shock: a jittering low buzz ring-modulated into a crackle.
void zap(SampleBuffer& out, Noise& noise) {
    Oscillator buzz(Waveform::SQUARE, 0.3);
    Oscillator ring(Waveform::SAW);
    Noise jitter(0x2A77u);
    Noise sparks(0x5A2Cu);
    Filter crackle(FilterMode::HIGH_PASS, 2500.0);
    addSignal(out, 0.0, 0.35, [&](double t) {
        double f = 120.0 * (1.0 + 0.35 * jitter.stepped(70.0));
        double a = strike(t, 0.002, 0.12) * (0.7 + 0.3 * std::sin(TWO_PI * 40.0 * t));
        double hiss = crackle.process(noise.white()) * (sparks.stepped(45.0) > 0.3f ? 1.0 : 0.2);
        return a * (0.6 * buzz.next(f) * ring.next(1730.0) + 0.35 * hiss);
    });
}

// A steam jet: a hiss that swells, holds with a little flutter and dies away.
void steam(SampleBuffer& out, Noise& noise) {
    Noise flutter(0x57EAu);
    Filter smooth(FilterMode::LOW_PASS, 40.0);
    auto shape = [](double t) {
        if (t < 0.03) {
            return t / 0.03;
        }
        return t < 0.45 ? 1.0 : std::exp(-(t - 0.45) / 0.12);
    };
    addNoise(
        out, noise, FilterMode::HIGH_PASS, 0.0, 0.88, 0.7, [](double) { return 3000.0; },
        [&](double t) { return 0.7 * shape(t) * (1.0 + 0.6 * smooth.process(flutter.white())); });
    addNoise(
        out, noise, FilterMode::LOW_PASS, 0.0, 0.2, 0.7, [](double) { return 600.0; },
        [](double t) { return 1.0 * strike(t, 0.005, 0.06); });
}

// A lifter springs: a deeper, longer boing than the pogo's own bounce.
void spring(SampleBuffer& out, Noise&) {
    Oscillator square(Waveform::SQUARE, 0.5);
    Oscillator ping(Waveform::SINE);
    Filter tone(FilterMode::LOW_PASS, 2500.0);
    addSignal(out, 0.0, 0.55, [&](double t) {
        double wobble = 1.0 + 0.16 * std::sin(TWO_PI * 17.0 * t) * std::exp(-t / 0.25);
        double f = (130.0 + 420.0 * (1.0 - std::exp(-t / 0.06))) * wobble;
        return strike(t, 0.004, 0.17) *
               (0.7 * tone.process(square.next(f)) + 0.3 * ping.next(2.71 * f));
    });
}

// A flying enemy blows up: crunching chip noise slowing down over a deep boom.
void flyingExplode(SampleBuffer& out, Noise& noise) {
    Noise chip(0xB00Bu);
    addSignal(out, 0.0, 0.9, [&](double t) {
        double rate = 500.0 + 9000.0 * std::exp(-t / 0.2);
        return 0.8 * strike(t, 0.001, 0.25) * chip.stepped(rate);
    });
    Oscillator boom(Waveform::SINE);
    addSignal(out, 0.0, 0.9, [&](double t) {
        return 0.8 * strike(t, 0.002, 0.25) * boom.next(35.0 + 80.0 * std::exp(-t / 0.08));
    });
    addNoise(
        out, noise, FilterMode::HIGH_PASS, 0.0, 0.05, 0.7, [](double) { return 2000.0; },
        [](double t) { return 0.8 * strike(t, 0.0005, 0.01); });
    for (int i = 0; i < 4; ++i) {
        double at = 0.15 + 0.1 * i + noise.uniform(0.0, 0.05);
        double level = 0.5 * std::exp(-0.5 * i);
        addNoise(
            out, noise, FilterMode::BAND_PASS, at, 0.08, 1.2, [](double) { return 1500.0; },
            [level](double t) { return level * strike(t, 0.001, 0.015); });
    }
}

// A walker is squashed flat: a quick falling thump, a squish and a little downward blip.
void walkerStomp(SampleBuffer& out, Noise& noise) {
    Oscillator body(Waveform::TRIANGLE);
    addSignal(out, 0.0, 0.3, [&](double t) {
        return strike(t, 0.001, 0.07) * body.next(55.0 + 250.0 * std::exp(-t / 0.03));
    });
    addNoise(
        out, noise, FilterMode::LOW_PASS, 0.0, 0.12, 0.8, [](double) { return 1500.0; },
        [](double t) { return 0.7 * strike(t, 0.001, 0.03); });
    Oscillator blip(Waveform::SQUARE, 0.5);
    addSignal(out, 0.0, 0.12, [&](double t) {
        return 0.25 * strike(t, 0.001, 0.03) * blip.next(200.0 + 400.0 * std::exp(-t / 0.02));
    });
}

// A friend figure is stomped: a squeaky-toy squeal, a thump and a sad little bloop.
void stompFriend(SampleBuffer& out, Noise&) {
    Oscillator squeak(Waveform::SQUARE, 0.25);
    addSignal(out, 0.0, 0.2, [&](double t) {
        double rise = t < 0.16 ? std::sin(PI * t / 0.16) : 0.0;
        double f = (1000.0 + 500.0 * rise) * (1.0 + 0.03 * std::sin(TWO_PI * 25.0 * t));
        return 0.4 * strike(t, 0.004, 0.08) * squeak.next(f);
    });
    Oscillator thump(Waveform::SINE);
    addSignal(out, 0.0, 0.25, [&](double t) {
        return 0.8 * strike(t, 0.001, 0.08) * thump.next(60.0 + 200.0 * std::exp(-t / 0.03));
    });
    Oscillator bloop(Waveform::TRIANGLE);
    addSignal(out, 0.18, 0.25, [&](double t) {
        return 0.4 * strike(t, 0.003, 0.09) * bloop.next(500.0 - 300.0 * std::min(1.0, t / 0.2));
    });
}

// An alarm: six urgent beeps alternating between two pitches, each sliding up a little.
void danger(SampleBuffer& out, Noise&) {
    Oscillator square(Waveform::SQUARE, 0.5);
    constexpr double BEEP = 0.1;
    constexpr double GAP = 0.02;
    for (int i = 0; i < 6; ++i) {
        double base = i % 2 == 0 ? frequencyOf("B5") : frequencyOf("F#5");
        addSignal(out, i * (BEEP + GAP), BEEP, [&](double t) {
            double a = std::min(1.0, t / 0.003) * std::min(1.0, (BEEP - t) / 0.01);
            return 0.5 * a * square.next(base * (1.0 + 0.05 * t / BEEP));
        });
    }
}

struct EffectEntry {
    const char* name;
    double seconds;
    // Loudness offset in dB from the common level: quiet for the frequent or small ones.
    double trimDb;
    void (*render)(SampleBuffer&, Noise&);
};

const EffectEntry EFFECTS[] = {
    {"reset_data", 0.8, 0.0, resetData},
    {"intro_throw_pogo", 0.5, -3.0, introThrowPogo},
    {"character_unlock", 1.1, 0.0, characterUnlock},
    {"level_unlock", 0.65, 0.0, levelUnlock},
    {"new_character", 0.55, -1.0, newCharacter},
    {"click", 0.06, -6.0, click},
    {"skyhop_jingle_fail", 1.7, 0.0, jingleFail},
    {"skyhop_jingle_win", 2.0, 0.0, jingleWin},
    {"bounce", 0.3, -2.0, bounce},
    {"pogo_hit", 0.4, 0.0, pogoHit},
    {"pogo_hit_soft", 0.3, -2.0, pogoHitSoft},
    {"tarnwick_sound", 1.5, 0.0, makerJingle},
    {"score_inc", 0.16, -3.0, scoreInc},
    {"crumble", 0.75, 0.0, crumble},
    {"chain", 0.5, -1.0, chain},
    {"crash", 0.85, 1.0, crash},
    {"rope_break", 0.5, 0.0, ropeBreak},
    {"pickup_life", 0.6, 0.0, pickupLife},
    {"coin", 0.5, 0.0, coin},
    {"transition", 0.62, -4.0, transition},
    {"death", 0.85, 0.0, death},
    {"zap", 0.36, 0.0, zap},
    {"steam", 0.9, -4.0, steam},
    {"spring", 0.55, 0.0, spring},
    {"flying_explode", 0.95, 1.0, flyingExplode},
    {"walker_stomp", 0.3, 0.0, walkerStomp},
    {"stomp_friend", 0.45, 0.0, stompFriend},
    {"danger", 0.75, -1.0, danger},
};

} // namespace

const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const EffectEntry& e : EFFECTS) {
            out.emplace_back(e.name);
        }
        return out;
    }();
    return names;
}

std::optional<SampleBuffer> renderEffect(std::string_view name) {
    std::size_t index = 0;
    for (const EffectEntry& e : EFFECTS) {
        if (name == e.name) {
            SampleBuffer out(1, frameAt(e.seconds));
            // Each effect has its own noise seed, so changing one leaves the others alone.
            Noise noise(static_cast<std::uint32_t>(0x51F0u + 7919u * index));
            e.render(out, noise);
            float trim = static_cast<float>(std::pow(10.0, e.trimDb / 20.0));
            out.normalise(TARGET_RMS * trim, PEAK_CEILING, frameAt(LOUDNESS_WINDOW));
            std::size_t n = out.frames();
            out.fadeEdges(std::min(frameAt(FADE_IN), n / 10), std::min(frameAt(FADE_OUT), n / 4));
            return out;
        }
        ++index;
    }
    return std::nullopt;
}

} // namespace sfx

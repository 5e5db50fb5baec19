/*
 * Parses text patterns into timed events once, on construction, and mixes those events into a
 * stereo buffer on demand. The constructor runs parseVoice on each voice and keeps one event list
 * per voice in events_, in the order of track_.voices, so one index serves both. render sizes the
 * buffer from the agreed step count, and renderVoice adds each voice into it. Rendering relies on
 * parsing to have rejected bad tokens and does not check them again.
 */
#include "sfx/sequencer.h"

#include "sfx/drum_kit.h"
#include "sfx/note.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sfx {
namespace {

constexpr double PI = 3.14159265358979323846;

// Splits on white space; a "|" is a word of its own even when written against a note.
std::vector<std::string> words(std::string text) {
    std::string spaced;
    for (char c : text) {
        if (c == '|') {
            // Padding both sides makes "A5|B5" come out as three words: "A5", "|" and "B5".
            spaced += " | ";
        } else {
            spaced += c;
        }
    }
    std::istringstream in(spaced);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

// Constant-power panning, scaled so that a centred voice keeps its gain on both sides.
void panGains(float pan, float& left, float& right) {
    // Maps -1..1 onto 0..90 degrees. At pan 0 both gains are 0.707 * 1.414 = 1; at -1 the left
    // gain is 1.414 and the right 0, so the squares add up to 2 throughout.
    double angle = (static_cast<double>(pan) + 1.0) * PI / 4.0;
    left = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    right = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
}

} // namespace

Sequencer::Sequencer(Track track) : track_(std::move(track)) {
    // The parameter has been moved from, so the checks read track_. They must come before
    // parseVoice, which takes remainders by the bar length and would divide by zero.
    if (track_.bpm <= 0 || track_.stepsPerBeat <= 0 || track_.beatsPerBar <= 0) {
        throw std::invalid_argument(track_.name + ": tempo and bar length must be positive");
    }
    for (const Voice& voice : track_.voices) {
        ParsedVoice parsed = parseVoice(voice);
        // events_ is empty only while the first voice is handled; that voice sets the length the
        // others must match.
        if (events_.empty()) {
            totalSteps_ = parsed.steps;
        } else if (parsed.steps != totalSteps_) {
            throw std::invalid_argument(track_.name + ": voice " + voice.name + " has " +
                                        std::to_string(parsed.steps) + " steps, voice " +
                                        track_.voices.front().name + " has " +
                                        std::to_string(totalSteps_));
        }
        events_.push_back(std::move(parsed.events));
    }
    // Catches a track without voices as well as arrangements that add up to nothing.
    if (totalSteps_ == 0) {
        throw std::invalid_argument(track_.name + ": the track has no steps");
    }
}

Sequencer::ParsedVoice Sequencer::parseVoice(const Voice& voice) const {
    std::string where = track_.name + ": voice " + voice.name;
    std::vector<NoteEvent> out;
    const int stepsPerBar = track_.stepsPerBeat * track_.beatsPerBar;
    int step = 0;
    // Lives outside the pattern loops, so a "-" that opens a pattern can lengthen the last note of
    // the one before. It is true only once a note has been pushed, which keeps out.back() valid
    // below.
    bool holding = false;
    for (const std::string& entry : words(voice.arrangement)) {
        std::string name = entry;
        int repeats = 1;
        std::size_t star = entry.find('*');
        if (star != std::string::npos) {
            name = entry.substr(0, star);
            std::string count = entry.substr(star + 1);
            // Three digits at most keep std::stoi in range. A count of 0 is accepted and plays
            // nothing, though the pattern must still exist.
            if (count.empty() || count.size() > 3 ||
                count.find_first_not_of("0123456789") != std::string::npos) {
                throw std::invalid_argument(where + ": bad repeat '" + entry + "'");
            }
            repeats = std::stoi(count);
        }
        auto pattern = voice.patterns.find(name);
        if (pattern == voice.patterns.end()) {
            throw std::invalid_argument(where + ": unknown pattern '" + name + "'");
        }
        std::vector<std::string> tokens = words(pattern->second);
        std::string inPattern = where + ": pattern '" + name + "'";
        for (int r = 0; r < repeats; ++r) {
            int patternStep = 0;
            for (const std::string& token : tokens) {
                // A bar line takes no time: it is tested against the steps counted so far and
                // advances neither counter. With 16 steps to a bar it passes after step 16 but not
                // after 15.
                if (token == "|") {
                    if (patternStep % stepsPerBar != 0) {
                        throw std::invalid_argument(inPattern + ": a bar ends after step " +
                                                    std::to_string(patternStep) +
                                                    ", off the bar line");
                    }
                    continue;
                }
                ++patternStep;
                if (token == ".") {
                    holding = false;
                } else if (token == "-" && !voice.drums) {
                    if (!holding) {
                        throw std::invalid_argument(where + ": '-' at step " +
                                                    std::to_string(step) + " holds no note");
                    }
                    out.back().steps += 1;
                } else if (voice.drums ? token.size() == 1 && DrumKit::isHit(token[0])
                                       : noteNumber(token).has_value()) {
                    out.push_back({step, 1, token});
                    holding = !voice.drums;
                } else {
                    throw std::invalid_argument(where + ": bad token '" + token + "' at step " +
                                                std::to_string(step));
                }
                ++step;
            }
            if (patternStep == 0 || patternStep % stepsPerBar != 0) {
                throw std::invalid_argument(inPattern + " has " + std::to_string(patternStep) +
                                            " steps, not whole bars of " +
                                            std::to_string(stepsPerBar));
            }
        }
    }
    return {std::move(out), step};
}

double Sequencer::framesPerStep() const {
    // At 150 beats a minute and 4 steps a beat this is 2646000 / 600 = 4410 frames.
    return SAMPLE_RATE * 60.0 / (static_cast<double>(track_.bpm) * track_.stepsPerBeat);
}

std::size_t Sequencer::loopFrames() const {
    return static_cast<std::size_t>(std::llround(totalSteps_ * framesPerStep()));
}

SampleBuffer Sequencer::render() const {
    SampleBuffer out(2, loopFrames());
    for (std::size_t v = 0; v < track_.voices.size(); ++v) {
        renderVoice(v, out);
    }
    return out;
}

void Sequencer::renderVoice(std::size_t index, SampleBuffer& out) const {
    const Voice& voice = track_.voices[index];
    // The seed depends only on the voice's index, so it is the same on every render but changes if
    // the voice moves within the track.
    DrumKit kit(static_cast<std::uint32_t>(0x5EED0000u + index));
    float dryLeft = 0, dryRight = 0, echoLeft = 0, echoRight = 0;
    panGains(voice.pan, dryLeft, dryRight);
    panGains(voice.echoPan, echoLeft, echoRight);
    double perStep = framesPerStep();
    for (const NoteEvent& e : events_[index]) {
        std::vector<float> sound;
        if (voice.drums) {
            sound = kit.hit(e.token[0]);
        } else {
            double held = e.steps * perStep / SAMPLE_RATE;
            sound = voice.instrument.render(*noteFrequency(e.token), held);
        }
        for (int tap = 0; tap <= voice.echoTaps; ++tap) {
            // Rounding from the absolute step keeps errors from adding up along the loop. Tap 0 is
            // the note itself, at full gain; with a gain of 0.2 and feedback of 0.3 the next taps
            // get 0.06 and 0.018.
            auto start = static_cast<std::size_t>(
                std::llround((e.step + tap * voice.echoDelaySteps) * perStep));
            float gain = voice.gain * std::pow(voice.echoFeedback, static_cast<float>(tap));
            float left = gain * (tap == 0 ? dryLeft : echoLeft);
            float right = gain * (tap == 0 ? dryRight : echoRight);
            out.addWrapped(start, 0, sound, left);
            out.addWrapped(start, 1, sound, right);
        }
    }
}

} // namespace sfx

/*
 * Simulates playback by bookkeeping: start notes the clock reading for a voice, and sounding
 * compares the time passed since then with what was left of the clip. The clock moves only in
 * advance, which also drops voices that have run out; while paused it stands still, so voices keep
 * their place. The history of starts is separate from the active voices, and stopping a voice
 * leaves its entry there.
 */
#include "engine/audio/null_audio_device.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioDevice::Voice NullAudioDevice::start(const std::shared_ptr<const AudioClip>& clip,
                                          std::size_t startFrame, float volume, bool loop) {
    if (!clip || startFrame >= clip->frames()) {
        return 0;
    }
    advance(0);
    if (active_.size() >= static_cast<std::size_t>(MAX_VOICES)) {
        return 0;
    }
    Voice voice = nextVoice_++;
    active_.push_back({voice, clip, startFrame, volume, loop, clock_});
    double startSeconds = static_cast<double>(startFrame) / AudioClip::SAMPLE_RATE;
    started_.push_back({clip->name(), volume, loop, startSeconds});
    ++totalStarted_;
    // A start adds one entry, so dropping one keeps the limit.
    if (started_.size() > HISTORY) {
        started_.pop_front();
    }
    return voice;
}

void NullAudioDevice::stop(Voice voice) {
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [voice](const Active& a) { return a.voice == voice; }),
                  active_.end());
}

void NullAudioDevice::setVolume(Voice voice, float volume) {
    for (Active& a : active_) {
        if (a.voice == voice) {
            a.volume = volume;
        }
    }
}

bool NullAudioDevice::sounding(const Active& active) const {
    if (active.loop) {
        return true;
    }
    // start refuses a frame at or past the end, so the subtraction cannot wrap. A 44100-frame clip
    // started at frame 11025 has 0.75 seconds left; begun at clock 2, it stops sounding at 2.75.
    double left =
        static_cast<double>(active.clip->frames() - active.startFrame) / AudioClip::SAMPLE_RATE;
    return clock_ - active.startedAt < left;
}

const NullAudioDevice::Active* NullAudioDevice::find(Voice voice) const {
    for (const Active& a : active_) {
        if (a.voice == voice) {
            return &a;
        }
    }
    return nullptr;
}

bool NullAudioDevice::isPlaying(Voice voice) const {
    const Active* active = find(voice);
    return active && sounding(*active);
}

void NullAudioDevice::advance(double seconds) {
    // A negative step would turn the clock back, and NaN or infinity would spoil it for good; such
    // steps are ignored, but the cleanup below still runs.
    if (!paused_ && std::isfinite(seconds) && seconds > 0) {
        clock_ += seconds;
    }
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](const Active& a) { return !sounding(a); }),
                  active_.end());
}

std::vector<NullAudioDevice::VoiceState> NullAudioDevice::playing() const {
    std::vector<VoiceState> out;
    for (const Active& a : active_) {
        if (sounding(a)) {
            out.push_back({a.voice, a.clip->name(), a.volume, a.loop,
                           static_cast<double>(a.startFrame) / AudioClip::SAMPLE_RATE});
        }
    }
    return out;
}

} // namespace engine

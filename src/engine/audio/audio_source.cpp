/*
 * Gives a scene object one voice on the AudioSystem's device. The system is looked up on attaching
 * and, while none has been found, again at each start, so a source may be attached before the
 * system exists. Either side may go first: leaveSystem stops the voice and unregisters the source,
 * while systemGone just forgets the pointer and the handle.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <cmath>
#include <string>

namespace engine {

AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip, float volume, bool loop)
    : clip_(std::move(clip)), loop_(loop) {
    setVolume(volume);
}

AudioSource::~AudioSource() {
    leaveSystem();
}

void AudioSource::attached() {
    attached_ = true;
    system();
}

void AudioSource::detached() {
    leaveSystem();
    attached_ = false;
}

void AudioSource::activeChanged(bool active) {
    if (!active) {
        stop();
    }
}

AudioSystem* AudioSource::system() {
    if (!system_ && attached_) {
        system_ = world().service<AudioSystem>();
        if (system_) {
            system_->add(*this);
        }
    }
    return system_;
}

void AudioSource::leaveSystem() {
    if (!system_) {
        return;
    }
    // The voice has to stop while system_ still leads to the device.
    stop();
    system_->remove(*this);
    system_ = nullptr;
}

// Runs while the AudioSystem destructor walks its list of sources, so it must not call remove,
// which would change that list mid-loop.
void AudioSource::systemGone() {
    system_ = nullptr;
    voice_ = 0;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != clip_) {
        stop();
        clip_ = std::move(clip);
    }
}

void AudioSource::setVolume(float volume) {
    // NaN fails both comparisons and becomes 0.
    volume_ = volume > 1 ? 1 : (volume > 0 ? volume : 0);
    if (system_ && voice_ != 0) {
        system_->device().setVolume(voice_, volume_);
    }
}

bool AudioSource::play() {
    return playFrom(0);
}

bool AudioSource::playFrom(double seconds) {
    stop();
    AudioSystem* audio = system();
    if (!audio || !clip_ || clip_->frames() == 0 || !gameObject().activeInHierarchy()) {
        return false;
    }
    if (!std::isfinite(seconds) || seconds < 0) {
        logWarning("audio: start time " + std::to_string(seconds) + " of \"" + clip_->name() +
                   "\" is not a time in the clip; starting at 0");
        seconds = 0;
    }
    // For a looping clip of 44100 frames, 2.5 seconds is frame 110250, which wraps to 22050, half
    // a second in.
    double frame = std::floor(seconds * AudioClip::SAMPLE_RATE);
    auto frames = static_cast<double>(clip_->frames());
    if (frame >= frames) {
        if (!loop_) {
            logWarning("audio: start time " + std::to_string(seconds) + " is past the end of \"" +
                       clip_->name() + "\"");
            return false;
        }
        frame = std::fmod(frame, frames);
    }
    voice_ = audio->device().start(clip_, static_cast<std::size_t>(frame), volume_, loop_);
    return voice_ != 0;
}

void AudioSource::stop() {
    if (system_ && voice_ != 0) {
        system_->device().stop(voice_);
    }
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its number when a clip ends by itself, so the device has to be asked.
    return system_ && voice_ != 0 && system_->device().isPlaying(voice_);
}

std::unique_ptr<Component> AudioSource::clone() const {
    return std::make_unique<AudioSource>(clip_, volume_, loop_);
}

} // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Where sounds end up: a sound card through the mixer, or nothing at all headless. Each started
// sound is a voice; several voices play at once, each with its own volume and looping.
class AudioDevice {
  public:
    // Names one started sound; 0 is no sound. Never reused, so a stale handle reads as stopped.
    using Voice = std::uint64_t;
    // How many voices can sound at once.
    static constexpr int MAX_VOICES = 32;

    virtual ~AudioDevice() = default;

    // Starts `clip` at frame `startFrame` (a looping voice comes back to frame 0 at the end).
    // 0 when nothing started: no free voice, or nothing left to play from there.
    virtual Voice start(const std::shared_ptr<const AudioClip>& clip, std::size_t startFrame,
                        float volume, bool loop) = 0;
    virtual void stop(Voice voice) = 0;
    // Volume from 0 to 1, taking effect at once.
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    // Holds every voice where it is while the application is in the background.
    virtual void setPaused(bool paused) = 0;
    // Once per frame with the frame's real length: lets go of finished voices.
    virtual void advance(double seconds) = 0;
};

} // namespace engine

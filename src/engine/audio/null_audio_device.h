#pragma once

#include "engine/audio/audio_device.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {

// The headless device: no sound card, nothing is heard. It keeps what was started and lets each
// voice run for its clip's length on a virtual clock moved by advance(), so that isPlaying()
// answers as it would with sound.
class NullAudioDevice : public AudioDevice {
  public:
    // How many starts started() keeps; older ones are dropped (totalStarted() still counts them).
    static constexpr std::size_t HISTORY = 4096;

    struct Started {
        std::string clip;
        float volume;
        bool loop;
        double startSeconds;
    };
    struct VoiceState {
        Voice voice;
        std::string clip;
        float volume;
        bool loop;
        double startSeconds;
    };

    Voice start(const std::shared_ptr<const AudioClip>& clip, std::size_t startFrame, float volume,
                bool loop) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool isPlaying(Voice voice) const override;
    void setPaused(bool paused) override { paused_ = paused; }
    void advance(double seconds) override;

    // Every start, oldest first, with the volume it started at.
    const std::deque<Started>& started() const { return started_; }
    std::size_t totalStarted() const { return totalStarted_; }
    void clearStarted() { started_.clear(); }
    // The voices sounding now, in the order they started.
    std::vector<VoiceState> playing() const;
    // Seconds of virtual time since the device was made, not counting pauses.
    double clock() const { return clock_; }
    bool paused() const { return paused_; }

  private:
    struct Active {
        Voice voice;
        std::shared_ptr<const AudioClip> clip;
        std::size_t startFrame;
        float volume;
        bool loop;
        double startedAt;
    };

    bool sounding(const Active& active) const;
    const Active* find(Voice voice) const;

    std::vector<Active> active_;
    std::deque<Started> started_;
    std::size_t totalStarted_ = 0;
    Voice nextVoice_ = 1;
    double clock_ = 0;
    bool paused_ = false;
};

} // namespace engine

#pragma once

#include "engine/audio/audio_device.h"

#include <array>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer at 44.1 kHz stereo. Each voice is a mixer channel playing a chunk that
// points into its clip's buffer at the start frame, so starting mid-clip copies nothing; a looping
// voice that starts mid-clip plays a rotated copy (start..end, then 0..start) so that every pass
// after the first also begins at frame 0. Only one can be open at a time.
class SdlMixerDevice : public AudioDevice {
  public:
    // The open device, or nullptr and one warning when there is no usable sound output; the
    // caller then falls back to the null device.
    static std::unique_ptr<SdlMixerDevice> open();
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    Voice start(const std::shared_ptr<const AudioClip>& clip, std::size_t startFrame, float volume,
                bool loop) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool isPlaying(Voice voice) const override;
    void setPaused(bool paused) override;
    void advance(double seconds) override;

  private:
    // What one mixer channel is playing for us; the chunk reads from clip or rotated.
    struct Channel {
        Voice voice = 0;
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<const AudioClip> clip;
        std::vector<std::int16_t> rotated;
    };

    SdlMixerDevice() = default;
    int channelOf(Voice voice) const;
    void release(Channel& channel);

    std::array<Channel, MAX_VOICES> channels_;
    Voice nextVoice_ = 1;
    bool paused_ = false;
};

} // namespace engine

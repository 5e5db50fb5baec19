#pragma once

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioSystem;

// A channel on a scene object that plays one clip at a time. Without a clip, or without an
// AudioSystem in the world, it plays silence and reports not playing. Deactivating or destroying
// its object stops it.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, float volume = 1,
                         bool loop = false);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops what is playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; heard at once on a playing sound.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Counts from the next start.
    void setLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning, cutting off what this source was playing. True when it
    // started.
    bool play();
    // Starts the clip `seconds` in. A looping clip wraps a time past its end; a one-shot clip
    // started past its end plays nothing.
    bool playFrom(double seconds);
    void stop();
    bool isPlaying() const;

    // Same clip, volume and looping; a copy starts silent.
    std::unique_ptr<Component> clone() const override;

  protected:
    void attached() override;
    void detached() override;
    void activeChanged(bool active) override;

  private:
    friend class AudioSystem;
    AudioSystem* system();
    void leaveSystem();
    void systemGone();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool attached_ = false;
    AudioSystem* system_ = nullptr;
    AudioDevice::Voice voice_ = 0;
};

} // namespace engine

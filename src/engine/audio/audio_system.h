#pragma once

#include "engine/audio/audio_device.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class Resources;
class World;

// The engine's mixer service: loads clips by name (once each) and plays the world's AudioSources on
// its device. Registers as the world's AudioSystem for as long as it lives; sources attached to
// objects find it there.
class AudioSystem {
  public:
    // A null device is used when none is given.
    AudioSystem(World& world, Resources& resources, std::unique_ptr<AudioDevice> device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The clip "sfx/coin" from "sfx/coin.wav" or ".ogg", loaded on first use. A name that failed
    // stays failed: nullptr again without another warning.
    std::shared_ptr<const AudioClip> loadClip(const std::string& name);

    // Once per frame, with the frame's real length from the world's clock.
    void update();
    // While the application is in the background every voice holds.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    AudioDevice& device() { return *device_; }

  private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);

    World& world_;
    Resources& resources_;
    std::unique_ptr<AudioDevice> device_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
};

} // namespace engine

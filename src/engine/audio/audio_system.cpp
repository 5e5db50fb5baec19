/*
 * Ties the sources, a cache of clips and one device together. The constructor publishes the system
 * as a world service, where sources find it. The destructor first makes the listed sources forget
 * it, then drops the device, then withdraws the service if it is still this one. sources_ holds
 * plain pointers, so a source must remove itself before it dies.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(World& world, Resources& resources, std::unique_ptr<AudioDevice> device)
    : world_(world), resources_(resources), device_(std::move(device)) {
    if (!device_) {
        device_ = std::make_unique<NullAudioDevice>();
    }
    world_.setService<AudioSystem>(this);
}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) {
        source->systemGone();
    }
    device_.reset();
    // The world may already be gone when the frame loop tears down in another order.
    if (World::current() == &world_ && world_.service<AudioSystem>() == this) {
        world_.setService<AudioSystem>(nullptr);
    }
}

std::shared_ptr<const AudioClip> AudioSystem::loadClip(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        // nullptr is stored too, so an entry means the name was tried, not that it loaded.
        it = clips_.emplace(name, AudioClip::load(resources_, name)).first;
    }
    return it->second;
}

void AudioSystem::update() {
    // Unscaled, since voices run in real time whatever the game's time scale.
    device_->advance(world_.time().unscaledDeltaTime);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    device_->setPaused(paused);
}

void AudioSystem::add(AudioSource& source) {
    sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

} // namespace engine

#pragma once

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/io/memory_settings_backend.h"
#include "engine/io/settings_store.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace skyhop_test {

// A world with the services the sound manager uses: an audio system on the null device, a
// settings store over memory and a trace that is kept in `traceLines`. Its asset folder holds a
// short WAV for every effect and track of the game, except those named in `missing`.
class SoundTestWorld {
public:
    static constexpr double EFFECT_SECONDS = 0.25;
    static constexpr double MUSIC_SECONDS = 1.0;

    explicit SoundTestWorld(const std::vector<std::string>& missing = {});
    ~SoundTestWorld();
    SoundTestWorld(const SoundTestWorld&) = delete;
    SoundTestWorld& operator=(const SoundTestWorld&) = delete;

    // The next frame's per-frame phase, the way the frame loop runs it.
    void frame();
    void frames(int n);

    // Trace lines of one event ("sound", "music"), oldest first.
    std::vector<std::string> traced(const std::string& event) const;

    std::filesystem::path root;
    std::shared_ptr<engine::MemorySettingsBackend> backend =
        std::make_shared<engine::MemorySettingsBackend>();
    engine::World world;
    engine::Resources resources;
    engine::NullAudioDevice* device = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::SettingsStore> settings;
    std::vector<std::string> traceLines;
};

} // namespace skyhop_test

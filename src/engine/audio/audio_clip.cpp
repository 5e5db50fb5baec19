/*
 * Turns asset files into shared clips. load resolves a name to a path, reads the bytes and hands
 * them to decode, which runs the decoder and wraps the samples it gets. Each step that fails ends
 * the chain with nullptr; a decoding failure is logged here because only load knows the path.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_decoder.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    // Seven samples become six, so frames() times CHANNELS equals the stored count and a device
    // playing whole frames stays inside the buffer.
    samples_.resize(samples_.size() - samples_.size() % CHANNELS);
}

std::shared_ptr<const AudioClip> AudioClip::decode(std::string name, std::string_view bytes,
                                                   std::string& error) {
    std::vector<std::int16_t> samples;
    if (!decodeAudio(bytes, samples, error)) {
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::load(const Resources& resources,
                                                 std::string_view name) {
    auto path = resources.resolve(name, {".wav", ".ogg"});
    if (!path) {
        return nullptr;
    }
    auto bytes = Resources::readFile(*path, MAX_FILE_BYTES);
    if (!bytes) {
        return nullptr;
    }
    std::string error;
    auto clip = decode(std::string(name), *bytes, error);
    if (!clip) {
        logWarning("cannot decode audio \"" + *path + "\": " + error);
    } else if (std::string shortfall = wavShortfall(*bytes); !shortfall.empty()) {
        logWarning("audio \"" + *path + "\" is cut short (it " + shortfall +
                   "); playing the part that is there");
    }
    return clip;
}

} // namespace engine

/*
 * Plays clips through SDL_mixer straight from their sample buffers. channels_ mirrors the mixer's
 * channels by index: a slot holds the chunk, the clip that keeps its samples alive and the voice's
 * handle, and handles are resolved by searching the slots. start fills a slot; stop, or advance
 * once the sound has ended, releases it. The mixer is global, so open refuses a second device
 * until the first is destroyed.
 */
#include "engine/audio/sdl_mixer_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// SDL_mixer keeps one global mixer.
bool deviceOpen = false;

int mixerVolume(float volume) {
    if (!(volume > 0)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::open() {
    if (deviceOpen) {
        logWarning("audio: the mixer is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("audio: no sound output (") + SDL_GetError() + ")");
        return nullptr;
    }
    // No format changes allowed: SDL converts to the hardware, and clips stay playable as they are.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, 1024,
                            nullptr, 0) != 0) {
        logWarning(std::string("audio: cannot open the mixer (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Chunks are handed over raw, without conversion, so in any other format they would play at
    // the wrong speed or as noise.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != AudioClip::SAMPLE_RATE ||
        format != AUDIO_S16SYS || channels != AudioClip::CHANNELS) {
        logWarning("audio: the mixer opened in an unexpected format");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // One mixer channel per slot, so the index Mix_PlayChannel returns can be used on channels_
    // directly.
    Mix_AllocateChannels(MAX_VOICES);
    deviceOpen = true;
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice());
}

SdlMixerDevice::~SdlMixerDevice() {
    // Halting comes first because the mixer reads samples on its own thread, and release may free
    // them.
    Mix_HaltChannel(-1);
    for (Channel& channel : channels_) {
        release(channel);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void SdlMixerDevice::release(Channel& channel) {
    if (channel.chunk) {
        // A quick-loaded chunk does not own its samples: this frees only the chunk itself.
        Mix_FreeChunk(channel.chunk);
    }
    // Lets go of the clip and the rotated copy only after the chunk pointing into them is gone.
    channel = Channel{};
}

int SdlMixerDevice::channelOf(Voice voice) const {
    // Free slots carry 0, so without this test 0 would match one of them.
    if (voice == 0) {
        return -1;
    }
    for (int i = 0; i < MAX_VOICES; ++i) {
        if (channels_[static_cast<std::size_t>(i)].voice == voice) {
            return i;
        }
    }
    return -1;
}

AudioDevice::Voice SdlMixerDevice::start(const std::shared_ptr<const AudioClip>& clip,
                                         std::size_t startFrame, float volume, bool loop) {
    if (!clip || startFrame >= clip->frames()) {
        return 0;
    }
    Channel pending;
    pending.clip = clip;
    const std::int16_t* from = clip->samples() + startFrame * AudioClip::CHANNELS;
    std::size_t bytes = (clip->frames() - startFrame) * AudioClip::FRAME_BYTES;
    // The mixer repeats a chunk from the chunk's own start, so a loop entered midway needs a
    // reordered copy. Frames A B C D with startFrame 1 become B C D A, which repeats in the same
    // order as the clip would.
    if (loop && startFrame > 0) {
        std::size_t split = startFrame * AudioClip::CHANNELS;
        pending.rotated.assign(clip->samples() + split,
                               clip->samples() + clip->frames() * AudioClip::CHANNELS);
        pending.rotated.insert(pending.rotated.end(), clip->samples(), clip->samples() + split);
        from = pending.rotated.data();
        bytes = clip->byteSize();
    }
    // The mixer only reads the samples; its interface just is not const.
    pending.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(from)),
                                      static_cast<Uint32>(bytes));
    if (!pending.chunk) {
        logWarning(std::string("audio: cannot play \"") + clip->name() + "\" (" + Mix_GetError() +
                   ")");
        return 0;
    }
    // The level is set on the chunk, and each start makes its own, so two voices of one clip keep
    // separate volumes.
    Mix_VolumeChunk(pending.chunk, mixerVolume(volume));
    int index = Mix_PlayChannel(-1, pending.chunk, loop ? -1 : 0);
    if (index < 0 || index >= MAX_VOICES) {
        Mix_FreeChunk(pending.chunk);
        return 0;
    }
    // A voice started during a pause waits with the others for the resume.
    if (paused_) {
        Mix_Pause(index);
    }
    Channel& channel = channels_[static_cast<std::size_t>(index)];
    // The mixer only hands out a channel that has finished, so its old chunk is no longer read.
    release(channel);
    // Moving hands over the buffer of rotated, so the chunk's pointer into it stays valid; a copy
    // would leave the chunk pointing at freed samples.
    channel = std::move(pending);
    channel.voice = nextVoice_++;
    return channel.voice;
}

void SdlMixerDevice::stop(Voice voice) {
    int index = channelOf(voice);
    if (index < 0) {
        return;
    }
    Mix_HaltChannel(index);
    release(channels_[static_cast<std::size_t>(index)]);
}

void SdlMixerDevice::setVolume(Voice voice, float volume) {
    int index = channelOf(voice);
    if (index >= 0) {
        Mix_VolumeChunk(channels_[static_cast<std::size_t>(index)].chunk, mixerVolume(volume));
    }
}

bool SdlMixerDevice::isPlaying(Voice voice) const {
    int index = channelOf(voice);
    return index >= 0 && Mix_Playing(index) != 0;
}

void SdlMixerDevice::setPaused(bool paused) {
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

// The mixer keeps its own time, so the frame length is ignored. Mix_Playing counts a paused
// channel as playing, which keeps held voices from being released here.
void SdlMixerDevice::advance(double) {
    for (int i = 0; i < MAX_VOICES; ++i) {
        Channel& channel = channels_[static_cast<std::size_t>(i)];
        if (channel.voice != 0 && Mix_Playing(i) == 0) {
            release(channel);
        }
    }
}

} // namespace engine

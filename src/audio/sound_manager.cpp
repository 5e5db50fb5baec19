/*
 * Loads the listed clips once on waking and then plays them by name, effects on a ring of channels
 * and music on a channel of its own. The repeat limit, the fade and the return after an advert are
 * counted in updates, not seconds. Play, stop and fade requests do nothing until loading has
 * finished. The intended music level is kept apart from the channel's volume, so an advert can
 * silence the channel without losing it.
 */
#include "audio/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"

#include <algorithm>
#include <vector>

namespace skyhop {

SoundManager* SoundManager::instance = nullptr;

engine::GameObject* SoundManager::create(engine::World& world) {
    engine::GameObject* object = world.create("SoundManager");
    object->addComponent<SoundManager>();
    return object;
}

SoundManager::~SoundManager() {
    // A duplicate that removes itself is destroyed too, and it must not clear the pointer to the
    // live manager.
    if (instance == this) {
        instance = nullptr;
    }
}

void SoundManager::awake() {
    // A duplicate leaves before adding channels or loading clips, so its loaded_ stays false and
    // its play requests are ignored.
    if (instance) {
        world().destroy(&gameObject());
        return;
    }
    if (const auto* settings = world().service<engine::SettingsStore>()) {
        // A key that was never stored counts as on.
        musicEnabled =
            settings->hasKey(MUSIC_ENABLED_KEY) ? settings->getInt(MUSIC_ENABLED_KEY) : 1;
        sfxEnabled = settings->hasKey(SFX_ENABLED_KEY) ? settings->getInt(SFX_ENABLED_KEY) : 1;
    }
    instance = this;
    for (auto& source : audioSources) {
        source = gameObject().addComponent<engine::AudioSource>();
    }
    musicAudioSource = gameObject().addComponent<engine::AudioSource>();
    for (const std::string& name : musicList) {
        musics[name] = loadClip(MUSIC_FOLDER + name);
    }
    for (const std::string& name : soundList) {
        sounds[name] = loadClip(SOUND_FOLDER + name);
    }
    loaded_ = true;
    gameObject().setPersistent(true);
}

SoundManager::Clip SoundManager::loadClip(const std::string& path) {
    Clip clip;
    if (auto* audio = world().service<engine::AudioSystem>()) {
        clip = audio->loadClip(path);
    }
    // An empty clip of its own, rather than nothing, keeps every name a distinct effect for the
    // repeat rule while it plays as silence.
    return clip ? clip : std::make_shared<engine::AudioClip>(path, std::vector<std::int16_t>{});
}

void SoundManager::update() {
    lastSoundTimer += 1;
    if (musicFadingOut) {
        // From full volume a fade takes 13 updates: twelve steps of 0.08 leave about 0.04, and the
        // next one drops below zero and stops the music.
        musicCurrentVolume -= FADE_STEP;
        if (musicCurrentVolume <= 0) {
            stopMusic();
        }
        musicAudioSource->setVolume(musicCurrentVolume);
    }
    // This comes after the fade so that an advert's silence overrides the volume the fade has just
    // set. The first test matters because calling an empty std::function throws.
    if (advertOnScreen && advertOnScreen()) {
        adLastDisplayedTimer = 0;
        musicAudioSource->setVolume(0);
    } else {
        // Ten updates after an advert the music is at half its intended level, and past 20 this
        // branch leaves the volume alone. The counter starts at 0, so the first updates after
        // waking ramp up in the same way.
        adLastDisplayedTimer = std::min(adLastDisplayedTimer + 1, AD_TIMER_CAP);
        if (adLastDisplayedTimer <= AD_RAMP_FRAMES) {
            musicAudioSource->setVolume(musicCurrentVolume *
                                        static_cast<float>(adLastDisplayedTimer) / AD_RAMP_FRAMES);
        }
    }
}

const SoundManager::Clip* SoundManager::findClip(const std::map<std::string, Clip>& clips,
                                                 const std::string& name, const char* kind) {
    auto it = clips.find(name);
    if (it != clips.end()) {
        return &it->second;
    }
    // The insert succeeds only the first time, which limits the warning to one per name. Sounds
    // and music share this set.
    if (warnedNames_.insert(name).second) {
        engine::logWarning(std::string("sound manager: no ") + kind + " named \"" + name +
                           "\"; it plays nothing");
    }
    return nullptr;
}

void SoundManager::playSound(const std::string& clipName, float v, bool loop) {
    if (!loaded_ || sfxEnabled == 0) {
        return;
    }
    const Clip* clip = findClip(sounds, clipName, "sound");
    if (!clip) {
        return;
    }
    // Clips are compared by pointer and only the latest effect is remembered, so A, B, A in quick
    // succession starts A twice.
    if (*clip == lastSoundPlayed && lastSoundTimer < SAME_SOUND_FRAMES) {
        return;
    }
    // The ring does not look for a free channel: the sixth effect takes the channel of the first,
    // even if that one is still playing.
    engine::AudioSource* channel = audioSources[static_cast<std::size_t>(indexSound)];
    channel->setVolume(v);
    channel->setClip(*clip);
    // Looping is set on every start, so a channel that once looped does not loop a later effect.
    channel->setLoop(loop);
    if (channel->play()) {
        world().trace().emit("sound", {{"name", clipName}, {"volume", v}});
    }
    lastSoundPlayed = *clip;
    lastSoundTimer = 0;
    indexSound = (indexSound + 1) % EFFECT_CHANNELS;
}

void SoundManager::stopSound(const Clip& clip) {
    if (!loaded_ || !clip) {
        return;
    }
    for (engine::AudioSource* channel : audioSources) {
        // The same clip can sit on several channels, so the search does not end at the first
        // match.
        if (channel->clip() == clip) {
            channel->stop();
            channel->setClip(nullptr);
        }
    }
}

bool SoundManager::playMusic(const std::string& musicName, float v, double startTime) {
    if (!loaded_ || musicEnabled == 0) {
        return false;
    }
    const Clip* clip = findClip(musics, musicName, "music");
    if (!clip) {
        return false;
    }
    // A request for the track that is fading out gets through, which cancels the fade and starts
    // it again at the new volume.
    if (!musicFadingOut && musicIsPlaying && musicAudioSource->clip() == *clip) {
        return false;
    }
    musicCurrentVolume = v;
    musicAudioSource->setClip(*clip);
    musicAudioSource->setVolume(v);
    musicAudioSource->setLoop(true);
    bool started = startTime > 0 ? musicAudioSource->playFrom(startTime) : musicAudioSource->play();
    if (started) {
        world().trace().emit("music", {{"name", musicName}, {"volume", v}});
    }
    musicFadingOut = false;
    musicIsPlaying = true;
    return true;
}

void SoundManager::stopMusic() {
    if (!loaded_ || musicEnabled == 0) {
        return;
    }
    musicCurrentVolume = 0;
    musicFadingOut = false;
    musicIsPlaying = false;
    musicAudioSource->setVolume(0);
}

bool SoundManager::fadeOutMusic() {
    if (!loaded_ || musicEnabled == 0 || !musicIsPlaying) {
        return false;
    }
    // Only the flag is raised here; update() lowers the volume and ends the fade.
    musicFadingOut = true;
    return true;
}

} // namespace skyhop

#pragma once

#include "engine/core/component.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class World;
} // namespace engine

namespace skyhop {

// The one owner of the game's audio. Every effect and music track is played through it by name.
// It lives on a root object that survives scene loads; a copy that a later scene brings along
// removes itself, so the first manager keeps playing across scenes.
//
// Effects rotate over five channels and music has a sixth. The same effect is not restarted within
// 8 frames, so a burst of identical events does not stack into one loud sound. Music fades out on
// request and is silenced while an advert covers the screen, coming back over 20 frames.
class SoundManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr int EFFECT_CHANNELS = 5;
    // Frames within which the same effect is not started again.
    static constexpr int SAME_SOUND_FRAMES = 8;
    // Music volume lost per frame of a fade-out.
    static constexpr float FADE_STEP = 0.08f;
    // Frames over which the music comes back after an advert.
    static constexpr int AD_RAMP_FRAMES = 20;
    static constexpr int AD_TIMER_CAP = 1000;

    static constexpr const char* MUSIC_FOLDER = "music/";
    static constexpr const char* SOUND_FOLDER = "sfx/";
    static constexpr const char* MUSIC_ENABLED_KEY = "music enabled";
    static constexpr const char* SFX_ENABLED_KEY = "sfx enabled";

    // The one live sound manager, or nullptr.
    static SoundManager* instance;

    // A root object named "SoundManager" carrying a manager. If one is live already, the new
    // object removes itself at the end of the frame.
    static engine::GameObject* create(engine::World& world);

    std::array<std::string, 3> musicList{"skyhop_title", "skyhop_endless", "skyhop_normal"};
    std::array<std::string, 28> soundList{"reset_data",
                                          "intro_throw_pogo",
                                          "character_unlock",
                                          "level_unlock",
                                          "new_character",
                                          "click",
                                          "skyhop_jingle_fail",
                                          "skyhop_jingle_win",
                                          "bounce",
                                          "pogo_hit",
                                          "pogo_hit_soft",
                                          "tarnwick_sound",
                                          "score_inc",
                                          "crumble",
                                          "chain",
                                          "crash",
                                          "rope_break",
                                          "pickup_life",
                                          "coin",
                                          "transition",
                                          "death",
                                          "zap",
                                          "steam",
                                          "spring",
                                          "flying_explode",
                                          "walker_stomp",
                                          "stomp_friend",
                                          "danger"};

    // Loaded clips by name; an asset that failed to load is an empty clip, which plays as silence.
    std::map<std::string, Clip> musics;
    std::map<std::string, Clip> sounds;

    // Channels on this object; they live exactly as long as it does.
    std::array<engine::AudioSource*, EFFECT_CHANNELS> audioSources{};
    engine::AudioSource* musicAudioSource = nullptr;

    int indexSound = 0;
    Clip lastSoundPlayed;
    int lastSoundTimer = 0;
    float musicCurrentVolume = 1;
    bool musicFadingOut = false;
    bool musicIsPlaying = false;
    // Switches, 1 = on. The settings popup writes them directly.
    int musicEnabled = 1;
    int sfxEnabled = 1;
    int adLastDisplayedTimer = 0;

    // Whether an interstitial or a rewarded video covers the screen, asked once per frame. The
    // advert bridge installs its flags here; without it no advert is ever shown.
    std::function<bool()> advertOnScreen;

    ~SoundManager() override;

    // Starts an effect at volume v (0..1). Nothing happens while effects are switched off, or when
    // the same effect started less than 8 frames ago.
    void playSound(const std::string& clipName, float v = 1, bool loop = false);
    // Stops every effect channel holding that clip.
    void stopSound(const Clip& clip);
    // Starts a music track at volume v, from startTime seconds when that is above 0. False when
    // music is off, or when that track is already playing without a fade.
    bool playMusic(const std::string& musicName, float v = 1, double startTime = 0);
    // Silences the music at once; the channel runs on silently until the next playMusic.
    void stopMusic();
    // True when a fade-out was begun or is running.
    bool fadeOutMusic();

    void awake() override;
    void update() override;

private:
    // The clip loaded under this name, or nullptr (with one warning per name) when the name is
    // not one of the lists.
    const Clip* findClip(const std::map<std::string, Clip>& clips, const std::string& name,
                         const char* kind);
    Clip loadClip(const std::string& path);

    bool loaded_ = false;
    std::set<std::string> warnedNames_;
};

} // namespace skyhop

#pragma once

#include "engine/core/object_ref.h"

#include <functional>

namespace skyhop {

// Grants what a rewarded video was watched for: a continue of the endless run, or three lives.
//
// The scenes that can receive a reward install their part of it while they live: the play
// controller its continue and its restart, the level selection its refresh. Each comes with the
// object that owns it, and counts only while that object lives, so a reward granted in any other
// scene finds none and a handler can never outlive what it captured.
class VideoAdReward {
public:
    enum class REWARD { CONTINUE = 0, GET_LIVES = 1 };

    static constexpr int LIVES_GRANTED = 3;
    static constexpr float LIFE_SOUND_VOLUME = 0.9f;
    static constexpr const char* LEVEL_SELECTION_SCENE = "level selection";

    struct PlayScene {
        engine::ObjectRef owner;
        // Marks the run's one video continue as used and continues the run, not paid with coins.
        std::function<void()> continueAfterVideo;
        // The lives are already added: refresh the life counter, finish the game with a restart
        // and start the transition to "game".
        std::function<void()> restartAfterLives;
    };
    struct LevelSelection {
        engine::ObjectRef owner;
        // The lives are already added: show the new total and close the out-of-lives popup.
        std::function<void()> livesAdded;
    };

    // What the current video grants; set by the screen that asks for it.
    static REWARD reward;
    // The service reported that the current video earned its reward.
    static bool RewardWillBeGiven;
    static PlayScene playScene;
    static LevelSelection levelSelection;

    static void VideoWatched();
    static void VideoNotWatched();

    static const char* rewardName(REWARD r);
};

} // namespace skyhop

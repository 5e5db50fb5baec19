/*
 * Hands out what a rewarded video earned. VideoWatched branches on the static `reward`, so that
 * must be set before the call, and then runs a callback that a scene has installed in `playScene`
 * or `levelSelection`. A callback runs only if it is set and its owner still resolves. Without one
 * a continue has no effect, while lives are still added to the progress store.
 */
#include "services/video_ad_reward.h"

#include "audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/global_settings.h"

namespace skyhop {

VideoAdReward::REWARD VideoAdReward::reward = VideoAdReward::REWARD::CONTINUE;
bool VideoAdReward::RewardWillBeGiven = false;
VideoAdReward::PlayScene VideoAdReward::playScene;
VideoAdReward::LevelSelection VideoAdReward::levelSelection;

namespace {

bool live(const engine::ObjectRef& owner, const std::function<void()>& fn) {
    return owner.get() && fn;
}

void grantLives() {
    if (!GlobalSettings::instance) {
        engine::logWarning("a video earned lives but there is no progress store to add them to");
        return;
    }
    // The lives go in before any callback runs, because both callbacks count on the new total
    // being in the store.
    GlobalSettings::instance->addLifeCollected(VideoAdReward::LIVES_GRANTED);
    if (SoundManager::instance) {
        SoundManager::instance->playSound("pickup_life", VideoAdReward::LIFE_SOUND_VOLUME);
    }
    // A live play scene takes the reward and ends the search; the level selection is told only
    // when it is also the current scene.
    if (live(VideoAdReward::playScene.owner, VideoAdReward::playScene.restartAfterLives)) {
        VideoAdReward::playScene.restartAfterLives();
        return;
    }
    engine::World* world = engine::World::current();
    if (world && world->sceneName() == VideoAdReward::LEVEL_SELECTION_SCENE &&
        live(VideoAdReward::levelSelection.owner, VideoAdReward::levelSelection.livesAdded)) {
        VideoAdReward::levelSelection.livesAdded();
    }
}

} // namespace

const char* VideoAdReward::rewardName(REWARD r) {
    return r == REWARD::CONTINUE ? "CONTINUE" : "GET_LIVES";
}

void VideoAdReward::VideoWatched() {
    engine::logDebug("Video watched");
    if (engine::World* world = engine::World::current()) {
        world->trace().emit("ad", {{"action", "reward"}, {"reward", rewardName(reward)}});
    }
    switch (reward) {
    case REWARD::CONTINUE:
        if (live(playScene.owner, playScene.continueAfterVideo)) {
            playScene.continueAfterVideo();
        }
        break;
    case REWARD::GET_LIVES:
        grantLives();
        break;
    }
}

void VideoAdReward::VideoNotWatched() {
    engine::logDebug("Video not watched");
}

} // namespace skyhop

/*
 * Keeps the advert flags of GameServices and the pending reward of VideoAdReward in step with what
 * the advertising service reports. Init registers onNotice and starts the service; from then on
 * control enters through onNotice, which picks the handler for a notice. A reward takes two
 * notices: the earned one only sets RewardWillBeGiven, and the closing one spends it. All of this
 * state is static, so it outlives any single screen.
 */
#include "services/ad_network_bridge.h"

#include "audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/game_services.h"
#include "services/video_ad_reward.h"

namespace skyhop {
namespace {

// Looked up afresh at each call and null when there is no current world or it has no such service,
// so callers test the result.
AdvertisingService* service() {
    engine::World* world = engine::World::current();
    return world ? world->service<AdvertisingService>() : nullptr;
}

void traceAd(const char* action, const char* kind) {
    if (engine::World* world = engine::World::current()) {
        world->trace().emit("ad", {{"action", action}, {"kind", kind}});
    }
}

} // namespace

void AdNetworkBridge::Init(const std::string& appKeyId) {
    // The sound manager gets the address of AdIsDisplayed rather than a value read once, so it
    // follows later changes. This is done even when no advertising service exists.
    if (SoundManager::instance) {
        SoundManager::instance->advertOnScreen = &GameServices::AdIsDisplayed;
    }
    AdvertisingService* s = service();
    if (!s) {
        return;
    }
    // The listener goes in before the start, so the completion notice cannot arrive with nobody
    // registered.
    s->setListener(&AdNetworkBridge::onNotice);
    s->initialize(appKeyId);
}

void AdNetworkBridge::onNotice(AdvertisingService::NOTICE notice) {
    using N = AdvertisingService::NOTICE;
    switch (notice) {
    case N::INITIALIZATION_COMPLETED:
        SdkInitializationCompletedEvent();
        break;
    case N::INTERSTITIAL_SHOW_FAILED:
        InterstitialOnAdShowFailedEvent();
        break;
    case N::INTERSTITIAL_CLOSED:
        InterstitialOnAdClosedEvent();
        break;
    case N::REWARD_EARNED:
        RewardedVideoOnAdRewardedEvent();
        break;
    case N::REWARDED_CLOSED:
        RewardedVideoOnAdClosedEvent();
        break;
    case N::REWARDED_SHOW_FAILED:
        RewardedVideoOnAdShowFailedEvent();
        break;
    case N::INTERSTITIAL_READY:
    case N::INTERSTITIAL_LOAD_FAILED:
    case N::INTERSTITIAL_OPENED:
    case N::INTERSTITIAL_CLICKED:
    case N::INTERSTITIAL_SHOW_SUCCEEDED:
    case N::REWARDED_OPENED:
    case N::REWARDED_AVAILABLE:
    case N::REWARDED_UNAVAILABLE:
    case N::REWARDED_CLICKED:
        // The game asks for readiness when it needs to know; these change nothing.
        break;
    }
}

void AdNetworkBridge::SdkInitializationCompletedEvent() {
    engine::logDebug("Advertising service initialised");
    if (AdvertisingService* s = service()) {
        s->validateIntegration();
    }
    GameServices::LoadAd("");
}

void AdNetworkBridge::InterstitialOnAdShowFailedEvent() {
    engine::logDebug("InterstitialOnAdShowFailedEvent");
    traceAd("failed", "interstitial");
    GameServices::InterstitialAdIsDisplayed = false;
}

void AdNetworkBridge::InterstitialOnAdClosedEvent() {
    traceAd("closed", "interstitial");
    GameServices::InterstitialAdIsDisplayed = false;
}

void AdNetworkBridge::RewardedVideoOnAdRewardedEvent() {
    traceAd("rewarded", "video");
    // Nothing is paid out yet: the video is still on screen, and the closing handler makes the
    // decision.
    VideoAdReward::RewardWillBeGiven = true;
}

void AdNetworkBridge::RewardedVideoOnAdClosedEvent() {
    traceAd("closed", "video");
    // Cleared before the outcome is reported, so code run by VideoWatched or VideoNotWatched
    // already finds the video gone.
    GameServices::RewardedAdIsDisplayed = false;
    if (VideoAdReward::RewardWillBeGiven) {
        engine::logDebug("RewardedVideoOnAdClosedEvent: true");
        VideoAdReward::VideoWatched();
    } else {
        engine::logDebug("RewardedVideoOnAdClosedEvent: false");
        VideoAdReward::VideoNotWatched();
    }
    // Reset only after the test above has read it. Left true, it would make the next video count
    // as watched even if it were closed without a reward notice.
    VideoAdReward::RewardWillBeGiven = false;
}

void AdNetworkBridge::RewardedVideoOnAdShowFailedEvent() {
    engine::logDebug("RewardedVideoOnAdShowFailedEvent");
    traceAd("failed", "video");
    VideoAdReward::VideoNotWatched();
    VideoAdReward::RewardWillBeGiven = false;
    GameServices::RewardedAdIsDisplayed = false;
}

} // namespace skyhop

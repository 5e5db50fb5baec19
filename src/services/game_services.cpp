/*
 * Forwards the game's requests for adverts, sharing, scores and web pages to services looked up in
 * the current world at the moment of each call. Advert calls also raise one of two static flags,
 * which AdIsDisplayed combines, and leave a trace event. Sharing calls meet in GenericShare, while
 * account calls pass straight on to GameServicesWrapper. With no world or no matching service, a
 * call ends quietly, except that a rewarded video request still gets a failure event when there is
 * a world to queue it on.
 */
#include "services/game_services.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/ad_network_bridge.h"
#include "services/advertising_service.h"
#include "services/game_services_wrapper.h"
#include "services/native_companion.h"
#include "services/video_ad_reward.h"

namespace skyhop {

bool GameServices::InterstitialAdIsDisplayed = false;
bool GameServices::RewardedAdIsDisplayed = false;
std::string GameServices::moreTarnwickURL;

namespace {

// Looked up afresh on each call and not kept, so a change of world or service cannot leave a stale
// pointer here.
template <class T> T* current() {
    engine::World* world = engine::World::current();
    return world ? world->service<T>() : nullptr;
}

void traceAd(const char* action, const char* kind) {
    if (engine::World* world = engine::World::current()) {
        world->trace().emit("ad", {{"action", action}, {"kind", kind}});
    }
}

} // namespace

void GameServices::LoadAd(const std::string&) {
    AdvertisingService* service = current<AdvertisingService>();
    if (!service) {
        return;
    }
    // Traced after the service check, so a "load" event means there was a service to ask.
    traceAd("load", "interstitial");
    service->loadInterstitial();
}

bool GameServices::IsAdLoaded() {
    AdvertisingService* service = current<AdvertisingService>();
    return service && service->isInterstitialReady();
}

void GameServices::ShowAd() {
    AdvertisingService* service = current<AdvertisingService>();
    if (!service) {
        // Nothing would ever close it, and the music would stay silent.
        return;
    }
    // Raised before the service is called: if the service reported a close or failure from inside
    // showInterstitial, raising the flag afterwards would undo that.
    InterstitialAdIsDisplayed = true;
    traceAd("show", "interstitial");
    service->showInterstitial();
}

void GameServices::ShowRewardedAd() {
    // Raised even before the service is looked up, unlike in ShowAd, because the path without a
    // service still answers with a failure event.
    RewardedAdIsDisplayed = true;
    // Cleared before the new request, so a reward left from an earlier video cannot be taken for
    // this one's.
    VideoAdReward::RewardWillBeGiven = false;
    traceAd("show", "video");
    if (AdvertisingService* service = current<AdvertisingService>()) {
        service->showRewardedVideo();
        return;
    }
    // The screen that asked has already given up its dialog; it hears the failure as it would
    // from a service, on the main loop.
    if (engine::World* world = engine::World::current()) {
        world->queue().post([] { AdNetworkBridge::RewardedVideoOnAdShowFailedEvent(); });
    }
}

bool GameServices::IsRewardedVideoAvailable() {
    AdvertisingService* service = current<AdvertisingService>();
    return service && service->isRewardedVideoAvailable();
}

// True from the request onwards, which can be before any picture is on the screen.
bool GameServices::AdIsDisplayed() {
    return InterstitialAdIsDisplayed || RewardedAdIsDisplayed;
}

void GameServices::ShowExitConfirm() {
    if (NativeCompanion* companion = current<NativeCompanion>()) {
        companion->showExitConfirm();
    }
}

void GameServices::SocialShare(const std::string&, const std::string& message) {
    GenericShare(message, false, false, false);
}

void GameServices::SocialShareWithScreenshot(const std::string&, const std::string& message) {
    GenericShare(message, false, false, false);
}

// SocialShare and SocialShareWithScreenshot both end here, and only the message text reaches the
// companion.
void GameServices::GenericShare(const std::string& message, bool, bool, bool) {
    if (NativeCompanion* companion = current<NativeCompanion>()) {
        companion->openSharePanel(message);
    }
}

bool GameServices::IsPlayerSignedIn() {
    return GameServicesWrapper::IsSignedIn();
}

void GameServices::SubmitScore(const std::string& leaderboardId, std::int64_t score) {
    GameServicesWrapper::ReportScore(leaderboardId, score);
}

void GameServices::ShowLeaderboard(const std::string&) {
    GameServicesWrapper::ShowLeaderboard();
}

void GameServices::ReportAchievement(const std::string& achievementId) {
    GameServicesWrapper::ReportAchievement(achievementId);
}

void GameServices::ShowAchievements() {
    GameServicesWrapper::ShowAchievements();
}

void GameServices::OpenMoreTarnwick() {
    if (moreTarnwickURL.empty()) {
        engine::logDebug("No store page address is configured");
        return;
    }
    if (NativeCompanion* companion = current<NativeCompanion>()) {
        companion->openUrl(moreTarnwickURL);
    }
}

} // namespace skyhop

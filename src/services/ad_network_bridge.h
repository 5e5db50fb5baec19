#pragma once

#include "services/advertising_service.h"

#include <string>

namespace skyhop {

// The game's side of the advertising service: starts it, and turns its notifications into the
// two "advert on screen" flags of GameServices and into the reward decision of VideoAdReward.
//
// Init runs at every start of the title screen. The service keeps one listener, so registering
// again replaces the handlers instead of adding a second set: each notification runs its handler
// once, and a video can never be rewarded twice.
class AdNetworkBridge {
public:
    static void Init(const std::string& appKeyId);

    // Runs the handler of one notification.
    static void onNotice(AdvertisingService::NOTICE notice);

    static void SdkInitializationCompletedEvent();
    static void InterstitialOnAdShowFailedEvent();
    static void InterstitialOnAdClosedEvent();
    static void RewardedVideoOnAdRewardedEvent();
    static void RewardedVideoOnAdClosedEvent();
    static void RewardedVideoOnAdShowFailedEvent();
};

} // namespace skyhop

#pragma once

#include <functional>
#include <string>

namespace skyhop {

// The outside service that fills the screen with adverts: interstitials the game asks to load and
// then show, and rewarded videos it loads by itself. Found as the world's AdvertisingService;
// without one the game simply shows no adverts.
//
// Every notification reaches the listener on the engine's main loop, never inside the call that
// caused it, exactly as a phone's advertising service answers from its own thread.
class AdvertisingService {
public:
    enum class NOTICE {
        INITIALIZATION_COMPLETED,
        INTERSTITIAL_READY,
        INTERSTITIAL_LOAD_FAILED,
        INTERSTITIAL_OPENED,
        INTERSTITIAL_CLICKED,
        INTERSTITIAL_SHOW_SUCCEEDED,
        INTERSTITIAL_SHOW_FAILED,
        INTERSTITIAL_CLOSED,
        REWARDED_OPENED,
        REWARDED_AVAILABLE,
        REWARDED_UNAVAILABLE,
        REWARDED_CLICKED,
        REWARD_EARNED,
        REWARDED_CLOSED,
        REWARDED_SHOW_FAILED,
    };
    using Listener = std::function<void(NOTICE)>;

    virtual ~AdvertisingService() = default;

    // The service has one listener: setting it again replaces the last one, so the game can
    // register at every start of its title screen and still hear each notification once.
    virtual void setListener(Listener listener) = 0;
    // Starts the service with the application's key; INITIALIZATION_COMPLETED follows once.
    // Later calls change nothing.
    virtual void initialize(const std::string& appKey) = 0;
    // The integration check a service runs once after it has started.
    virtual void validateIntegration() = 0;

    // INTERSTITIAL_READY or INTERSTITIAL_LOAD_FAILED follows.
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    // Shows the loaded interstitial (opened, shown ... closed), or INTERSTITIAL_SHOW_FAILED.
    virtual void showInterstitial() = 0;

    virtual bool isRewardedVideoAvailable() const = 0;
    // Plays a video (opened, perhaps REWARD_EARNED, closed), or REWARDED_SHOW_FAILED.
    virtual void showRewardedVideo() = 0;
};

} // namespace skyhop

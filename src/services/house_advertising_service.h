#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "services/advertising_service.h"

#include <string>

namespace engine {
class World;
} // namespace engine

namespace skyhop {

// The desktop's advertising service: the game's own adverts, shown as full-screen screens
// (HouseAdOverlay) built from the templates named below. It starts a moment after initialize,
// needs a moment to load each interstitial and each video, loads a video by itself once started
// and again after each one shown, and answers every request with notifications through the
// main loop. It lives on a root object that survives scene loads and is the world's
// AdvertisingService while that object lives.
//
// The application key is accepted as it is: the house service has no account to check it with.
class HouseAdvertisingService : public engine::Behaviour, public AdvertisingService {
public:
    static constexpr double START_SECONDS = 0.5;
    static constexpr double LOAD_SECONDS = 1.5;
    static constexpr const char* INTERSTITIAL_TEMPLATE = "house_interstitial_pref";
    static constexpr const char* REWARDED_VIDEO_TEMPLATE = "house_rewarded_video_pref";

    // A root object named "HouseAdvertising" carrying the service.
    static HouseAdvertisingService* create(engine::World& world);

    bool started() const { return started_; }
    // The advert on screen, or empty.
    engine::ObjectRef overlay() const { return overlay_; }

    void setListener(Listener listener) override;
    void initialize(const std::string& appKey) override;
    void validateIntegration() override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override { return videoAvailable_; }
    void showRewardedVideo() override;

    // Created: becomes the world's advertising service.
    void awake() override;
    // Every frame: the start and the loads advance by the frame's real time.
    void update() override;

protected:
    void detached() override;

private:
    // A countdown in real seconds; negative when not running.
    struct Countdown {
        double left = -1;
        void begin(double seconds) { left = seconds; }
        bool running() const { return left >= 0; }
        // True once, on the frame it runs out.
        bool advance(double seconds);
    };

    void post(NOTICE notice);
    void deliver(NOTICE notice);
    // The advert from the template, or nothing when it cannot be built or one is on screen.
    bool openOverlay(const char* templateName, bool video);
    void overlayClosed(bool video);

    Listener listener_;
    bool started_ = false;
    Countdown startCountdown_;
    Countdown interstitialLoad_;
    bool interstitialReady_ = false;
    Countdown videoLoad_;
    bool videoAvailable_ = false;
    engine::ObjectRef overlay_;
};

} // namespace skyhop

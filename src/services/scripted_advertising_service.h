#pragma once

#include "services/advertising_service.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MainQueue;
} // namespace engine

namespace skyhop {

// An advertising service whose answers a test orders. It records every request, answers the
// "ready" questions from plain fields, and sends only the notifications the test asks for, through
// the main loop's queue like a real service.
class ScriptedAdvertisingService : public AdvertisingService {
public:
    // The queue must outlive the service.
    explicit ScriptedAdvertisingService(engine::MainQueue& queue) : queue_(queue) {}
    ~ScriptedAdvertisingService() override;

    bool interstitialReady = false;
    bool rewardedVideoAvailable = false;
    // Every request in order: "initialize <key>", "validate", "load interstitial",
    // "show interstitial", "show rewarded video".
    std::vector<std::string> requests;

    // Posts the notification; the listener hears it when the queue is next drained.
    void notify(NOTICE notice);
    int requestCount(const std::string& request) const;

    void setListener(Listener listener) override;
    void initialize(const std::string& appKey) override;
    void validateIntegration() override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady; }
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override { return rewardedVideoAvailable; }
    void showRewardedVideo() override;

private:
    engine::MainQueue& queue_;
    Listener listener_;
    // Shared with the posted work, which may run after this service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace skyhop

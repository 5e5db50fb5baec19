/*
 * Records each request as text and answers none by itself; notifications leave only through
 * notify(), which posts them to the queue given at construction.
 */
#include "services/scripted_advertising_service.h"

#include "engine/core/main_queue.h"

#include <algorithm>

namespace skyhop {

ScriptedAdvertisingService::~ScriptedAdvertisingService() {
    *alive_ = false;
}

void ScriptedAdvertisingService::notify(NOTICE notice) {
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, notice] {
        auto live = alive.lock();
        // The order matters: listener_ is read through this, which is valid only if the service
        // still lives, so the shared flag is checked first.
        if (live && *live && listener_) {
            listener_(notice);
        }
    });
}

int ScriptedAdvertisingService::requestCount(const std::string& request) const {
    // Matches the whole text: after initialize("abc"), "initialize abc" counts 1 and "initialize"
    // counts 0.
    return static_cast<int>(std::count(requests.begin(), requests.end(), request));
}

void ScriptedAdvertisingService::setListener(Listener listener) {
    listener_ = std::move(listener);
}

void ScriptedAdvertisingService::initialize(const std::string& appKey) {
    requests.push_back("initialize " + appKey);
}

void ScriptedAdvertisingService::validateIntegration() {
    requests.push_back("validate");
}

void ScriptedAdvertisingService::loadInterstitial() {
    requests.push_back("load interstitial");
}

void ScriptedAdvertisingService::showInterstitial() {
    requests.push_back("show interstitial");
}

void ScriptedAdvertisingService::showRewardedVideo() {
    requests.push_back("show rewarded video");
}

} // namespace skyhop

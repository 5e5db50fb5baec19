/*
 * Runs the game's own adverts on three frame-driven countdowns and one overlay slot. update()
 * turns an expired countdown into a flag and a notification. A show method spends the ready flag
 * only once the overlay has opened, and overlayClosed() ends the round, starting the next load for
 * videos but not for interstitials. Notifications go through post(), which queues them on the
 * world's main loop.
 */
#include "services/house_advertising_service.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/house_ad_overlay.h"

namespace skyhop {

bool HouseAdvertisingService::Countdown::advance(double seconds) {
    if (!running()) {
        return false;
    }
    left -= seconds;
    // Frame lengths do not add up exactly: a countdown of 0.5 s ends on the 30th frame of 1/60 s.
    if (left > 1e-9) {
        return false;
    }
    // Negative means stopped, so the expiry is reported once per begin(). With 0.5 s frames a
    // countdown of 1.5 goes 1.0, 0.5, 0 and returns true on the third.
    left = -1;
    return true;
}

HouseAdvertisingService* HouseAdvertisingService::create(engine::World& world) {
    engine::GameObject* object = world.create("HouseAdvertising");
    object->setPersistent(true);
    return object->addComponent<HouseAdvertisingService>();
}

void HouseAdvertisingService::awake() {
    world().setService<AdvertisingService>(this);
}

void HouseAdvertisingService::detached() {
    // Another service may have registered itself since awake(); that one must stay registered.
    if (world().service<AdvertisingService>() == this) {
        world().setService<AdvertisingService>(nullptr);
    }
}

void HouseAdvertisingService::setListener(Listener listener) {
    listener_ = std::move(listener);
}

void HouseAdvertisingService::initialize(const std::string&) {
    // A repeated call neither restarts the delay nor posts a second INITIALIZATION_COMPLETED.
    if (startCountdown_.running() || started_) {
        return;
    }
    startCountdown_.begin(START_SECONDS);
}

void HouseAdvertisingService::validateIntegration() {
    if (world().hasTemplate(INTERSTITIAL_TEMPLATE) &&
        world().hasTemplate(REWARDED_VIDEO_TEMPLATE)) {
        engine::logDebug("House adverts: integration valid");
    } else {
        engine::logWarning("house adverts: the advert templates are not registered, so every "
                           "advert will fail to show");
    }
}

void HouseAdvertisingService::update() {
    double seconds = world().time().unscaledDeltaTime;
    if (startCountdown_.advance(seconds)) {
        started_ = true;
        post(NOTICE::INITIALIZATION_COMPLETED);
        // Begun before videoLoad_ is advanced below, so the load already counts this frame: with
        // 0.5 s frames the video is available two frames after the start, not three.
        videoLoad_.begin(LOAD_SECONDS);
    }
    if (interstitialLoad_.advance(seconds)) {
        interstitialReady_ = true;
        post(NOTICE::INTERSTITIAL_READY);
    }
    if (videoLoad_.advance(seconds)) {
        videoAvailable_ = true;
        post(NOTICE::REWARDED_AVAILABLE);
    }
}

void HouseAdvertisingService::loadInterstitial() {
    if (!started_) {
        post(NOTICE::INTERSTITIAL_LOAD_FAILED);
        return;
    }
    if (interstitialReady_) {
        post(NOTICE::INTERSTITIAL_READY);
        return;
    }
    // A request made during a load joins it, and one INTERSTITIAL_READY answers both.
    if (!interstitialLoad_.running()) {
        interstitialLoad_.begin(LOAD_SECONDS);
    }
}

void HouseAdvertisingService::showInterstitial() {
    // The flag is tested first, so no overlay is built without a loaded advert. A failed opening
    // leaves the flag set and the advert can be tried again.
    if (!interstitialReady_ || !openOverlay(INTERSTITIAL_TEMPLATE, false)) {
        post(NOTICE::INTERSTITIAL_SHOW_FAILED);
        return;
    }
    interstitialReady_ = false;
    post(NOTICE::INTERSTITIAL_OPENED);
    post(NOTICE::INTERSTITIAL_SHOW_SUCCEEDED);
}

void HouseAdvertisingService::showRewardedVideo() {
    if (!videoAvailable_ || !openOverlay(REWARDED_VIDEO_TEMPLATE, true)) {
        post(NOTICE::REWARDED_SHOW_FAILED);
        return;
    }
    videoAvailable_ = false;
    post(NOTICE::REWARDED_OPENED);
    post(NOTICE::REWARDED_UNAVAILABLE);
}

bool HouseAdvertisingService::openOverlay(const char* templateName, bool video) {
    if (overlay_ || ServiceScreen::anyOpen(world())) {
        return false;
    }
    engine::GameObject* root = world().instantiate(templateName);
    if (!root) {
        return false;
    }
    auto* advert = root->getComponentInChildren<HouseAdOverlay>();
    if (!advert) {
        engine::logWarning(std::string("template \"") + templateName +
                           "\" has no advert screen; nothing is shown");
        world().destroy(root);
        return false;
    }
    advert->kind =
        video ? HouseAdOverlay::KIND::REWARDED_VIDEO : HouseAdOverlay::KIND::INTERSTITIAL;
    // The overlay is an object of its own and may outlast the service, so its callbacks hold a Ref
    // and do nothing once that is empty.
    engine::Ref<HouseAdvertisingService> self(this);
    advert->onRewardEarned = [self] {
        if (HouseAdvertisingService* service = self.get()) {
            service->post(NOTICE::REWARD_EARNED);
        }
    };
    advert->onClosed = [self, video] {
        if (HouseAdvertisingService* service = self.get()) {
            service->overlayClosed(video);
        }
    };
    overlay_ = root;
    return true;
}

void HouseAdvertisingService::overlayClosed(bool video) {
    // openOverlay() refuses while this reference is set.
    overlay_.reset();
    if (video) {
        post(NOTICE::REWARDED_CLOSED);
        // The wait for the next video counts from the closing, not from the showing.
        videoLoad_.begin(LOAD_SECONDS);
    } else {
        post(NOTICE::INTERSTITIAL_CLOSED);
    }
}

void HouseAdvertisingService::post(NOTICE notice) {
    engine::Ref<HouseAdvertisingService> self(this);
    world().queue().post([self, notice] {
        if (HouseAdvertisingService* service = self.get()) {
            service->deliver(notice);
        }
    });
}

void HouseAdvertisingService::deliver(NOTICE notice) {
    // The listener is looked up on delivery, so one set after the post still hears the notice.
    if (listener_) {
        listener_(notice);
    }
}

} // namespace skyhop

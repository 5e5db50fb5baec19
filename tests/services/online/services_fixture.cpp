/*
 * Steps a small world by hand in the order of a frame loop and gives the service tests ways to
 * click, wait and count log lines. Every helper that lets game time pass goes through frame, which
 * advances it by a fixed step, so apart from runUntil the outcome depends on the number of frames
 * and not on the speed of the machine. Constructor and destructor both reset the statics, which
 * would otherwise carry state from one test into the next.
 */
#include "services_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "services/achievements.h"
#include "services/ads_manager.h"
#include "services/game_services.h"
#include "services/google_signout_listener.h"
#include "services/video_ad_reward.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace skyhop_test {

void resetServiceStatics() {
    using namespace skyhop;
    GameServices::InterstitialAdIsDisplayed = false;
    GameServices::RewardedAdIsDisplayed = false;
    GameServices::moreTarnwickURL.clear();
    VideoAdReward::reward = VideoAdReward::REWARD::CONTINUE;
    VideoAdReward::RewardWillBeGiven = false;
    VideoAdReward::playScene = {};
    VideoAdReward::levelSelection = {};
    Achievements::reported.clear();
    for (std::size_t i = 0; i < Achievements::achievements.size(); ++i) {
        Achievements::achievements[i] = Achievements::RESOURCE_NAMES[i];
    }
    Achievements::leaderboardId = Achievements::LEADERBOARD_RESOURCE_NAME;
    GoogleSignoutListener::autoSignIn = false;
}

// world is a reference into sound, so sound must be constructed first; the order of the members in
// the header ensures it.
ServicesFixture::ServicesFixture() : world(sound.world), input(sound.world) {
    resetServiceStatics();
    logSink_ = engine::addLogSink(
        [this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
}

ServicesFixture::~ServicesFixture() {
    engine::removeLogSink(logSink_);
    resetServiceStatics();
}

void ServicesFixture::frame(const std::vector<engine::PlatformEvent>& events) {
    engine::GameTime& time = world.time();
    time.unscaledDeltaTime = FRAME_SECONDS;
    time.deltaTime = FRAME_SECONDS * time.timeScale;
    input.beginFrame();
    for (const engine::PlatformEvent& e : events) {
        input.handle(e);
    }
    // Queued work runs before the updates, so what a notice changes is seen by the updates of the
    // same frame.
    world.queue().drain();
    int steps = clock.advance(FRAME_SECONDS, time.timeScale);
    for (int i = 0; i < steps; ++i) {
        world.runFixedUpdates();
        world.finishFixedStep();
    }
    world.runUpdates();
    sound.audio->update();
    world.endFrame();
    ++time.frameCount;
}

void ServicesFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
    }
}

bool ServicesFixture::runUntil(const std::function<bool()>& done, double seconds) {
    // The limit is in real time because an answer from another thread takes real time. The pause
    // of 2 ms gives that thread a chance to work, while each frame still moves the unscaled game
    // time on by 1/60 second.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame();
    }
    return true;
}

void ServicesFixture::click(const engine::GameObject& target) {
    // The camera is looked for from the root of the target's own tree, so a target under a root
    // without a camera fails the assertion below.
    const engine::GameObject* root = &target;
    while (root->parent()) {
        root = root->parent();
    }
    const auto* camera = root->getComponentInChildren<engine::Camera>();
    ASSERT_NE(camera, nullptr) << "nothing draws " << target.name();
    engine::Vec2 at = camera->worldToScreen(target.position().xy());
    // Press and release go into separate frames, so the updates run once with the pointer down.
    frame({{engine::PlatformEvent::Type::PointerDown, at.x, at.y}});
    frame({{engine::PlatformEvent::Type::PointerUp, at.x, at.y}});
}

void ServicesFixture::pressBack() {
    frame({{engine::PlatformEvent::Type::BackKey, 0, 0}});
}

int ServicesFixture::logCount(const std::string& text) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
}

} // namespace skyhop_test

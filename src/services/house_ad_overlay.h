#pragma once

#include "services/service_screen.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace skyhop {

class SimpleButton;
class TextComponent;

// The house advertising service's full-screen advert. An interstitial offers its close button
// after CLOSE_DELAY_SECONDS, counting down meanwhile; a rewarded video counts down VIDEO_SECONDS
// with its close button always there, earns its reward when the count reaches zero, and earns
// nothing when closed before. The back key acts as the close button while that is shown.
//
// Time is the frames' real time, so an advert plays out the same while the game's time scale
// holds the game at 0.
class HouseAdOverlay : public ServiceScreen {
public:
    enum class KIND { INTERSTITIAL, REWARDED_VIDEO };

    static constexpr double CLOSE_DELAY_SECONDS = 3;
    static constexpr double VIDEO_SECONDS = 5;
    static constexpr const char* REWARD_EARNED_TEXT = "REWARD EARNED";
    static constexpr const char* REWARD_IN_TEXT = "REWARD IN ";
    // The figures of the advert hop this high, once every HOP_SECONDS, each a little after the
    // one before.
    static constexpr float HOP_HEIGHT = 12;
    static constexpr double HOP_SECONDS = 0.6;

    KIND kind = KIND::INTERSTITIAL;
    engine::Ref<SimpleButton> closeButton;
    // The seconds left until the close button (interstitial) or the reward (video).
    engine::Ref<TextComponent> countdownText;
    // Optional: an object whose horizontal scale goes from 0 to `progressScale` as the advert
    // plays (to the reward, or to the close button).
    engine::ObjectRef progressBar;
    float progressScale = 1;
    // Optional: the figures that hop.
    std::vector<engine::ObjectRef> performers;

    // Set by the service that shows the advert.
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;

    // Seconds shown so far.
    double elapsed = 0;
    bool rewardEarned = false;

    bool closable() const;

    void start() override;
    void update() override;

protected:
    void closed() override;

private:
    void refresh();
    void showText(const std::string& text);
    void hop();

    // Where each performer stands between hops.
    std::vector<float> performerFloor_;
};

} // namespace skyhop

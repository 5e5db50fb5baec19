/*
 * Plays an advert by adding up frame time and deriving everything on the screen from that one sum.
 * Each update of an open overlay advances the time, grants a due reward, redraws the countdown,
 * button and bar, moves the figures, and only then looks at closing input. The owner learns of the
 * reward and the closing through two optional callbacks.
 */
#include "services/house_ad_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

bool HouseAdOverlay::closable() const {
    return kind == KIND::REWARDED_VIDEO || elapsed >= CLOSE_DELAY_SECONDS;
}

void HouseAdOverlay::start() {
    for (const engine::ObjectRef& performer : performers) {
        engine::GameObject* object = performer.get();
        // A missing performer still gets an entry, so that both lists keep the same indices for
        // hop.
        performerFloor_.push_back(object ? object->localPosition().y : 0);
    }
    // Sets the button, text and bar before the first update, so they do not show the template's
    // values.
    refresh();
}

void HouseAdOverlay::hop() {
    constexpr double PI = 3.14159265358979;
    for (std::size_t i = 0; i < performers.size() && i < performerFloor_.size(); ++i) {
        engine::GameObject* object = performers[i].get();
        if (!object) {
            continue;
        }
        // Each figure is a third of a hop apart from the previous one. At 0.3 seconds the first
        // has phase 0.5 and stands at the full height of 12; the second has phase 0.83 and stands
        // at 6.
        double phase = elapsed / HOP_SECONDS + static_cast<double>(i) / 3;
        auto height = static_cast<float>(HOP_HEIGHT * std::fabs(std::sin(PI * phase)));
        engine::Vec3 p = object->localPosition();
        // Measured from the remembered floor, not the current height, so the hops do not add up
        // and drift upwards.
        object->setLocalPosition({p.x, performerFloor_[i] + height, p.z});
    }
}

void HouseAdOverlay::update() {
    if (!isOpen()) {
        return;
    }
    elapsed += world().time().unscaledDeltaTime;
    if (kind == KIND::REWARDED_VIDEO && !rewardEarned && elapsed >= VIDEO_SECONDS) {
        // Set before the callback, so the reward is granted once. As this comes before the closing
        // check, a close pressed in the same frame does not lose it.
        rewardEarned = true;
        if (onRewardEarned) {
            onRewardEarned();
        }
    }
    refresh();
    hop();
    if (!closable()) {
        return;
    }
    const auto* input = world().service<engine::Input>();
    bool back = input && input->backKeyDown();
    if (back || (closeButton && closeButton->pressed)) {
        close();
    }
}

void HouseAdOverlay::refresh() {
    bool canClose = closable();
    if (closeButton && closeButton->gameObject().activeSelf() != canClose) {
        closeButton->setActive(canClose);
    }
    int secondsLeft = 0;
    if (kind == KIND::INTERSTITIAL) {
        // Rounded up, so the count opens at 3 and still reads 1 at 2.1 seconds; the text goes
        // blank once closing is possible.
        secondsLeft = static_cast<int>(std::ceil(CLOSE_DELAY_SECONDS - elapsed));
        showText(canClose ? std::string() : std::to_string(secondsLeft));
    } else {
        secondsLeft = static_cast<int>(std::ceil(VIDEO_SECONDS - elapsed));
        showText(rewardEarned ? REWARD_EARNED_TEXT : REWARD_IN_TEXT + std::to_string(secondsLeft));
    }
    if (engine::GameObject* bar = progressBar.get()) {
        double shown =
            kind == KIND::REWARDED_VIDEO ? elapsed / VIDEO_SECONDS : elapsed / CLOSE_DELAY_SECONDS;
        // Clamped because time runs on after the end is reached. A video at 2.5 of 5 seconds gives
        // 0.5, or a scale of 20 when progressScale is 40.
        auto fraction = static_cast<float>(std::clamp(shown, 0.0, 1.0));
        engine::Vec2 scale = bar->localScale();
        float across = progressScale * fraction;
        if (scale.x != across) {
            bar->setLocalScale({across, scale.y});
        }
    }
}

void HouseAdOverlay::showText(const std::string& text) {
    // Called every frame through refresh, so the text is set only when it differs, about once a
    // second during a countdown.
    if (countdownText && countdownText->getStringValue() != text) {
        countdownText->setStringValue(text);
    }
}

void HouseAdOverlay::closed() {
    if (onClosed) {
        onClosed();
    }
}

} // namespace skyhop

#pragma once

#include "frontend/popup_window.h"

#include <array>

namespace skyhop {

class SimpleButton;
class TextComponent;

// After a death in endless play: pay coins or watch a rewarded video to go on from the last
// platform, or close to go to the end screen. The game holds still (time scale 0) while it is
// open. Paid continues get dearer through the run: 25, 50, then 100 each.
class ContinuePopup : public PopupWindow {
public:
    static constexpr std::array<int, 3> COSTS{25, 50, 100};

    engine::Ref<SimpleButton> payButton;
    engine::Ref<SimpleButton> watchButton;
    engine::Ref<SimpleButton> closeButton;
    engine::Ref<TextComponent> costText;
    engine::Ref<TextComponent> scoreText;
    // Covers the watch button while no video can be shown.
    engine::ObjectRef watchGreyedOut;
    std::array<int, 3> costs = COSTS;
    int cost = COSTS[0];

    // The price of the next paid continue after `paidContinues` of them in this run.
    int costAfter(int paidContinues) const;

    // Opens over the stopped game with the run's score, the price and the watch button as
    // available.
    void open(bool overlay) override;
    // Every frame while open, after the opening animation: pay, watch, or close (also the back
    // key).
    void update() override;

private:
    void greyWatchButton(bool greyed);
};

} // namespace skyhop

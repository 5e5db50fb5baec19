#pragma once

#include "frontend/popup_window.h"

namespace skyhop {

class OutOfLivesPopup;
class SimpleButton;

// After a lost attempt at a level: play it again, or go back to the level selection. Without
// lives, "yes" hands over to the out-of-lives popup.
class TryAgainPopup : public PopupWindow {
public:
    static constexpr float OVERLAY_OPACITY = 0.3f;

    engine::Ref<SimpleButton> yesButton;
    engine::Ref<SimpleButton> noButton;
    engine::Ref<OutOfLivesPopup> outOfLivesPopup;

    // A lighter overlay than the other dialogs, then the base open.
    void open(bool overlay) override;
    // Every frame while open, after the opening animation: yes, or no (also the back key).
    void update() override;
};

} // namespace skyhop

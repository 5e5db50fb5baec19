#pragma once

#include "frontend/popup_window.h"

namespace skyhop {

class SimpleButton;

// Asks before every saved bit of progress is forgotten. While it is open the back key belongs to
// it and closes it.
class ClearDataPopup : public PopupWindow {
public:
    static constexpr float RESET_SOUND_VOLUME = 1;

    engine::Ref<SimpleButton> yesButton;
    engine::Ref<SimpleButton> noButton;

    // Every frame while open, after the opening animation: yes clears the data, no and the back
    // key close.
    void update() override;

    // Deletes every stored key and returns the progress in memory to a first start.
    static void clearProgress(engine::World& world);
};

} // namespace skyhop

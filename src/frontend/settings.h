#pragma once

#include "frontend/popup_window.h"

namespace skyhop {

class ClearDataPopup;
class SimpleButton;

// The title screen's settings: the sound and music switches, clearing the saved data (through
// the clear-data popup) and the maker's store page. Each switch is a pair of buttons of which one
// is shown: the "disable" button while its channel is on, the "enable" button while it is off.
class Settings : public PopupWindow {
public:
    static constexpr const char* SFX_ENABLED_KEY = "sfx enabled";
    static constexpr const char* MUSIC_ENABLED_KEY = "music enabled";
    static constexpr const char* TITLE_MUSIC = "skyhop_title";

    engine::Ref<SimpleButton> closeButton;
    engine::Ref<SimpleButton> soundDisableButton;
    engine::Ref<SimpleButton> soundEnableButton;
    engine::Ref<SimpleButton> musicDisableButton;
    engine::Ref<SimpleButton> musicEnableButton;
    engine::Ref<SimpleButton> recycleButton;
    engine::Ref<SimpleButton> tarnwickButton;
    engine::Ref<ClearDataPopup> clearDataPopup;

    // The base start hook, then the switches as stored: a missing key counts as on.
    void start() override;
    // Every frame while open, after the opening animation: the buttons, in a fixed order.
    void update() override;

private:
    // Shows `shown` and hides `hidden`; a hidden button drops its press at once.
    static void swap(SimpleButton* shown, SimpleButton* hidden);
    void store(const char* key, int value);
};

} // namespace skyhop

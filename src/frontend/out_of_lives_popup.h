#pragma once

#include "frontend/popup_window.h"

#include <functional>

namespace skyhop {

class SimpleButton;

// No lives left: buy one life for 5 coins, watch a video for three, or play endless mode
// instead. It opens in the level selection (a level chosen without lives) and in the play scene
// (a restart without lives).
class OutOfLivesPopup : public PopupWindow {
public:
    static constexpr int LIFE_PRICE = 5;
    static constexpr float LIFE_SOUND_VOLUME = 0.9f;

    // What the popup needs of the level selection, given by that scene while it lives; in any
    // other scene the owner is empty.
    struct LevelSelectionLink {
        engine::ObjectRef owner;
        // The level the player tried to start without lives.
        std::function<int()> attemptedLevelSelection;
        // Shows the store's coin and life totals in the level selection's counters.
        std::function<void()> showTotals;
    };

    engine::Ref<SimpleButton> closeButton;
    engine::Ref<SimpleButton> payButton;
    engine::Ref<SimpleButton> watchButton;
    engine::Ref<SimpleButton> endlessButton;
    engine::ObjectRef watchGreyedOut;
    LevelSelectionLink levelSelection;
    // A video was asked for from this popup; its watch button stays greyed until the next opening
    // after it.
    bool hasWatchedAd = false;

    // The watch button is usable unless no video is ready or one was asked for already.
    void updateWatchButton();

    void open(bool overlay) override;
    // Every frame while open, after the opening animation: close (also the back key), pay,
    // watch, endless.
    void update() override;

private:
    bool inLevelSelection() const;
    void fadeIn(const char* scene);
};

} // namespace skyhop

#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace skyhop {

class ContinuePopup;
class OutOfLivesPopup;
class SimpleButton;
class TryAgainPopup;

// The play scene's pause panel: the game holds still (time scale 0) while it is shown, and it
// offers to leave the run, restart it or resume. It stands back while one of the game-flow
// popups is open.
class PauseMenu : public engine::Behaviour {
public:
    // A continue bought with a video is followed by the application coming back from that
    // video; a menu opened then would stop the run the player has just paid for.
    static constexpr int CONTINUE_GRACE_STEPS = 10;

    engine::Ref<SimpleButton> exitButton;
    engine::Ref<SimpleButton> restartButton;
    engine::Ref<SimpleButton> resumeButton;
    // The game-flow popups of the same scene.
    engine::Ref<TryAgainPopup> tryAgainPopup;
    engine::Ref<OutOfLivesPopup> outOfLivesPopup;
    engine::Ref<ContinuePopup> continuePopup;

    // Whether the pause menu opens when the application loses or regains the foreground: never
    // over the end screen or a game-flow popup, and not in the first 10 fixed steps after a
    // continue (`continueTimer` counts from 1 at a continue; 0 means none happened). A run
    // without a continue pauses too: a player who leaves the window expects to find the run
    // waiting.
    static bool opensOnApplicationPause(bool endScreenShown, bool popupOpen, int continueTimer);

    bool isOpen() const;
    // One of the try-again, out-of-lives and continue popups is open.
    bool popupOpen() const;
    void open();
    void close();
    // The cog or the back key in the play scene.
    void toggle();
    // The play controller's answer to an application pause or resume: opens the menu when the
    // rule above allows it in the running scene.
    void applicationPaused();

    // Every frame while shown and no game-flow popup is open: exit, restart, resume.
    void update() override;

private:
    void tracePopup(bool opened);
};

} // namespace skyhop

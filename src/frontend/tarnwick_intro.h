#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace skyhop {

// The intro scene's controller: the maker's logo plays by itself (`anim`), this class plays the
// sounds that go with it and opens the title screen after 335 fixed steps, or at once when the
// player lifts a finger. The title screen then appears without a reveal.
class TarnwickIntro : public engine::Behaviour {
public:
    static constexpr int TITLE_STEP = 335;
    static constexpr const char* TITLE_SCREEN = "title screen";

    // The logo animation (editor-set); it plays by itself.
    engine::ObjectRef anim;
    int timer = 0;

    // Before the first update: starts the game-services sign-in.
    void start() override;
    // Every fixed step: the sound schedule and, at the end, the title screen.
    void fixedUpdate() override;
    // Every frame: a released touch opens the title screen at once.
    void update() override;

private:
    void openTitle();
    bool leaving_ = false;
};

} // namespace skyhop

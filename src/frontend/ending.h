#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <string>
#include <vector>

namespace skyhop {

class SimpleButton;

// The "ending" scene's controller: a slow parallax scene with scrolling credits for 3450 fixed
// steps, a congratulation with the player's coin percentage and number of unlocked characters,
// and the figures of the characters the player has not unlocked hidden; then back to the level
// selection. The skip button or the back key goes back at once.
class Ending : public engine::Behaviour {
public:
    static constexpr int DURATION = 3450;
    // Figures of the characters with indices below this are hidden when locked.
    static constexpr int FIGURES_CHECKED = 30;

    engine::ObjectRef background;
    engine::ObjectRef sun;
    engine::ObjectRef prx1;
    engine::ObjectRef prx2;
    engine::ObjectRef prx3;
    engine::ObjectRef prx4;
    engine::ObjectRef roof;
    engine::ObjectRef credits;
    engine::Ref<SimpleButton> skipButton;
    // The skip button's label, drawn half transparent; any object with sprite renderers.
    engine::ObjectRef skipText;
    // Figures by character index.
    std::vector<engine::ObjectRef> characters;
    // Shows the congratulation; a TextComponent or a text line of the scene's own.
    engine::ObjectRef congrats;
    std::string congratsText;
    int timer = 0;

    // The percentage of the normal levels' coins collected, whole, at most 100.
    static int coinPercentage(int collected, int available);
    // The congratulation for a percentage and a number of unlocked characters.
    static std::string buildCongratsText(int percentage, int charactersUnlocked);

    // Before the first update: time scale, hidden figures, the text, the music.
    void start() override;
    // Every fixed step: the layers move; at the end, back to the level selection.
    void fixedUpdate() override;
    // Every frame: the skip button and the back key.
    void update() override;

private:
    void leave();
    bool left_ = false;
};

} // namespace skyhop

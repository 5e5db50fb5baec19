#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <string>
#include <vector>

namespace skyhop {

class CharacterSelect;
class SimpleButton;
class TextComponent;
class UICharacter;

// The screen that closes an endless run, created by the play controller above the play area: the
// run's score and the best score, a bouncing preview of the selected character, and the buttons
// to play again, go to the levels, open the character selection 670 units above, share the score
// and open the game-services views.
class EndScreen : public engine::Behaviour {
public:
    static constexpr float PAN_HEIGHT = 670;
    static constexpr float EXCLAMATION_HEIGHT = 44;
    // The preview figure is dropped again from this local height after a new selection.
    static constexpr float PREVIEW_DROP_HEIGHT = 480;
    static constexpr int PREVIEW_REPLACE_STEPS = 19;
    static constexpr float SOUND_VOLUME = 0.9f;
    static constexpr const char* BEST_SCORE_KEY = "best score";
    static constexpr const char* PRESSED_LEVELS_KEY = "has pressed levels button";
    // Settings key of the web address written into the share texts; the maker's store page when
    // absent.
    static constexpr const char* SHARE_ADDRESS_KEY = "share web address";

    engine::Ref<SimpleButton> playButton;
    engine::Ref<SimpleButton> levelsButton;
    engine::Ref<SimpleButton> characterButton;
    engine::Ref<SimpleButton> shareButton;
    engine::Ref<SimpleButton> achievementButton;
    engine::Ref<SimpleButton> highscoreButton;
    engine::Ref<SimpleButton> achievementGreyButton;
    engine::Ref<SimpleButton> highscoreGreyButton;
    // Hidden when the screen starts and never shown.
    engine::ObjectRef videoRecordingButton;
    // 0: an affordable new character; 1: the levels, while lives remain and a level is locked.
    std::vector<engine::ObjectRef> newEffects;
    engine::Ref<TextComponent> scoreText;
    engine::Ref<TextComponent> bestText;
    engine::Ref<UICharacter> character;
    engine::Ref<CharacterSelect> characterSelect;
    bool panning = false;
    float cameraYTarget = 0;
    bool onCharacterSelect = false;
    int replacingCharacterTimer = 0;
    std::vector<int> exclamationTimer{0, 10};
    std::vector<int> exclamationPauseTimer{0, 0};
    std::vector<int> exclamBobCount{1, 1};

    // The share message for a score: variant 1 boasts, variant 0 challenges.
    static std::string shareText(int variant, int score, const std::string& webAddress);

    // Before the first update: the buttons, the score and its achievement, the best score, the
    // preview, the exclamations and the leaderboard.
    void start() override;
    // Every fixed step: the game-services buttons, the preview replacement, the pan up, the
    // exclamations' bob.
    void fixedUpdate() override;
    // Every frame: the buttons and the back key.
    void update() override;

private:
    void refreshServicesButtons();
    void showSelectedCharacter();
    void panStep();
    // The first time the camera rests on this screen (the play scene's pan up has ended).
    void noticeArrival();
    void share();
    std::string shareAddress() const;

    bool arrived_ = false;
};

} // namespace skyhop

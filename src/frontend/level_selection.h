#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
struct Sprite;
} // namespace engine

namespace skyhop {

class CharacterSelect;
class OutOfLivesPopup;
class Scroller;
class SimpleButton;
class TextComponent;

// The controller of the "level selection" scene: a scrolling row of level buttons (40, or 50
// once the first extreme level is open), the coin and life counters, the endless button, the
// button that pans up to the character selection 710 units above, the cog back to the title and
// the maker's button. A level that was just unlocked plays the opening of its lock.
class LevelSelection : public engine::Behaviour {
public:
    static constexpr float TIME_SCALE = 1.35f;
    static constexpr float BUTTON_SPACING = 68;
    static constexpr int FIRST_EXTREME_LEVEL = 40;
    static constexpr float PAN_HEIGHT = 710;
    // The lock waits this many steps, then plays its frames.
    static constexpr int UNLOCK_FIRST_FRAME_STEP = 60;
    static constexpr int UNLOCK_SOUND_STEP = 65;
    static constexpr int UNLOCK_END = 98;
    static constexpr float EXCLAMATION_HEIGHT = 32;
    static constexpr float SOUND_VOLUME = 0.9f;

    // The level selection of the running scene, or nullptr.
    static LevelSelection* instance;
    // A level that has just been unlocked and must play the lock's opening; 0 = none. It stays
    // set across scenes until the animation has run to its end once.
    static int levelUnlocking;

    engine::Ref<SimpleButton> cogButton;
    engine::Ref<SimpleButton> endlessButton;
    engine::Ref<SimpleButton> characterButton;
    engine::Ref<SimpleButton> tarnwickButton;
    // The layout's game-services sign-in button, hidden here.
    engine::ObjectRef gameServicesButton;
    // The exclamation announcing that a new character is affordable.
    std::vector<engine::ObjectRef> newEffects;
    std::vector<const engine::Sprite*> unlockingSprites;
    engine::Ref<TextComponent> coinText;
    engine::Ref<TextComponent> lifeText;
    // Parent of the level buttons.
    engine::Ref<Scroller> scroller;
    std::string levelButton_pref;
    std::string levelButtonSelected_pref;
    std::string levelButtonExtreme_pref;
    engine::Ref<OutOfLivesPopup> outOfLivesPopup;
    engine::Ref<CharacterSelect> characterSelect;
    // The level buttons, index = level index.
    std::vector<engine::Ref<SimpleButton>> buttons;
    int unlockingTimer = 0;
    engine::ObjectRef unlockingObj;
    engine::Ref<SimpleButton> unlockingButton;
    bool panning = false;
    float cameraYTarget = 0;
    bool onCharacterSelect = false;
    // The level the player tried to start without lives; the out-of-lives popup reads it.
    int attemptedLevelSelection = 0;
    std::vector<int> exclamationTimer{0};
    std::vector<int> exclamationPauseTimer{0};
    std::vector<int> exclamBobCount{1};

    ~LevelSelection() override;

    // Pans the camera up to the character selection, unless a pan is running.
    void panCameraToCharacterSelect();
    // The coin and life counters show the store's totals.
    void showTotals();

    // Created: becomes the instance.
    void awake() override;
    // Before the first update: the level buttons, the scroller, the counters, the exclamation,
    // the music.
    void start() override;
    // Every fixed step: the lock's opening, the pan up, the exclamation's bob.
    void fixedUpdate() override;
    // Every frame: the buttons and the back key.
    void update() override;

private:
    void createButtons();
    void setUpButton(engine::GameObject& button, int index);
    void unlockingStep();
    void panStep();
    void startLevel(int index);
    bool outOfLivesOpen() const;
};

} // namespace skyhop

#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
struct Sprite;
} // namespace engine

namespace skyhop {

class EndScreen;
class LevelSelection;
class Scroller;
class SimpleButton;
class TextComponent;

// The row of the 40 playable characters, each a bouncing preview figure. The figure at the left
// limit of the scroller (the centre of the view) is the candidate: its name is shown with a select
// button when owned, or the price and an unlock button when locked. It sits above the level
// selection (710 units) or above the end screen (670 units); selecting pans back down.
class CharacterSelect : public engine::Behaviour {
public:
    static constexpr int TOTAL_CHARACTERS = 40;
    static constexpr float FIGURE_SPACING = 65;
    static constexpr float PAN_HEIGHT_LEVEL_SELECTION = 710;
    static constexpr float PAN_HEIGHT_END_SCREEN = 670;
    static constexpr int STAR_COUNT = 12;
    static constexpr int STAR_FRAMES = 24;
    static constexpr float STAR_SPEED = 200;
    static constexpr float UNLOCK_VOLUME = 0.85f;

    // Names by character index; also the keys under which the progress store keeps them.
    static const std::array<const char*, TOTAL_CHARACTERS>& characterNames;
    // The guest characters.
    static const std::array<const char*, 11> tarnwickCharacters;
    // Prices in coins by character index.
    static const std::array<int, TOTAL_CHARACTERS> characterCost;

    std::vector<engine::ObjectRef> characters;
    engine::Ref<SimpleButton> selectButton;
    engine::Ref<SimpleButton> unlockButton;
    engine::Ref<TextComponent> characterName;
    engine::Ref<TextComponent> characterCostText;
    // Exactly one of the two is set: the screen this selection belongs to.
    engine::Ref<EndScreen> endScreen;
    engine::Ref<LevelSelection> levelSelectScreen;
    engine::Ref<Scroller> scroller;
    std::string character_pref;
    // The locked look of each character's body and limbs, by character index.
    std::vector<const engine::Sprite*> characterLockedNormalSprites;
    std::vector<const engine::Sprite*> characterLockedLimbSprites;
    engine::Ref<engine::BoxCollider> floorCollider;
    std::string star_pref;
    std::vector<const engine::Sprite*> starSprites;
    std::vector<engine::ObjectRef> stars;
    int indexCharacterSelected = 0;
    int unlockingTimer = 0;
    bool panning = false;
    float cameraYTarget = 0;

    // Name, price and buttons for the candidate.
    void updateElement();
    // Pans back down to the screen below, unless a pan is running.
    void panCameraToEndScreen();
    // Some character is locked and costs no more than the coins owned.
    bool checkForNewCharacterAvailable() const;

    // Before the first update: the figures, the scroller, the floor, the first candidate.
    void start() override;
    // Every fixed step: the pan down, culling, the candidate, the star burst.
    void fixedUpdate() override;
    // Every frame: the select and unlock buttons.
    void update() override;

private:
    void unlock(int c);
    void reportUnlockAchievements() const;
    // The candidate: the element at the scroller's left limit, at most the last index.
    int candidate() const;
    bool screenBelowPanning() const;
};

} // namespace skyhop

/*
 * Plays the closing scene. Starting hides the figures of locked characters and writes the
 * congratulation from the stored progress; after that each fixed step shifts the layers by a fixed
 * amount until the duration is used up. The timer, the skip button and the back key all end in the
 * same leave method, which loads the level selection once and ignores later calls.
 */
#include "frontend/ending.h"

#include "audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/character_select.h"
#include "frontend/ending_text.h"
#include "frontend/progress_store_access.h"
#include "frontend/selection_navigation.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"

#include <algorithm>
#include <cstddef>

namespace skyhop {
namespace {

constexpr const char* LEVEL_SELECTION_SCENE = "level selection";
constexpr float SKIP_LABEL_ALPHA = 0.5f;

// Pairs a layer member of the scene with its movement, so a single loop can move all of them and a
// new layer needs just one more row.
struct LayerDrift {
    engine::ObjectRef Ending::*layer;
    engine::Vec2 perStep;
};

// How far each layer moves per fixed step: the far ones barely, the roof and credits most.
constexpr LayerDrift DRIFTS[] = {
    {&Ending::sun, {0, -0.08f}},  {&Ending::background, {0, -0.15f}}, {&Ending::prx1, {-0.02f, 0}},
    {&Ending::prx2, {-0.03f, 0}}, {&Ending::prx3, {-0.07f, 0}},       {&Ending::prx4, {-0.1f, 0}},
    {&Ending::roof, {-0.26f, 0}}, {&Ending::credits, {0, 0.35f}},
};

} // namespace

// The fraction is cut off, not rounded: 2 of 3 coins is 66.67 and gives 66, so 100 is not shown
// while a coin is missing. With no coins available the result is 100, which also avoids a division
// by zero.
int Ending::coinPercentage(int collected, int available) {
    if (available <= 0) {
        return 100;
    }
    double ratio = static_cast<double>(collected) / static_cast<double>(available) * 100;
    return std::min(100, static_cast<int>(ratio));
}

std::string Ending::buildCongratsText(int percentage, int charactersUnlocked) {
    return "Congratulations!\n\nYou've collected " + std::to_string(percentage) + "% of coins,\n" +
           "and unlocked " + std::to_string(charactersUnlocked) + " out of " +
           std::to_string(CharacterSelect::TOTAL_CHARACTERS) + "\ncharacters.";
}

void Ending::start() {
    // Level selection and play set time scales of their own, so the scene puts it back to 1 to run
    // at its intended length.
    world().time().timeScale = 1;
    GlobalSettings& store = ensureProgressStore(world());
    for (int i = 0; i < FIGURES_CHECKED; ++i) {
        std::size_t index = static_cast<std::size_t>(i);
        if (index >= characters.size()) {
            break;
        }
        engine::GameObject* figure = characters[index].get();
        if (figure && !store.getCharacterUnlocked(CharacterSelect::characterNames[index])) {
            figure->setActive(false);
        }
    }
    if (engine::GameObject* label = skipText.get()) {
        for (auto* renderer : label->getComponentsInChildren<engine::SpriteRenderer>()) {
            renderer->color = {1, 1, 1, SKIP_LABEL_ALPHA};
        }
        if (auto* text = label->getComponent<EndingText>()) {
            text->color = {1, 1, 1, SKIP_LABEL_ALPHA};
            // The glyphs take their colour when they are created, so the same text is set again to
            // rebuild them in the new one.
            text->setText(text->text);
        }
    }
    int unlocked = store.getTotalCharactersUnlocked();
    int percentage = coinPercentage(store.getTotalCoinsCollected(), store.getTotalCoinsInGame());
    congratsText = buildCongratsText(percentage, unlocked);
    if (engine::GameObject* holder = congrats.get()) {
        if (auto* text = holder->getComponent<EndingText>()) {
            text->setText(congratsText);
        }
    }
    if (SoundManager::instance) {
        SoundManager::instance->playMusic("skyhop_title", 1, 0);
    }
}

void Ending::fixedUpdate() {
    // Steps 0 to 3449 move the layers, which takes the credits up 3450 * 0.35 = 1207.5 units in
    // all. Layers missing from the scene are skipped.
    if (timer < DURATION) {
        for (const LayerDrift& drift : DRIFTS) {
            if (engine::GameObject* layer = (this->*drift.layer).get()) {
                engine::Vec3 p = layer->localPosition();
                layer->setLocalPosition({p.x + drift.perStep.x, p.y + drift.perStep.y, p.z});
            }
        }
    } else if (timer == DURATION) {
        leave();
    }
    ++timer;
}

void Ending::update() {
    const auto* input = world().service<engine::Input>();
    if ((skipButton && skipButton->pressed) || (input && input->backKeyDown())) {
        leave();
    }
}

void Ending::leave() {
    // A skip and the end of the timer, or presses in several frames, may all arrive here before
    // the scene is gone; only the first one loads.
    if (left_) {
        return;
    }
    left_ = true;
    loadSceneDirectly(world(), LEVEL_SELECTION_SCENE, true);
}

} // namespace skyhop

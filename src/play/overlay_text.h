#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "ui/sprite_material.h"

#include <string>

namespace skyhop {

class TextComponent;

// The level number shown over the start of a level: two copies of the same number that wobble
// against each other for 105 fixed steps, then fly apart, change colour, fade and put their
// object away. In endless play it shows the "A" glyph at its own size.
class OverlayText : public engine::Behaviour {
public:
    static constexpr int WOBBLE_STEPS = 105;
    static constexpr float WOBBLE_AMPLITUDE = 2;
    static constexpr float WOBBLE_PERIOD = 2.3f;
    // After the wobble the copies first part slowly for 10 steps.
    static constexpr int PARTING_STEPS = 10;
    static constexpr float PARTING_SPEED = 1.5f;
    static constexpr float MAX_SPEED = 15;
    static constexpr int TINT_STEP = 12;
    static constexpr int FADE_STEP = 13;
    static constexpr float FADE = 0.02f;
    static constexpr float NUMBER_SCALE = 1.4f;

    engine::Ref<TextComponent> number1;
    engine::Ref<TextComponent> number2;
    // Given to both texts with the number.
    SpriteMaterial material;
    int timer = 0;
    // 0 while wobbling, then the steps since the copies started to part.
    int separateTimer = 0;
    float speed = PARTING_SPEED;
    float opacity = 1;

    // Both texts show n; any number but "A" is enlarged.
    void setNumber(const std::string& n);
    // Ends the wobble at once.
    void separate();

    // Before the first update: unless a number was given, the one of the play mode, "A" in
    // endless play and the level number otherwise.
    void start() override;

    // Every fixed step: the wobble, then the parting, the tint and the fade.
    void fixedUpdate() override;

private:
    void moveBy(TextComponent* text, float dx);

    bool numberGiven_ = false;
};

} // namespace skyhop

/*
 * Runs a pair of texts through one animation kept in two counters. While separateTimer is 0, timer
 * drives the wobble; once it is nonzero, the same fixed update picks parting, flight, tint and
 * fade by comparing it with step limits. A number set before start wins over the one start would
 * pick. Either text may be missing and the other still moves.
 */
#include "play/overlay_text.h"

#include "engine/core/game_object.h"
#include "services/global_settings.h"
#include "ui/text_component.h"

#include <algorithm>
#include <cmath>

namespace skyhop {
namespace {

constexpr engine::Color NUMBER1_TINT{0, 1, 0.87f, 1};
constexpr engine::Color NUMBER2_TINT{0.96f, 0.76f, 1, 1};

} // namespace

void OverlayText::setNumber(const std::string& n) {
    numberGiven_ = true;
    for (TextComponent* text : {number1.get(), number2.get()}) {
        if (!text) {
            continue;
        }
        text->setStringValue(n);
        if (n != "A") {
            text->setScale2(NUMBER_SCALE);
        }
        text->assignMaterial(material);
    }
}

void OverlayText::separate() {
    separateTimer = 1;
}

void OverlayText::start() {
    if (numberGiven_) {
        return;
    }
    const GlobalSettings* settings = GlobalSettings::instance;
    if (settings && settings->endlessMode) {
        setNumber("A");
    } else {
        // levelSelected counts from zero, so 4 shows "5"; without settings the text is "1".
        setNumber(std::to_string((settings ? settings->levelSelected : 0) + 1));
    }
}

void OverlayText::moveBy(TextComponent* text, float dx) {
    if (text) {
        engine::Vec3 p = text->gameObject().localPosition();
        text->gameObject().setLocalPosition({p.x + dx, p.y, p.z});
    }
}

void OverlayText::fixedUpdate() {
    TextComponent* first = number1.get();
    TextComponent* second = number2.get();
    if (separateTimer == 0) {
        // The copies get opposite offsets, 2 and -2 at timer 0, with a full swing about every 14.5
        // steps (2 pi times 2.3).
        float x = WOBBLE_AMPLITUDE * std::cos(static_cast<float>(timer) / WOBBLE_PERIOD);
        if (first) {
            first->gameObject().setLocalPosition({x, 0, 0});
        }
        if (second) {
            second->gameObject().setLocalPosition({-x, 0, 0});
        }
        ++timer;
        if (timer == WOBBLE_STEPS) {
            separateTimer = 1;
        }
        return;
    }
    // The wobble leaves the count at 1, so the first parting step sees 2 and the slow parting
    // lasts 9 steps, 13.5 units for each copy. From step 11 on both turn round and cross.
    int s = ++separateTimer;
    if (s <= PARTING_STEPS) {
        moveBy(first, PARTING_SPEED);
        moveBy(second, -PARTING_SPEED);
        return;
    }
    moveBy(first, -speed);
    moveBy(second, speed);
    speed = std::min(speed + 1, MAX_SPEED);
    // The tint is written before the fade lowers opacity, so step 13 still shows 1 and step 14
    // shows 0.98.
    if (s >= TINT_STEP) {
        if (first) {
            first->setTint({NUMBER1_TINT.r, NUMBER1_TINT.g, NUMBER1_TINT.b, opacity});
        }
        if (second) {
            second->setTint({NUMBER2_TINT.r, NUMBER2_TINT.g, NUMBER2_TINT.b, opacity});
        }
    }
    if (s >= FADE_STEP) {
        opacity -= FADE;
        if (opacity < 0) {
            opacity = 0;
            gameObject().setActive(false);
        }
    }
}

} // namespace skyhop

#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <memory>

namespace engine {
class Camera;
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace skyhop {

// A tappable control: a sprite over a 2D collider (the hit area) that polls the pointer once per
// frame and turns a press and release on it into `pressed`, true for exactly one of its updates.
// Screens read `pressed` (or `down`) in their own per-frame update; the button clears `pressed`
// at the start of its next update, so each click is seen once whichever of the two runs first.
//
// While held the button shows `spriteDown` and it plays "click" each time it goes down.
class SimpleButton : public engine::Behaviour {
public:
    static constexpr float CLICK_VOLUME = 0.8f;

    const engine::Sprite* spriteUp = nullptr;
    const engine::Sprite* spriteDown = nullptr;
    // Held now.
    bool down = false;
    // A click completed in the latest update.
    bool pressed = false;
    // A press that began elsewhere takes the button when the pointer slides onto it.
    bool allowSlideFromOutside = true;
    // A press that began on the button keeps it held when the pointer leaves it.
    bool allowReleaseOutside = false;
    bool clickable = true;
    // The current press began on this button while it was clickable.
    bool startedInside = false;
    // The renderer whose sprite is swapped, found on this object before the first update (a
    // component of this object lives as long as the button does). None: no picture change.
    engine::SpriteRenderer* spriteRenderer = nullptr;

    bool isDown() const { return down; }
    bool isPressed() const { return pressed; }
    void setClickable(bool a) { clickable = a; }
    // An inactive button is neither drawn nor updated.
    void setActive(bool a);
    // Drops a click that has not been acted on.
    void reset() { pressed = false; }

    std::unique_ptr<engine::Component> clone() const override;

    void start() override;
    void update() override;
    // A button that goes away forgets its press, so it reports no stale click when it returns.
    void onDisable() override;

private:
    // The pointer is on the hit area and the button is clickable.
    bool pointerInside();
    void show(const engine::Sprite* sprite);

    engine::Ref<engine::Camera> camera_;
};

} // namespace skyhop

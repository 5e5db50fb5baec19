/*
 * Runs two step counters that hand over to each other: a contact clears jumpTimer and starts
 * prepareJumpTimer, and the last squash step calls jump, which starts jumpTimer again. The squash
 * runs before the flight, so the step that takes off already shows flight step 1 over the last
 * squash pose. Most moves of the body part are added to its current place, so they depend on each
 * step running once and in order.
 */
#include "frontend/ui_character.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "ui/sprite_material.h"

#include <algorithm>
#include <cstddef>

namespace skyhop {
namespace {

constexpr int SQUASH_STEPS = 15;
// A landing counts only this long after a take-off, so the take-off itself is no landing.
constexpr int MIN_FLIGHT_BEFORE_LANDING = 9;
// The dust puff shows only for a take-off near the starting height.
constexpr float PUFF_NEAR_START = 50;

void showPartLook(const engine::ObjectRef& part, const UICharacter::PartPictures& pictures,
                  bool locked) {
    engine::GameObject* object = part.get();
    auto* renderer = object ? object->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) {
        return;
    }
    bool lockedPicture = locked && pictures.locked;
    if (pictures.own || pictures.locked) {
        renderer->sprite = lockedPicture ? pictures.locked : pictures.own;
    }
    // Applied on every call, also for a plain look, so that a part greyed earlier loses its grey
    // when it is unlocked.
    SpriteMaterial{locked && !lockedPicture}.applyTo(*renderer);
}

} // namespace

void UICharacter::start() {
    body = gameObject().getComponent<engine::RigidBody>();
    yStart = gameObject().position().y;
}

void UICharacter::onContactBegin(const engine::Contact&) {
    // jumpTimer begins at 30, so the first fall onto the floor counts as a landing without a jump
    // before it.
    if (jumpTimer > MIN_FLIGHT_BEFORE_LANDING && prepareJumpTimer == 0) {
        jumpTimer = 0;
        prepareJumpTimer = 1;
    }
}

void UICharacter::jump(float factor) {
    if (jumpTimer != 0) {
        return;
    }
    // The counter starts even without a rigid body, so the parts still play the flight.
    jumpTimer = 1;
    if (engine::RigidBody* rigid = body.get()) {
        rigid->setVelocity({0, JUMP_SPEED * factor});
    }
}

void UICharacter::setLockedLook(bool locked) {
    lockedLook_ = locked;
    showLook();
}

void UICharacter::setSprites(const engine::Sprite* bodySprite, const engine::Sprite* limbSprite,
                             const engine::Sprite* lockedBodySprite,
                             const engine::Sprite* lockedLimbSprite) {
    bodyPictures_ = {bodySprite, lockedBodySprite};
    limbsPictures_ = {limbSprite, lockedLimbSprite};
    showLook();
}

void UICharacter::showLook() {
    showPartLook(characterBody, bodyPictures_, lockedLook_);
    showPartLook(limbs, limbsPictures_, lockedLook_);
    showPartLook(pogoStick, pogoStickPictures, lockedLook_);
    showPartLook(pogoStopper, pogoStopperPictures, lockedLook_);
}

void UICharacter::scalePart(const engine::ObjectRef& part, float sx, float sy,
                            bool inverted) const {
    engine::GameObject* object = part.get();
    if (!object) {
        return;
    }
    // Halves the distance from 1, not the scale itself: for a locked figure 0.6 becomes 0.8. The
    // inversion comes after that, so inverted 0.6 gives 1 / 0.8 = 1.25.
    float k = unlocked ? 1.0f : 0.5f;
    float x = 1 + (sx - 1) * k;
    float y = 1 + (sy - 1) * k;
    object->setLocalScale({x, inverted ? 1 / y : y});
}

void UICharacter::moveBodyPart(const engine::ObjectRef& part, float dy) {
    if (engine::GameObject* object = part.get()) {
        engine::Vec3 p = object->localPosition();
        p.y += dy;
        object->setLocalPosition(p);
    }
}

void UICharacter::fixedUpdate() {
    squashStep();
    flightStep();
    if (jumpTimer == 0) {
        // A landing can count from step 10 on, before flightStep hides the puff at step 14, so it
        // is also hidden here.
        if (engine::GameObject* puff = puffAnim.get()) {
            puff->setActive(false);
        }
    }
}

void UICharacter::squashStep() {
    int t = prepareJumpTimer;
    if (t <= 0) {
        return;
    }
    float tf = static_cast<float>(t);
    float a = 125;
    if (t <= 11) {
        if (t <= 3) {
            // The body sinks 18 in steps 1 to 3 and 7.2 in steps 4 to 9, rests for two steps, then
            // rises 4 in steps 12 to 15.
            moveBodyPart(characterBody, -6);
        } else if (t <= 9) {
            moveBodyPart(characterBody, -1.2f);
        }
        float sy = 1 - tf / 30;
        scalePart(pogoStick, 1, sy);
        scalePart(limbs, 1, sy, true);
        // The body's width grows from 1.05 at step 1 to 1.3 at step 11, then stays at 1.25.
        a = 105 + 2.5f * (tf - 1);
    } else {
        moveBodyPart(characterBody, 1);
    }
    scalePart(characterBody, a / 100, t == 1 ? 0.75f : 0.6f);
    float sx = 1 + tf / 17;
    // The stopper flattens as it widens: at step 15 an unlocked figure has about 1.88 by 0.27.
    scalePart(pogoStopper, sx, 0.5f / sx);
    engine::GameObject* stick = pogoStick.get();
    engine::GameObject* anchor = topOfStopper.get();
    if (stick && anchor) {
        // Comes after the stopper is scaled, so the stick follows wherever the anchor is in this
        // step.
        stick->setPosition(anchor->position());
    }
    prepareJumpTimer = t + 1;
    if (t == SQUASH_STEPS) {
        // The landing set jumpTimer to 0, so jump does not refuse here.
        jump(unlocked ? 1.0f : LOCKED_JUMP_FACTOR);
        prepareJumpTimer = 0;
    }
}

void UICharacter::flightStep() {
    int j = jumpTimer;
    if (j <= 0) {
        return;
    }
    if (engine::GameObject* puff = puffAnim.get()) {
        if (j <= 13) {
            if (j == 1 && std::abs(gameObject().position().y - yStart) <= PUFF_NEAR_START) {
                puff->setActive(true);
            }
            // Step 1 shows picture 0 and each later picture lasts two steps, up to picture 6 at
            // steps 12 and 13.
            std::size_t frame = static_cast<std::size_t>(j / 2);
            auto* renderer = puff->getComponent<engine::SpriteRenderer>();
            if (renderer && frame < puffSprites.size()) {
                renderer->sprite = puffSprites[frame];
            }
        } else {
            puff->setActive(false);
        }
    }
    float jf = static_cast<float>(j);
    if (j <= 32) {
        // Shrinks from about 1.19 to exactly 1 at step 32, so nothing snaps when the stretch ends.
        float sy = 1.2f - jf / 160;
        scalePart(pogoStick, 1, sy);
        scalePart(limbs, 1, sy, true);
        if (j <= 12) {
            if (engine::GameObject* part = characterBody.get()) {
                // Sets the place outright, from height 14 to 25, which wipes out the offsets added
                // by the last flight and squash; without it the body would drift from jump to
                // jump.
                part->setLocalPosition({0, 13 + jf, 0.4f});
            }
        } else {
            moveBodyPart(characterBody, 0.15f);
        }
        // The width recovers from 0.75 and is capped at 1 from step 16 on.
        scalePart(characterBody, std::min(75 + 1.78f * (jf - 1), 100.0f) / 100, 1);
        scalePart(pogoStopper, 1, 1);
        if (engine::GameObject* stick = pogoStick.get()) {
            stick->setLocalPosition({0, -3, 0});
        }
    } else if (j >= 38 && j <= 49) {
        moveBodyPart(characterBody, -0.15f);
    }
    jumpTimer = j + 1;
}

} // namespace skyhop

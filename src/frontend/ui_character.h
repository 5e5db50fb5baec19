#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <vector>

namespace engine {
class RigidBody;
struct Sprite;
} // namespace engine

namespace skyhop {

// A small preview figure bouncing on its pogo stick by itself: it falls onto its floor, squashes
// for 15 fixed steps and takes off straight up, stretching in flight. A locked figure (`unlocked`
// false) has the locked look, takes off at 0.6 of the speed and deforms half as much.
class UICharacter : public engine::Behaviour {
public:
    static constexpr float JUMP_SPEED = 270;
    static constexpr float LOCKED_JUMP_FACTOR = 0.6f;

    engine::Ref<engine::RigidBody> body;
    // The parts that are squashed and stretched, each with a sprite renderer.
    engine::ObjectRef characterBody;
    engine::ObjectRef pogoStick;
    engine::ObjectRef pogoStopper;
    engine::ObjectRef limbs;
    // Where the stick is put back while squashing.
    engine::ObjectRef topOfStopper;
    // Dust puff at take-off; optional.
    engine::ObjectRef puffAnim;
    std::vector<const engine::Sprite*> puffSprites;
    // Steps since take-off; 0 on the ground.
    int jumpTimer = 30;
    // Steps of the squash before take-off; 0 when none runs.
    int prepareJumpTimer = 0;
    float yStart = 0;
    bool unlocked = true;

    // Takes off with vertical speed 270 × factor; only from the ground.
    void jump(float factor);
    // Owned figures are drawn plainly; locked ones with the locked look.
    void setLockedLook(bool locked);
    // The body and limb pictures.
    void setSprites(const engine::Sprite* bodySprite, const engine::Sprite* limbSprite);

    // Before the first update: the rigid body and the starting height.
    void start() override;
    // Every fixed step: the squash, the flight and the dust puff.
    void fixedUpdate() override;
    // A landing starts the squash.
    void onContactBegin(const engine::Contact& contact) override;

private:
    void squashStep();
    void flightStep();
    // Scales a part by (sx, sy), half as much for a locked figure; inverted: 1 / y vertically.
    void scalePart(const engine::ObjectRef& part, float sx, float sy, bool inverted = false) const;
    static void moveBodyPart(const engine::ObjectRef& part, float dy);
};

} // namespace skyhop

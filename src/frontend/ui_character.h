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

    // A part's own picture and the picture of its locked look: a pale cool silhouette that keeps
    // the outline and the shading. A part without a locked picture is greyed by the engine
    // instead; a part given neither picture keeps whatever its renderer shows.
    struct PartPictures {
        const engine::Sprite* own = nullptr;
        const engine::Sprite* locked = nullptr;
    };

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
    // Set with the template; the body's and the limbs' come with the character (setSprites).
    PartPictures pogoStickPictures;
    PartPictures pogoStopperPictures;

    // Takes off with vertical speed 270 × factor; only from the ground.
    void jump(float factor);
    // Owned figures are drawn plainly; locked ones with the locked look.
    void setLockedLook(bool locked);
    // The character's body and limb pictures, with their locked looks when it has them; shown in
    // the current look.
    void setSprites(const engine::Sprite* bodySprite, const engine::Sprite* limbSprite,
                    const engine::Sprite* lockedBodySprite = nullptr,
                    const engine::Sprite* lockedLimbSprite = nullptr);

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
    // Every part in the look that `lockedLook_` says.
    void showLook();

    PartPictures bodyPictures_;
    PartPictures limbsPictures_;
    bool lockedLook_ = false;
};

} // namespace skyhop

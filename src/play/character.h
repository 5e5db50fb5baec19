#pragma once

#include "engine/core/object_ref.h"
#include "engine/core/vec.h"
#include "engine/physics/physics_material.h"
#include "play/player_character.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider;
class RigidBody;
class SpriteRenderer;
struct Contact;
struct Sprite;
} // namespace engine

namespace skyhop {

class ConveyorPlatform;
class LandingElement;
class Platform;

// The player character: a rider on a pogo stick that bounces by itself. Every landing pins the
// stick's tip and compresses the stick for 19 fixed steps; then the rider is launched with a fixed
// speed along its tilt. The player's only control is that tilt, steered by dragging a finger
// sideways; a lifted finger lets it return to upright. Contacts from above land the rider, any
// other contact kills it; taking off from a finish tile ends the level.
//
// The object carries its own rigid body and the stick's polygon collider; the child
// `characterBody` carries the rider's circle collider. The parts are children whose local
// position and scale the compression and the flight animate.
class Character : public PlayerCharacter {
public:
    // Cosine of the tilt above which a launch has no horizontal speed (about 4.44 degrees).
    static constexpr float SNAP_HIGH = 0.997f;
    // Steepest tilt either way, in degrees.
    static constexpr float MAX_ANGLE = 30;
    // The tilt returns to upright when the finger is lifted.
    static constexpr bool RECENTERING = true;
    // Degrees of tilt per screen width of sideways drag; dragging right tilts clockwise.
    static constexpr float DRAG_FACTOR = -160;
    // World units per second along the tilt at every launch.
    static constexpr float LAUNCH_SPEED = 270;
    // A spring under the rider multiplies the next launch's vertical speed.
    static constexpr float PAD_FACTOR = 1.29f;
    // Cosine of 30 degrees: the bottom of the soft band, where the horizontal factor reaches 1.
    static constexpr float SOFT_BAND_BOTTOM = 0.8660254f;
    // 1 / (SNAP_HIGH - SOFT_BAND_BOTTOM).
    static constexpr float SOFT_BAND_SCALE = 7.635069f;
    // The compression lasts 19 fixed steps; the launch comes when its timer reaches 20.
    static constexpr int COMPRESSION_END = 20;
    // Downward speed never exceeds this while the rider is not finished.
    static constexpr float MAX_FALL_SPEED = 400;
    // The rider falls with 300 units per second squared: the widest generated gap (8 cells with
    // a 2-cell climb) is then crossed at full tilt with some 60 units to spare, and an upright
    // launch peaks about 119 units up, a little above the 105 units of the falling platforms'
    // "too low" rule. The engine's own gravity is earth's at 16 units per metre.
    static constexpr float RIDER_GRAVITY = 300;
    static constexpr float GRAVITY_SCALE = RIDER_GRAVITY / (9.81f * 16);
    // The loose stick and the debris fall faster than the rider.
    static constexpr float LOOSE_GRAVITY_SCALE = 3;
    // Landing tolerance below the top of a platform piece, and of an element.
    static constexpr float PLATFORM_MARGIN = 4;
    static constexpr float ELEMENT_MARGIN = 14;
    // A contact this soon after a launch moves the tip back onto the box but starts no
    // compression.
    static constexpr int EARLY_CONTACT_STEPS = 9;
    static constexpr int DEATH_SEQUENCE_STEPS = 90;
    static constexpr int FINISH_JINGLE_STEP = 6;
    static constexpr int FINISH_SEQUENCE_STEPS = 130;
    static constexpr float RECENTERING_START = 0.5f;
    static constexpr float RECENTERING_GAIN = 0.2f;
    static constexpr float RECENTERING_MAX = 4;
    // Start-up: the character cell lies two rows above its platform; the rider then drops in
    // from 37 units higher.
    static constexpr float START_RAISE = 37;
    static constexpr float TOO_LOW_MARGIN = 15;
    // The last of the 50 levels has no level after it to unlock.
    static constexpr int HIGHEST_LEVEL_INDEX = 49;

    // --- Parts, wired by the template ---------------------------------------------------------
    // The character's own rigid body, found before the first update.
    engine::RigidBody* body = nullptr;
    // The rider's body (with the circle collider), the stick, the rubber stopper at its foot and
    // the legs (a child of the stick, scaled inversely so they keep their shape).
    engine::ObjectRef characterBody;
    engine::ObjectRef pogoStick;
    engine::ObjectRef pogoStopper;
    engine::ObjectRef limbs;
    // The bottom tip of the stick (the contact point), the top of the stopper where the stick
    // sits during a compression, and the middle of the stick (reference for impacts).
    engine::ObjectRef tip;
    engine::ObjectRef topOfStopper;
    engine::ObjectRef middleOfStick;
    std::uint32_t groundCollisionMask = 0;
    // The pop of a death or of a stomped friend; alarm droid's death explodes instead.
    engine::ObjectRef popAnim;
    std::vector<const engine::Sprite*> popSprites;
    std::vector<const engine::Sprite*> explodeSprites;
    // The dust puff at every launch; the object is created before the first update.
    engine::ObjectRef puffAnim;
    std::vector<const engine::Sprite*> puffSprites;
    // The selected character's pictures.
    const engine::Sprite* normalSprite = nullptr;
    const engine::Sprite* deathSprite = nullptr;
    const engine::Sprite* limbSprite = nullptr;
    // Debris of the characters that burst into pieces, by character (see debrisFor).
    std::vector<const engine::Sprite*> alarmDroidDebrisSprites;
    std::vector<const engine::Sprite*> arcadeMachineDebrisSprites;
    std::vector<const engine::Sprite*> greenDebrisSprites;
    std::vector<const engine::Sprite*> purpleDebrisSprites;
    std::vector<const engine::Sprite*> ferrisDebrisSprites;
    std::vector<const engine::Sprite*> paperBagDebrisSprites;
    std::vector<const engine::Sprite*> siameseDebrisSprites;
    std::vector<const engine::Sprite*> gooDebrisSprites;
    std::vector<const engine::Sprite*> gogglesDebrisSprites;
    // The pool of the selected character's debris, one inactive object per debris sprite.
    std::vector<engine::ObjectRef> deathParticles;
    // Given to the colliders at death.
    engine::PhysicsMaterial materialDead;
    // The renderer of the rider's body picture (on characterBody or a child of it).
    engine::Ref<engine::SpriteRenderer> bodySr;

    // --- State ----------------------------------------------------------------------------------
    // Fixed steps since the last launch, counting up without end; 0 during a compression.
    int jumpTimer = 64;
    // 0, or the step (1-19) of the running compression.
    int prepareJumpTimer = 0;
    // 0, or the fixed steps since the pop started.
    int popAnimTimer = 0;
    // World point of a fatal hit.
    engine::Vec2 deathImpact;
    // A finger is down.
    bool holding = false;
    // The tilt in degrees; positive is counter-clockwise and launches to the left.
    float lockedAngle = 0;
    // The same tilt in radians, always lockedAngle * pi / 180.
    float lockedAngleRadians = 0;
    // Lower cosine bound of the soft band; every launch sets it to cos 30 before using it.
    float SNAP_LOW = 0.872f;
    // The finger's x at the previous frame and this frame's sideways travel, as fractions of the
    // screen width.
    float xTouchStart = 0;
    float swipeValue = 0;
    // The platform under the stick since the last contact; cleared at each launch. A moving one
    // also carries the pinned tip, as does a conveyor.
    engine::Ref<Platform> genericPlatform;
    engine::Ref<Platform> movingPlatform;
    engine::Ref<ConveyorPlatform> conveyorPlatform;
    // The next launch is boosted by a spring (set by a lifter).
    bool nextJumpIsPad = false;
    // The last contact touched the rider's body rather than the stick.
    bool hitBody = false;
    // Where the tip is pinned during a compression.
    engine::Vec3 tipLockedPosition;
    // A walker stomp is under way; cleared 4 steps after the next launch.
    bool stomping = false;
    DEATH_TYPE deathType = GENERIC;
    // Degrees per fixed step by which the tilt returns to upright.
    float recenteringSpeed = RECENTERING_START;
    // Frames the finger has been down.
    int holdingTimer = 0;
    // The steering hint: the player has turned both ways with a long hold.
    bool tutorialAction = false;
    int tutorialActionDir = 0;

    // The name written in the "DEATH: " log line and the death trace.
    static const char* deathTypeName(DEATH_TYPE type);
    // The horizontal launch factor for a tilt whose cosine is c: 0 in the dead zone around
    // upright, 0.5 to 1 across the soft band down to snapLow, 1 beyond.
    static float horizontalFactor(float c, float snapLow = SOFT_BAND_BOTTOM);
    // The launch velocity for a tilt in radians, without a spring.
    static engine::Vec2 launchVelocity(float radians);

    // Adds degrees to the tilt, within -30..30; nothing while dead.
    void rotate(float value);
    // Sets the rotation; during a compression (aroundCenter false) the rider swings about the
    // pinned tip.
    void rotateAroundPoint(float angle, bool aroundCenter);
    void setLockedAngle(float a);
    void setLockedAngleInRadians(float a);
    // A landing: pins the tip and starts the compression, unless one runs.
    void prepareJump();
    // The launch along the tilt, at the end of a compression.
    void jump(float fixedFactor);
    // A part's local scale becomes (sx, sy), or (sx, 1 / sy) with inverse; depth unchanged.
    static void scaleObject(engine::GameObject* part, float sx, float sy, bool inverse);

    // Pulls the tip back onto the top of the box it landed beside.
    void repositionOnPlatform(float xColStart, float xColEnd, float yTop);
    // Endless play: a landing moves the score on and lets the danger sign look ahead.
    void onTouchingGroundForEndless(engine::GameObject& other);
    void die(DEATH_TYPE type) override;
    void finish() override;
    // One pop per character, at pos.
    void createPopAnim(engine::Vec3 pos);

    // Before the first update: the start group, the parts, the pictures, the debris pool.
    void start() override;
    // Every frame: the touch input steers; the falling speed is capped.
    void update() override;
    // Every fixed step: pop, dead or finish sequence, recentering, compression, flight, the pin
    // on a moving floor, the checks that kill.
    void fixedUpdate() override;
    // A contact of the stick or the body: a landing or a death.
    void onContactBegin(const engine::Contact& contact) override;

    // start() has run: the rider stands where its first fixed step expects it.
    bool startedUp() const { return startedUp_; }
    // The debris list of a character name, nullptr for the characters that do not burst.
    const std::vector<const engine::Sprite*>* debrisFor(const std::string& characterName) const;

private:
    void touchInput();
    void steeringHintCheck(float before);
    void recenter();
    void compressionStep();
    void flightStep();
    void followMovingFloor();
    void positionChecks();
    void deadSequence();
    void finishSequence();
    void popAnimStep();
    void knockBack();
    void throwDebris();
    void buildDebrisPool(const std::vector<const engine::Sprite*>& sprites);
    void endOfDeathSequence();
    void unlockNextLevel();
    void leaveFinishedLevel();
    float screenWidth() const;
    float viewBottom() const;
    bool endless() const;
    engine::Vec3 tipPosition() const;
    engine::Collider* ownPolygon() const;
    engine::Collider* riderCircle() const;
    void landOn(engine::GameObject& other, const engine::Contact& contact);

    bool startedUp_ = false;
};

} // namespace skyhop

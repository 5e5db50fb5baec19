// The rider's control and pogo physics: start-up, the touch input, the tilt, the compression with
// its pinned tip, the launch and the squash and recoil of the parts. Contacts, deaths and the
// finish are in character_contacts.cpp.

#include "play/character.h"

#include "audio/sound_manager.h"
#include "elements/conveyor_platform.h"
#include "elements/platform.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/camera_scale_controller.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/carrying_platform.h"
#include "play/game_controller.h"
#include "services/character_names.h"
#include "services/global_settings.h"
#include "ui/main_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skyhop {
namespace {

constexpr int PUFF_STEPS = 13;
constexpr int STOMP_CLEAR_STEP = 4;
// Compression: the body sinks for 11 steps, then rises for four; the stopper squashes for 15.
constexpr int SINK_STEPS = 11;
// Steps 12 to 15 lift the body by one unit each.
constexpr int RISE_LAST_STEP = 15;
constexpr int STOPPER_STEPS = 15;
// Flight: the stretched stick relaxes over 32 steps; the body settles from step 38 to 49.
constexpr int STRETCH_STEPS = 32;
constexpr int BODY_RISE_LAST_STEP = 12;
constexpr int SETTLE_FIRST_STEP = 38;
constexpr int SETTLE_LAST_STEP = 49;
// The stick's place on the character while in the air.
constexpr engine::Vec3 STICK_IN_AIR{0, -3, 0};
// The steering hint needs a hold of more than this many frames.
constexpr int HINT_HOLD_FRAMES = 40;
constexpr int HINT_SCORE = 4;
// Thirty degrees. rotate stores it together with MAX_ANGLE, so the two must describe the same
// angle.
constexpr float MAX_ANGLE_RADIANS = 0.5235988f;

} // namespace

const char* Character::deathTypeName(DEATH_TYPE type) {
    switch (type) {
    case GENERIC:
        return "GENERIC";
    case TOO_LOW:
        return "TOO_LOW";
    case OUTSIDE_BOUNDARIES_OF_LEVEL:
        return "OUTSIDE_BOUNDARIES_OF_LEVEL";
    case HIT_SIDE_OF_POGO:
        return "HIT_SIDE_OF_POGO";
    case HIT_SIDE_OF_PLATFORM:
        return "HIT_SIDE_OF_PLATFORM";
    case POGO_NOT_TOUCHING_GROUND:
        return "POGO_NOT_TOUCHING_GROUND";
    case HIT_BY_ENEMY:
        return "HIT_BY_ENEMY";
    }
    return "UNKNOWN";
}

// c is the cosine of the tilt, so larger means more upright. Above SNAP_HIGH the launch has no
// sideways part. At snapLow the soft band gives 1, joining the full value below it, and the factor
// falls as the rider straightens: where the scaled distance is 0.5, it is 0.75.
float Character::horizontalFactor(float c, float snapLow) {
    if (c > SNAP_HIGH) {
        return 0;
    }
    if (c >= snapLow) {
        return 0.5f + 0.5f * (1 - (c - snapLow) * SOFT_BAND_SCALE);
    }
    return 1;
}

// A positive tilt launches towards negative x, because cos(a + 90 degrees) is -sin(a). At 30
// degrees x is -0.5 and y about 0.87 of LAUNCH_SPEED, before the factor on x. jump repeats this
// formula and adds the pad and its own factor, so keep both in step.
engine::Vec2 Character::launchVelocity(float radians) {
    float h = horizontalFactor(std::cos(radians));
    return {std::cos(radians + engine::PI / 2) * LAUNCH_SPEED * h,
            std::sin(radians + engine::PI / 2) * LAUNCH_SPEED};
}

bool Character::endless() const {
    return GlobalSettings::instance && GlobalSettings::instance->endlessMode;
}

// touchInput divides by this width, so a source that reports zero is passed over for the next one.
float Character::screenWidth() const {
    if (CameraScaleController::ScreenWidth > 0) {
        return CameraScaleController::ScreenWidth;
    }
    const auto* platform = world().service<engine::Platform>();
    if (platform && platform->screenWidth() > 0) {
        return static_cast<float>(platform->screenWidth());
    }
    return static_cast<float>(engine::Camera::DEFAULT_SCREEN_WIDTH);
}

float Character::viewBottom() const {
    const engine::Camera* camera = findMainCamera(world());
    if (!camera) {
        // With no camera the limit is minus infinity, so the too-low test in positionChecks cannot
        // succeed.
        return -std::numeric_limits<float>::infinity();
    }
    return camera->gameObject().position().y - camera->halfHeight;
}

engine::Vec3 Character::tipPosition() const {
    engine::GameObject* t = tip.get();
    return t ? t->position() : gameObject().position();
}

engine::Collider* Character::ownPolygon() const {
    return gameObject().getComponent<engine::PolygonCollider>();
}

engine::Collider* Character::riderCircle() const {
    engine::GameObject* rider = characterBody.get();
    return rider ? rider->getComponent<engine::CircleCollider>() : nullptr;
}

// The stick and the limbs are given the same sy, the limbs with inverse set: at 0.8 the stick gets
// 0.8 and the limbs 1.25. An inverse call must not pass zero.
void Character::scaleObject(engine::GameObject* part, float sx, float sy, bool inverse) {
    if (part) {
        part->setLocalScale({sx, inverse ? 1 / sy : sy});
    }
}

// --- Start-up ------------------------------------------------------------------------------------

void Character::start() {
    GameController* controller = GameController::instance;
    GlobalSettings* settings = GlobalSettings::instance;
    LevelController* chunk = controller ? controller->level.get() : nullptr;
    if (!endless() && chunk) {
        engine::Vec3 own = gameObject().position();
        engine::Vec3 origin = chunk->gameObject().position();
        // Offsets are cut to whole units, divided into cells of 16, and the row is taken two
        // lower. An offset of (40, 100) gives column 2 and row 4. This has to run before
        // START_RAISE is added below, which would shift the row.
        int column = static_cast<int>(own.x - origin.x) / 16;
        int row = static_cast<int>(own.y - origin.y) / 16 - 2;
        std::shared_ptr<Tile> below = Tile::getTile(chunk, column, row);
        if (below && below->firstTileInGroup) {
            startIndexTileGroup = below->firstTileInGroup->indexTileGroup;
        }
    }

    body = gameObject().getComponent<engine::RigidBody>();
    if (engine::GameObject* rider = characterBody.get()) {
        bodySr = rider->getComponentInChildren<engine::SpriteRenderer>();
    }

    engine::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, p.y + START_RAISE, p.z});

    // One puff object serves all launches: jump places it and flightStep shows, animates and hides
    // it.
    engine::GameObject* puff = world().create("puff");
    puff->addComponent<engine::SpriteRenderer>();
    puff->setActive(false);
    puffAnim = puff;

    int selected = settings ? settings->characterSelected : 0;
    // A negative index, one past the list or a null entry keeps the sprite the field already
    // holds.
    auto pick = [selected](const std::vector<const engine::Sprite*>& list,
                           const engine::Sprite* fallback) {
        bool inList = selected >= 0 && static_cast<std::size_t>(selected) < list.size() &&
                      list[static_cast<std::size_t>(selected)];
        return inList ? list[static_cast<std::size_t>(selected)] : fallback;
    };
    if (settings) {
        normalSprite = pick(settings->characterNormalSprites, normalSprite);
        deathSprite = pick(settings->characterDeathSprites, deathSprite);
        limbSprite = pick(settings->characterLimbSprites, limbSprite);
    }
    if (engine::SpriteRenderer* renderer = bodySr.get()) {
        renderer->sprite = normalSprite;
    }
    if (engine::GameObject* legs = limbs.get()) {
        if (auto* renderer = legs->getComponentInChildren<engine::SpriteRenderer>()) {
            renderer->sprite = limbSprite;
        }
    }

    // The range test guards the index into CHARACTER_NAMES. Without settings the selection is 0,
    // so the first character's debris is still looked up.
    if (selected >= 0 && selected < TOTAL_CHARACTERS) {
        if (const auto* debris = debrisFor(CHARACTER_NAMES[static_cast<std::size_t>(selected)])) {
            buildDebrisPool(*debris);
        }
    }
    startedUp_ = true;
}

const std::vector<const engine::Sprite*>*
Character::debrisFor(const std::string& characterName) const {
    struct Entry {
        const char* name;
        const std::vector<const engine::Sprite*>* list;
    };
    const Entry table[] = {
        {"alarm droid", &alarmDroidDebrisSprites}, {"dot", &arcadeMachineDebrisSprites},
        {"bramble", &greenDebrisSprites},          {"noodle", &purpleDebrisSprites},
        {"ferris", &ferrisDebrisSprites},          {"sacky", &paperBagDebrisSprites},
        {"tom and tim", &siameseDebrisSprites},    {"goo", &gooDebrisSprites},
        {"goggles", &gogglesDebrisSprites},
    };
    // Names must match exactly, so a changed spelling in CHARACTER_NAMES needs the same change in
    // the table. An unlisted name returns null and start builds no pool.
    for (const Entry& entry : table) {
        if (characterName == entry.name) {
            return entry.list;
        }
    }
    return nullptr;
}

// One inactive copy per debris sprite, each with a body that falls fast and no collider.
void Character::buildDebrisPool(const std::vector<const engine::Sprite*>& sprites) {
    deathParticles.clear();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        engine::GameObject* piece = world().create("particle " + std::to_string(i));
        piece->addComponent<engine::SpriteRenderer>(sprites[i]);
        piece->addComponent<engine::RigidBody>()->setGravityScale(LOOSE_GRAVITY_SCALE);
        piece->setActive(false);
        deathParticles.emplace_back(piece);
    }
}

// --- Touch input --------------------------------------------------------------------------------

void Character::update() {
    // Once the finish has begun, neither the touch nor the fall-speed limit is handled here.
    if (finishTimer > 0) {
        return;
    }
    touchInput();
    if (body) {
        engine::Vec2 v = body->velocity();
        if (v.y < -MAX_FALL_SPEED) {
            body->setVelocity({v.x, -MAX_FALL_SPEED});
        }
    }
}

void Character::touchInput() {
    // Cleared each time so that a frame without a drag does not keep the last swipe.
    swipeValue = 0;
    const auto* input = world().service<engine::Input>();
    if (!input || input->touchCount() < 1) {
        return;
    }
    engine::Touch touch = input->getTouch(0);
    float width = screenWidth();
    // A new touch also runs the holding branch below in the same frame, with a swipe of zero
    // because its start was just stored.
    if (touch.phase == engine::TouchPhase::Began) {
        holding = true;
        xTouchStart = touch.position.x / width;
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        holding = false;
        holdingTimer = 0;
        if (tutorialAction && GameController::instance) {
            GameController::instance->tutorialFading = true;
        }
    } else if (holding) {
        float before = lockedAngle;
        ++holdingTimer;
        // The drag is a fraction of the screen width since the last frame: from 500 to 550 on a
        // width of 1000 gives 0.05. Storing the new start afterwards keeps movement from being
        // counted twice.
        swipeValue = touch.position.x / width - xTouchStart;
        rotate(swipeValue * DRAG_FACTOR);
        xTouchStart = touch.position.x / width;
        steeringHintCheck(before);
    }
}

void Character::steeringHintCheck(float before) {
    const GlobalSettings* settings = GlobalSettings::instance;
    if (!settings || settings->hasSeenTutorial != 0) {
        return;
    }
    // The hint is held back on level 0 and, in endless mode, until the last score has reached
    // HINT_SCORE.
    if (!settings->endlessMode && settings->levelSelected == 0) {
        return;
    }
    if (settings->endlessMode && settings->lastScore < HINT_SCORE) {
        return;
    }
    if (lockedAngle == before) {
        return;
    }
    // The hint is raised on a reversal: the tilt now grows while the last change recorded was a
    // decrease, or the other way round, after a long enough hold. A tilt stuck at its limit does
    // not change and has already returned above.
    if (lockedAngle > before) {
        if (holdingTimer > HINT_HOLD_FRAMES && tutorialActionDir == 0) {
            tutorialAction = true;
        }
        tutorialActionDir = 1;
    } else {
        if (holdingTimer > HINT_HOLD_FRAMES && tutorialActionDir == 1) {
            tutorialAction = true;
        }
        tutorialActionDir = 0;
    }
}

// --- Tilt ---------------------------------------------------------------------------------------

void Character::rotate(float value) {
    if (deadTimer > 0) {
        return;
    }
    // The sum may pass the limit for a moment; the clamp then sets degrees and radians together,
    // since launches use the radians and the rotation uses the degrees.
    setLockedAngle(lockedAngle + value);
    if (lockedAngle > MAX_ANGLE) {
        lockedAngle = MAX_ANGLE;
        lockedAngleRadians = MAX_ANGLE_RADIANS;
    } else if (lockedAngle < -MAX_ANGLE) {
        lockedAngle = -MAX_ANGLE;
        lockedAngleRadians = -MAX_ANGLE_RADIANS;
    }
    rotateAroundPoint(lockedAngle, prepareJumpTimer == 0);
}

void Character::rotateAroundPoint(float angle, bool aroundCenter) {
    // The rotation comes first because it moves the tip. If the tip is pinned at x 50 and the turn
    // carries it to 53, the character is moved by -3 to bring it back. In the air there is no pin,
    // and the object turns about its own origin.
    gameObject().setRotation(angle);
    if (!aroundCenter) {
        engine::Vec3 shift = tipLockedPosition - tipPosition();
        engine::Vec3 p = gameObject().position();
        gameObject().setPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
}

void Character::setLockedAngle(float a) {
    lockedAngle = a;
    lockedAngleRadians = a * engine::DEG2RAD;
}

void Character::setLockedAngleInRadians(float a) {
    lockedAngleRadians = a;
    lockedAngle = a * engine::RAD2DEG;
}

// --- Fixed step ---------------------------------------------------------------------------------

void Character::fixedUpdate() {
    popAnimStep();
    GameController* controller = GameController::instance;
    bool endScreen = controller && controller->endScreenMenu;
    // Death replaces the rest of the step unless the end screen exists; then the normal steps go
    // on, without positionChecks. A finish, by contrast, runs beside them.
    if (deadTimer >= 1 && !endScreen) {
        deadSequence();
        return;
    }
    if (finishTimer >= 1) {
        finishSequence();
    }
    recenter();
    // Compression must come before flight: when it ends in a launch, jumpTimer becomes 1 and the
    // first flight step runs in this same fixed step.
    if (prepareJumpTimer >= 1) {
        compressionStep();
    }
    if (jumpTimer >= 1) {
        flightStep();
    }
    followMovingFloor();
    if (deadTimer == 0) {
        positionChecks();
    }
}

void Character::recenter() {
    if (holding) {
        // Resetting the speed while held makes the return start slowly after each release.
        recenteringSpeed = RECENTERING_START;
        return;
    }
    // The angle stops at zero instead of crossing it: 1.5 with a speed of 2 becomes 0, not -0.5.
    if (lockedAngle > 0) {
        lockedAngle -= recenteringSpeed;
        if (lockedAngle < 0) {
            lockedAngle = 0;
        }
    } else if (lockedAngle < 0) {
        lockedAngle += recenteringSpeed;
        if (lockedAngle > 0) {
            lockedAngle = 0;
        }
    }
    lockedAngleRadians = lockedAngle * engine::DEG2RAD;
    // Needed even at angle zero: during compression this call pulls the character after a pin that
    // followMovingFloor has moved.
    rotateAroundPoint(lockedAngle, prepareJumpTimer == 0);
    recenteringSpeed = std::min(recenteringSpeed + RECENTERING_GAIN, RECENTERING_MAX);
}

void Character::compressionStep() {
    // The step number is fixed here because the timer is advanced further down. Without a rider
    // object only the visuals are skipped; the count and the launch still happen.
    int t = prepareJumpTimer;
    engine::GameObject* rider = characterBody.get();
    if (rider) {
        engine::Vec3 p = rider->localPosition();
        float w;
        if (t <= SINK_STEPS) {
            // Three steps of 6 and six of 1.2 sink the body by 25.2 units; steps 10 and 11 hold it
            // there.
            p.y += t <= 3 ? -6.0f : (t <= 9 ? -1.2f : 0.0f);
            float sy = 1 - static_cast<float>(t) / 30;
            scaleObject(pogoStick.get(), 1, sy, false);
            scaleObject(limbs.get(), 1, sy, true);
            // The width grows from 105 to 130 percent over the sinking steps, then stays at 125.
            w = static_cast<float>(t - 1) * 2.5f + 105;
        } else {
            if (t <= RISE_LAST_STEP) {
                p.y += 1;
            }
            w = 125;
        }
        rider->setLocalPosition(p);
        scaleObject(rider, w / 100, t == 1 ? 0.75f : 0.6f, false);
        if (t <= STOPPER_STEPS) {
            // Width times height stays at 0.5: at step 15 the stopper is about 1.88 wide and 0.27
            // high.
            float sx = 1 + static_cast<float>(t) / 17;
            scaleObject(pogoStopper.get(), sx, 0.5f / sx, false);
        }
        engine::GameObject* stick = pogoStick.get();
        engine::GameObject* seat = topOfStopper.get();
        if (stick && seat) {
            // Read after the stopper has been scaled, so that the stick follows the seat's place
            // in this step.
            engine::Vec3 at = seat->position();
            stick->setPosition({at.x, at.y, stick->position().z});
        }
    }
    prepareJumpTimer = t + 1;
    // The timer is cleared even if jump refuses, because prepareJump ignores landings while it is
    // not zero.
    if (prepareJumpTimer == COMPRESSION_END) {
        jump(1);
        prepareJumpTimer = 0;
    }
}

void Character::flightStep() {
    int t = jumpTimer;
    if (engine::GameObject* puff = puffAnim.get()) {
        if (t <= PUFF_STEPS) {
            puff->setActive(true);
            // Integer division holds a frame for two steps: step 1 shows frame 0, steps 2 and 3
            // frame 1, steps 12 and 13 frame 6. A list shorter than seven leaves the sprite empty
            // for the rest.
            std::size_t frame = static_cast<std::size_t>(t / 2);
            if (auto* renderer = puff->getComponent<engine::SpriteRenderer>()) {
                renderer->sprite = frame < puffSprites.size() ? puffSprites[frame] : nullptr;
            }
        } else if (puff->activeSelf()) {
            puff->setActive(false);
        }
    }
    if (engine::GameObject* rider = characterBody.get()) {
        if (t <= STRETCH_STEPS) {
            // The stretch runs from about 1.19 at step 1 to exactly 1 at step 32.
            float sy = 1.2f - static_cast<float>(t) / 160;
            scaleObject(pogoStick.get(), 1, sy, false);
            scaleObject(limbs.get(), 1, sy, true);
            if (t <= BODY_RISE_LAST_STEP) {
                // An absolute position, from 14 at step 1 to 25 at step 12, so whatever offset the
                // compression left is dropped. The later steps only add to it or subtract from it.
                rider->setLocalPosition({0, static_cast<float>(t) + 13, 0.4f});
            } else {
                engine::Vec3 p = rider->localPosition();
                rider->setLocalPosition({p.x, p.y + 0.15f, p.z});
            }
            // Starts at 0.75 and is capped at 1 from step 16 on.
            float widthFactor = std::min(static_cast<float>(t - 1) * 1.78f + 75, 100.0f) / 100;
            scaleObject(rider, widthFactor, 1, false);
            scaleObject(pogoStopper.get(), 1, 1, false);
            if (engine::GameObject* stick = pogoStick.get()) {
                stick->setLocalPosition(STICK_IN_AIR);
            }
        } else if (t >= SETTLE_FIRST_STEP && t <= SETTLE_LAST_STEP) {
            engine::Vec3 p = rider->localPosition();
            rider->setLocalPosition({p.x, p.y - 0.15f, p.z});
        }
    }
    if (t == STOMP_CLEAR_STEP) {
        stomping = false;
    }
    // Keeps counting until prepareJump resets it; while it is not zero, jump does nothing.
    jumpTimer = t + 1;
}

void Character::followMovingFloor() {
    // A moving platform takes precedence: while one is set the conveyor is not consulted, even if
    // the platform carries nothing. Only the pin moves here; the character follows at its next
    // rotateAroundPoint.
    if (Platform* moving = movingPlatform.get()) {
        if (auto* carrier = dynamic_cast<CarryingPlatform*>(moving)) {
            tipLockedPosition.x += carrier->riderDriftX();
        }
    } else if (ConveyorPlatform* conveyor = conveyorPlatform.get()) {
        tipLockedPosition.x += conveyor->movingSpeed;
    }
}

// --- Landing and launch -------------------------------------------------------------------------

void Character::prepareJump() {
    // Further contacts during a compression are ignored, so the pin and the timer are not
    // restarted.
    if (prepareJumpTimer != 0) {
        return;
    }
    jumpTimer = 0;
    prepareJumpTimer = 1;
    // The pin must be taken before the snap below, which turns the character about it. The snap
    // uses the same limit above which horizontalFactor removes the sideways speed.
    tipLockedPosition = tipPosition();
    if (std::cos(lockedAngleRadians) > SNAP_HIGH) {
        lockedAngle = 0;
        lockedAngleRadians = 0;
        rotateAroundPoint(0, false);
    }
    world().trace().emit(
        "land",
        {{"group", indexTileGroup}, {"x", tipLockedPosition.x}, {"y", tipLockedPosition.y}});
}

void Character::jump(float fixedFactor) {
    if (deadTimer > 0 || jumpTimer != 0) {
        return;
    }
    if (body) {
        body->setVelocity({0, body->velocity().y});
    }
    jumpTimer = 1;
    SNAP_LOW = SOFT_BAND_BOTTOM;
    float h = horizontalFactor(std::cos(lockedAngleRadians), SNAP_LOW);
    engine::Vec2 v{std::cos(lockedAngleRadians + engine::PI / 2) * LAUNCH_SPEED * h,
                   std::sin(lockedAngleRadians + engine::PI / 2) * LAUNCH_SPEED};
    // The pad scales only the upward speed and is used up by one launch; fixedFactor applies only
    // without it.
    bool pad = nextJumpIsPad;
    if (pad) {
        v.y *= PAD_FACTOR;
        nextJumpIsPad = false;
    } else {
        v = v * fixedFactor;
    }
    if (body) {
        body->setVelocity(v);
    }
    world().trace().emit("launch", {{"vx", v.x}, {"vy", v.y}, {"tilt", lockedAngle}, {"pad", pad}});
    // The platform is told of the take-off before its handle is dropped. Clearing all three
    // handles stops followMovingFloor from moving the pin during flight and keeps this platform
    // from being told again at the next launch.
    if (Platform* platform = genericPlatform.get()) {
        platform->jumpOn(true);
    }
    genericPlatform.reset();
    movingPlatform.reset();
    conveyorPlatform.reset();
    if (engine::GameObject* puff = puffAnim.get()) {
        puff->setPosition(tipPosition());
    }
    if (SoundManager::instance) {
        SoundManager::instance->playSound("bounce", 0.4f);
    }
}

// --- Checks that kill ---------------------------------------------------------------------------

void Character::positionChecks() {
    engine::Vec3 p = gameObject().position();
    if (p.y < viewBottom() + TOO_LOW_MARGIN) {
        die(TOO_LOW);
        return;
    }
    GameController* controller = GameController::instance;
    LevelController* chunk = controller ? controller->level.get() : nullptr;
    // Endless play has no level bounds, so only the test against the view applies there.
    if (endless() || !chunk) {
        return;
    }
    engine::Vec3 c = chunk->gameObject().position();
    float cell = LevelController::CELL;
    // The bounds are cells relative to the chunk's origin, widened by a margin. With a cell of 16
    // and a relativeXEnd of 50, the rider dies beyond 830 units to the right.
    if (p.y - c.y < static_cast<float>(chunk->relativeLowest) * cell - 40 ||
        p.x - c.x > static_cast<float>(chunk->relativeXEnd) * cell + 30 ||
        p.x - c.x < static_cast<float>(chunk->relativeXStart) * cell - 30) {
        die(OUTSIDE_BOUNDARIES_OF_LEVEL);
    }
}

} // namespace skyhop

// The rider's contacts, deaths and finish: what a touch means (a landing or a death), the dead
// sequence with the loose stick and the debris, the finish with the next level unlocked, and the
// pop animation.

#include "play/character.h"

#include "audio/sound_manager.h"
#include "elements/conveyor_platform.h"
#include "elements/flying_enemy.h"
#include "elements/platform.h"
#include "engine/core/contact.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/continue_popup.h"
#include "frontend/level_selection.h"
#include "frontend/transition_controller.h"
#include "frontend/try_again_popup.h"
#include "level/tile.h"
#include "play/carrying_platform.h"
#include "play/danger_sign.h"
#include "play/game_camera.h"
#include "play/game_controller.h"
#include "play/landing_element.h"
#include "services/achievements.h"
#include "services/ads_manager.h"
#include "services/character_names.h"
#include "services/global_settings.h"
#include "ui/text_component.h"

#include <cmath>
#include <limits>

namespace skyhop {
namespace {

// The stick flies off with the rider's velocity plus this.
constexpr engine::Vec2 STICK_THROW{50, 60};
// Knock-back of a hit: the speed away from the impact, the lift, and the least upward speed.
constexpr float KNOCK_BACK_SPEED = 165;
constexpr float KNOCK_BACK_LIFT = 100;
constexpr float KNOCK_BACK_MIN_UP = 100;
// Spin given to the loose stick per unit of sideways distance from the impact.
constexpr float SPIN_FROM_BODY = 8;
constexpr float SPIN_FROM_STICK = -40;
constexpr float POP_HEIGHT = 15;
constexpr float SHAKE = 7;
constexpr float DEBRIS_DEPTH = -2;
// The pop shows 18 frames; alarm droid's explosion 14 frames of 3 steps.
constexpr int POP_STEPS = 18;
constexpr int EXPLODE_STEPS = 42;
constexpr int EXPLODE_FRAME_STEPS = 3;
constexpr const char* EXPLODING_CHARACTER = "alarm droid";

constexpr const char* LEVEL_SELECTED = "level selected";

// A missing settings object counts as character 0. The range test keeps the stored index inside
// the name table, and the std::string makes this a comparison of text, not of pointers.
bool isSelected(const char* name) {
    const GlobalSettings* settings = GlobalSettings::instance;
    int selected = settings ? settings->characterSelected : 0;
    return selected >= 0 && selected < TOTAL_CHARACTERS &&
           std::string(CHARACTER_NAMES[static_cast<std::size_t>(selected)]) == name;
}

// Without a sound manager the request is dropped, so callers need no check of their own.
void playSound(const char* name, float volume) {
    if (SoundManager::instance) {
        SoundManager::instance->playSound(name, volume);
    }
}

LandingElement* landingElementOf(const engine::GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* element = dynamic_cast<LandingElement*>(component.get())) {
            return element;
        }
    }
    return nullptr;
}

// The first tile of the group a platform piece belongs to (the piece's own tile before grouping).
const Tile* firstTileOf(const Platform& platform) {
    // Null means the piece has no tile at all. A caller that has not tested the tile itself must
    // test this result.
    if (!platform.tile) {
        return nullptr;
    }
    return platform.tile->firstTileInGroup ? platform.tile->firstTileInGroup.get()
                                           : platform.tile.get();
}

} // namespace

// --- Contacts -----------------------------------------------------------------------------------

void Character::onContactBegin(const engine::Contact& contact) {
    engine::GameObject* other = world().get(contact.other);
    if (!other) {
        return;
    }
    landOn(*other, contact);
}

// The platform piece or the element that was touched supplies a top height, and the tip is
// measured against it. With a platform top at 100 and a margin of 4, a tip at 97 lands, while a
// tip at 95 dies. Some cases skip the height test: carrying platforms and cloud elements always
// land the rider, and an element with no platform under it always kills.
void Character::landOn(engine::GameObject& other, const engine::Contact& contact) {
    engine::Collider* circle = riderCircle();
    // die() uses this to choose the reference point and the spin for the knock-back. If there is
    // no circle collider, the contact counts as a hit on the stick.
    hitBody = circle && contact.ownCollider == circle;
    // The floor of the previous contact is forgotten before the new one is examined, so a carrier
    // or conveyor that was left behind cannot go on moving the tip. This also happens when the
    // contact is ignored further down.
    genericPlatform.reset();
    movingPlatform.reset();
    conveyorPlatform.reset();
    float top = 0;
    bool onPlatform = false;
    bool moving = false;
    engine::Vec2 firstPoint = contact.pointCount > 0 ? contact.points[0] : engine::Vec2{};

    Platform* platform = other.getComponent<Platform>();
    if (platform && platform->tile && platform->tile->type != Tile::TYPE::UNDEFINED) {
        top = other.position().y;
        // This cannot be null here, because the condition above has already checked the tile.
        const Tile* first = firstTileOf(*platform);
        if (GameCamera::instance) {
            GameCamera::instance->cameraCenterChange(first->cameraCentered);
        }
        genericPlatform = platform;
        // The pieces of a group share the index of its first tile. The endless score and the
        // danger sign both work from this number.
        indexTileGroup = first->indexTileGroup;
        // A flying enemy is also a Platform, but touching one leaves the camera's locked height as
        // it was.
        if (GameCamera::instance && !dynamic_cast<FlyingEnemy*>(platform)) {
            GameCamera::instance->setCameraYLocked(other.position().y);
        }
        // Setting moving makes the contact a landing whatever the height of the tip.
        if (dynamic_cast<CarryingPlatform*>(platform)) {
            movingPlatform = platform;
            moving = true;
        }
        conveyorPlatform = other.getComponent<ConveyorPlatform>();
        onPlatform = true;
    }

    LandingElement* element = landingElementOf(other);
    if (element) {
        // The element's own top replaces the platform's when one object has both. If the element
        // stands on a carrier, that carrier is remembered below, but moving stays false, so the
        // height test still applies.
        top = element->getYTop();
        Platform* under = element->standingPlatform();
        if (dynamic_cast<CarryingPlatform*>(under)) {
            movingPlatform = under;
        }
        if (auto* conveyor = dynamic_cast<ConveyorPlatform*>(under)) {
            conveyorPlatform = conveyor;
        }
        // With no platform under it, the element kills at any height. The impact point has to be
        // stored before die(), which reads it for the knock-back.
        if (!under) {
            deathImpact = firstPoint;
            die(HIT_BY_ENEMY);
            return;
        }
        // Unlike the platform case above, nothing has checked this tile yet, so the result may be
        // null and the index then stays unchanged.
        if (const Tile* first = firstTileOf(*under)) {
            indexTileGroup = first->indexTileGroup;
        }
    } else if (!onPlatform) {
        return;
    }

    // Without a box collider the bounds stay infinite, no tip lies outside them, and
    // repositionOnPlatform moves nothing.
    float left = -std::numeric_limits<float>::infinity();
    float right = std::numeric_limits<float>::infinity();
    if (const auto* box = other.getComponent<engine::BoxCollider>()) {
        // The box is centred on the object plus its offset. An object at x 100 with width 40 and
        // offset 5 spans 85 to 125.
        left = other.position().x - box->size().x / 2 + box->offset().x;
        right = left + box->size().x;
    }
    // Any Platform component selects the tighter margin, even when the object also has a landing
    // element.
    float margin = platform ? PLATFORM_MARGIN : ELEMENT_MARGIN;

    bool landing =
        tipPosition().y >= top - margin || moving || (element && element->hasCloudBehaviour());
    if (landing) {
        // The tip is corrected before the early-contact test, so a touch just after a launch still
        // gets the shift but no compression and no score.
        repositionOnPlatform(left, right, top);
        // A jumpTimer of 8 stops here and 9 goes on. A character prop stops here at any time.
        if (jumpTimer < EARLY_CONTACT_STEPS ||
            (element && element->elementKind() == LandingElement::Kind::CHARACTER_PROP)) {
            return;
        }
        prepareJump();
        onTouchingGroundForEndless(other);
        if (element && element->isWalker()) {
            element->hitOnTop();
        }
        return;
    }
    deathImpact = firstPoint;
    engine::logDebug("death impact");
    die(HIT_SIDE_OF_PLATFORM);
    // This sound comes on top of the one die() plays.
    if (element && element->elementKind() == LandingElement::Kind::WALKER_JUMP_ON) {
        playSound("zap", 1);
    }
    indexTileGroup -= 1;
}

void Character::repositionOnPlatform(float xColStart, float xColEnd, float yTop) {
    // The whole object is shifted by the tip's error, which leaves the tilt alone. With the left
    // edge at 85 and the top at 100, a tip at (82, 98) moves the object by (3, 2). A tip between
    // the edges, or exactly on one, returns without any change, even to its height.
    engine::Vec3 t = tipPosition();
    float x;
    if (t.x < xColStart) {
        x = xColStart;
    } else if (t.x > xColEnd) {
        x = xColEnd;
    } else {
        return;
    }
    engine::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x + (x - t.x), p.y + (yTop - t.y), p.z});
}

void Character::onTouchingGroundForEndless(engine::GameObject& other) {
    GlobalSettings* settings = GlobalSettings::instance;
    if (!settings || !settings->endlessMode) {
        return;
    }
    Platform* platform = other.getComponent<Platform>();
    LandingElement* element = landingElementOf(other);
    // The score only rises: landing again on the same group or an earlier one leaves it and emits
    // no trace. Skipping ahead sets it straight to the new group's index.
    if (indexTileGroup > settings->lastScore) {
        settings->lastScore = indexTileGroup;
        world().trace().emit("score", {{"value", indexTileGroup}});
        // The number plate is looked up on the first piece of the group, not on the piece that was
        // touched. Each link of this chain may be missing, in which case only the text effect is
        // dropped.
        Platform* owner = platform ? platform : (element ? element->standingPlatform() : nullptr);
        const Tile* first = owner ? firstTileOf(*owner) : nullptr;
        engine::GameObject* firstObject = first ? first->go.get() : nullptr;
        Platform* firstPlatform = firstObject ? firstObject->getComponent<Platform>() : nullptr;
        engine::GameObject* plate = firstPlatform ? firstPlatform->numberPlate.get() : nullptr;
        if (plate && GameCamera::instance) {
            GameCamera::instance->startBouncingTextEffect(
                plate->getComponentInChildren<TextComponent>());
        }
    }
    // This sits outside the score test, so the sign is updated on repeated landings too.
    engine::GameObject* signal =
        GameController::instance ? GameController::instance->dangerSignal.get() : nullptr;
    if (signal && (platform || element)) {
        if (DangerSign* sign = signal->getComponent<DangerSign>()) {
            sign->showIfNeeded(genericPlatform.get());
        }
    }
}

// --- Death --------------------------------------------------------------------------------------

void Character::die(DEATH_TYPE type) {
    // The first cause wins. Once a death or a finish has begun, later fatal contacts do nothing,
    // so one attempt costs at most one life.
    if (deadTimer != 0 || finishTimer != 0) {
        return;
    }
    engine::logDebug(std::string("DEATH: ") + deathTypeName(type));
    world().trace().emit("death", {{"type", deathTypeName(type)}});
    deathType = type;
    // A nonzero value closes the guard above and lets popAnimStep choose the explosion.
    // deadSequence counts on from here.
    deadTimer = 1;

    if (body) {
        body->setFreezeRotation(false);
    }
    // The scales animated by the compression are reset before the stick and the stopper leave the
    // character.
    gameObject().setLocalScale({1, 1});
    if (engine::SpriteRenderer* renderer = bodySr.get()) {
        renderer->sprite = deathSprite;
    }
    scaleObject(pogoStick.get(), 1, 1, false);
    scaleObject(pogoStopper.get(), 1, 1, false);
    scaleObject(characterBody.get(), 1, 1, false);

    engine::RigidBody* stickBody = nullptr;
    if (engine::GameObject* stick = pogoStick.get()) {
        stick->setParent(nullptr, true);
        // The stopper becomes a child of the loose stick, so the two fly off as one piece.
        if (engine::GameObject* stopper = pogoStopper.get()) {
            stopper->setParent(stick, true);
        }
        stickBody = stick->addComponent<engine::RigidBody>();
        stickBody->setGravityScale(LOOSE_GRAVITY_SCALE);
        // The velocity is read before the knock-back below overwrites it, so the stick continues
        // the rider's old motion. A rider moving at (40, -100) gives the stick (90, -40).
        engine::Vec2 v = body ? body->velocity() : engine::Vec2{};
        stickBody->setVelocity(v + STICK_THROW);
    }
    if (engine::GameObject* legs = limbs.get()) {
        legs->setActive(false);
    }

    if (Platform* platform = genericPlatform.get()) {
        if (auto* box = platform->gameObject().getComponent<engine::BoxCollider>()) {
            box->setMaterial(materialDead);
        }
    }
    // With the circle and the polygon both disabled, the dead rider drops past the platforms
    // instead of touching them again.
    if (engine::Collider* circle = riderCircle()) {
        circle->setEnabled(false);
    }
    engine::Collider* polygon = ownPolygon();
    if (polygon) {
        polygon->setEnabled(false);
    }

    // Only these two types have an impact point. The others keep the rider's velocity and add no
    // spin to the stick.
    if (type == HIT_SIDE_OF_PLATFORM || type == HIT_BY_ENEMY) {
        engine::Vec2 d;
        if (hitBody) {
            engine::GameObject* rider = characterBody.get();
            d = (rider ? rider->position().xy() : gameObject().position().xy()) - deathImpact;
            if (stickBody) {
                stickBody->setAngularVelocity(stickBody->angularVelocity() + SPIN_FROM_BODY * d.x);
            }
            engine::logDebug("hit body");
        } else {
            engine::GameObject* middle = middleOfStick.get();
            // d points from the impact to the middle of the stick. An impact 5 units to the left
            // gives d.x = 5 and changes the spin by -200. A body hit uses the opposite sign and a
            // smaller factor.
            d = (middle ? middle->position().xy() : gameObject().position().xy()) - deathImpact;
            if (stickBody) {
                stickBody->setAngularVelocity(stickBody->angularVelocity() + SPIN_FROM_STICK * d.x);
            }
            engine::logDebug("hit pogo");
        }
        float length = d.length();
        // An impact almost exactly on the reference point has no usable direction. The zero vector
        // avoids the division and leaves a plain lift of 100.
        engine::Vec2 n = length > 0.00001f ? d / length : engine::Vec2{};
        if (body) {
            // A hit from the side, n = (1, 0), gives (165, 100). A hit from straight above, n =
            // (0, -1), gives an upward speed of -65, which is raised to 100, so the rider is
            // thrown up in either case.
            engine::Vec2 v{KNOCK_BACK_SPEED * n.x, KNOCK_BACK_SPEED * n.y + KNOCK_BACK_LIFT};
            if (v.y < KNOCK_BACK_MIN_UP) {
                v.y = KNOCK_BACK_MIN_UP;
            }
            body->setVelocity(v);
        }
    }

    if (polygon) {
        polygon->setMaterial(materialDead);
    }

    bool pops = type == GENERIC || type == HIT_SIDE_OF_POGO || type == HIT_SIDE_OF_PLATFORM ||
                type == HIT_BY_ENEMY;
    if (pops) {
        engine::Vec3 p = gameObject().position();
        createPopAnim({p.x, p.y + POP_HEIGHT, p.z});
    }
    // A death outside the level boundaries is silent at this point. deadSequence adds the shake
    // and the crash once the rider has fallen far enough.
    if (pops || type == TOO_LOW || type == POGO_NOT_TOUCHING_GROUND) {
        if (GameCamera::instance) {
            GameCamera::instance->screenShake(SHAKE, SHAKE);
        }
        playSound(type == TOO_LOW ? "crash" : "death", 1);
    }
    GlobalSettings* settings = GlobalSettings::instance;
    // Endless play costs no life.
    if (settings && !settings->endlessMode) {
        settings->addLifeCollected(-1);
        if (GameController::instance) {
            GameController::instance->updateLifeCounter();
        }
    }
    if (engine::GameObject* puff = puffAnim.get()) {
        puff->setActive(false);
    }
    throwDebris();
}

void Character::throwDebris() {
    engine::Vec3 p = gameObject().position();
    for (const engine::ObjectRef& ref : deathParticles) {
        engine::GameObject* piece = ref.get();
        // Pieces wait inactive in the pool, so an active one is already flying and is not thrown
        // again. The position is set before activation, so a piece first appears at the rider.
        if (!piece || piece->activeSelf()) {
            continue;
        }
        piece->setPosition({p.x, p.y, DEBRIS_DEPTH});
        piece->setActive(true);
        if (auto* pieceBody = piece->getComponent<engine::RigidBody>()) {
            float vx = world().random().F(-90, 90);
            float vy = world().random().F(160, 250);
            pieceBody->setVelocity({vx, vy});
        }
    }
}

void Character::deadSequence() {
    // Changing the type to TOO_LOW makes this condition false from then on, so the shake and the
    // crash happen once. With the view bottom at -100, they come when the rider is below -85.
    if (deathType == OUTSIDE_BOUNDARIES_OF_LEVEL &&
        gameObject().position().y < viewBottom() + TOO_LOW_MARGIN) {
        if (GameCamera::instance) {
            GameCamera::instance->screenShake(SHAKE, SHAKE);
        }
        deathType = TOO_LOW;
        playSound("crash", 1);
    }
    ++deadTimer;
    // die() leaves the timer at 1, so the 89th call reaches 90. The counter goes on rising, and
    // the equality test lets the end run only once.
    if (deadTimer == DEATH_SEQUENCE_STEPS) {
        endOfDeathSequence();
    }
}

// 90 steps after a death the attempt is over: endless play offers a continue; normal play stands
// still behind the try-again popup while the music fades and the failure jingle plays.
void Character::endOfDeathSequence() {
    GameController* controller = GameController::instance;
    // Endless play returns here, so the pause, the music fade, the jingle and the ad call below
    // belong to normal play.
    if (endless()) {
        if (ContinuePopup* popup = controller ? controller->continuePopup.get() : nullptr) {
            popup->open(true);
        }
        return;
    }
    if (controller) {
        controller->pauseGame();
        if (TryAgainPopup* popup = controller->tryAgainPopup.get()) {
            popup->open(true);
        }
    }
    if (SoundManager::instance) {
        SoundManager::instance->fadeOutMusic();
    }
    playSound("skyhop_jingle_fail", 1);
    if (AdsManager::instance) {
        AdsManager::instance->EndOfGame();
    }
}

// --- Finish -------------------------------------------------------------------------------------

void Character::finish() {
    // Later calls return at once, so the achievement and the unlock are handled once. The nonzero
    // timer also makes die() ignore fatal contacts during the finish.
    if (finishTimer != 0) {
        return;
    }
    // Degrees and radians hold the same tilt and have to be changed together.
    lockedAngle = 0;
    lockedAngleRadians = 0;
    finishTimer = 1;
    rotate(0);
    if (body) {
        // Sideways motion stops, while the current rise or fall continues.
        body->setVelocity({0, body->velocity().y});
    }
    GlobalSettings* settings = GlobalSettings::instance;
    int level = settings ? settings->levelSelected : 0;
    world().trace().emit("finish", {{"level", level + 1}});
    // Level indexes start at 0, so index 9 is level 10. Each range reports the last ten reached:
    // index 12 reports level 10 again, and indexes below 9 or above 39 report nothing.
    if (level >= 9 && level <= 18) {
        Achievements::report(Achievements::SKYHOP_LEVEL_10);
    } else if (level >= 19 && level <= 28) {
        Achievements::report(Achievements::SKYHOP_LEVEL_20);
    } else if (level >= 29 && level <= 38) {
        Achievements::report(Achievements::SKYHOP_LEVEL_30);
    } else if (level == 39) {
        Achievements::report(Achievements::SKYHOP_LEVEL_40);
    }
    // This may advance levelSelected, so the finished level was copied into a local above.
    unlockNextLevel();
    if (SoundManager::instance) {
        SoundManager::instance->fadeOutMusic();
    }
}

void Character::unlockNextLevel() {
    GlobalSettings* settings = GlobalSettings::instance;
    engine::SettingsStore* store = world().service<engine::SettingsStore>();
    if (!settings) {
        return;
    }
    int next = settings->levelSelected + 1;
    std::string key = GlobalSettings::levelUnlockedKey(next);
    // Only a level that is still locked moves the selection on. Finishing index 4 while level 5
    // reads 0 stores 1 for it and selects 5; if it was already open, the selection stays at 4.
    // After index 49 the next index is 50, which fails the limit. The selection is saved in each
    // case.
    if (next <= HIGHEST_LEVEL_INDEX && store && store->getInt(key, 0) == 0) {
        store->setInt(key, 1);
        LevelSelection::levelUnlocking = next;
        settings->levelSelected = next;
    }
    if (store) {
        store->setInt(LEVEL_SELECTED, settings->levelSelected);
        store->save();
    }
}

void Character::finishSequence() {
    // finish() leaves the timer at 1, so the jingle comes on the fifth call and the level is left
    // on the 129th.
    ++finishTimer;
    if (finishTimer == FINISH_JINGLE_STEP) {
        playSound("skyhop_jingle_win", 1);
    }
    if (finishTimer == FINISH_SEQUENCE_STEPS) {
        leaveFinishedLevel();
    }
}

void Character::leaveFinishedLevel() {
    GameController* controller = GameController::instance;
    // The flag is read before finishGame(), so the choice of scene cannot depend on what that call
    // changes.
    bool gameEnded = controller && controller->hasReachedGameEndingPlatform;
    if (controller) {
        controller->finishGame(false);
    }
    const char* next =
        gameEnded ? TransitionController::ENDING : TransitionController::LEVEL_SELECT;
    if (TransitionController* transition = TransitionController::instance) {
        // Without a transition controller the scene is loaded directly, and only if the world has
        // it.
        transition->fadeIn(next);
    } else if (world().hasScene(next)) {
        TransitionController::loadDirectly(world(), next, false);
    }
}

// --- Pop ----------------------------------------------------------------------------------------

void Character::createPopAnim(engine::Vec3 pos) {
    if (popAnimTimer != 0) {
        return;
    }
    engine::GameObject* pop = world().create("pop");
    pop->addComponent<engine::SpriteRenderer>(popSprites.empty() ? nullptr : popSprites[0]);
    pop->setPosition(pos);
    popAnim = pop;
    popAnimTimer = 1;
}

void Character::popAnimStep() {
    int t = popAnimTimer;
    if (t < 1) {
        return;
    }
    engine::GameObject* pop = popAnim.get();
    auto* renderer = pop ? pop->getComponent<engine::SpriteRenderer>() : nullptr;
    // The choice is made anew at each step. A pop shown while the rider is alive, such as that of
    // a stomped friend, uses the ordinary frames even for the exploding character.
    bool explode = deadTimer >= 1 && isSelected(EXPLODING_CHARACTER);
    const auto& frames = explode ? explodeSprites : popSprites;
    int last = explode ? EXPLODE_STEPS : POP_STEPS;
    if (pop && renderer) {
        // The timer starts at 1. The explosion shows frame 0 for t = 1 to 3 and frame 13 at t =
        // 42; the pop shows frame 17 at t = 18. One step after the last, the object is hidden.
        if (t <= last) {
            std::size_t frame =
                static_cast<std::size_t>(explode ? (t - 1) / EXPLODE_FRAME_STEPS : t - 1);
            // A list with too few pictures shows nothing instead of being read past its end.
            renderer->sprite = frame < frames.size() ? frames[frame] : nullptr;
        } else if (pop->activeSelf()) {
            pop->setActive(false);
        }
    }
    // The count runs on after the pop is hidden, so it stays nonzero and createPopAnim makes no
    // second one.
    popAnimTimer = t + 1;
}

} // namespace skyhop

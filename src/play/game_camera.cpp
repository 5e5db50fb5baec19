/*
 * Places the camera once the rider reports that it has started up, then moves it on each fixed
 * step. A pan to the end screen comes first, an end screen that is already there holds the camera
 * still, and otherwise the camera eases after the rider. The setters only store targets,
 * amplitudes and timers, which the next fixed step picks up. The controller's cameraPanningTimer
 * is shared: the controller sets it to 1 to start the pan, and the pan counts it up and clears it
 * on arrival.
 */
#include "play/game_camera.h"

#include "audio/sound_manager.h"
#include "elements/falling_platform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "level/tile.h"
#include "play/character.h"
#include "play/game_controller.h"
#include "services/global_settings.h"
#include "ui/simple_button.h"
#include "ui/text_component.h"

#include <algorithm>
#include <cmath>

namespace skyhop {
namespace {

// The bounce of a new best platform number: up to 1.5 over four steps, back over four, then
// held; the sound comes at step 7 and the effect ends at step 20.
constexpr int BOUNCE_GROW_STEPS = 4;
constexpr int BOUNCE_SHRINK_LAST = 8;
constexpr int BOUNCE_REST_STEP = 9;
constexpr int BOUNCE_SOUND_STEP = 7;
constexpr int BOUNCE_END_STEP = 20;
// Four grow steps of 0.125 add up to the 0.5 that lies between 1 and the top scale, so these three
// constants have to change together.
constexpr float BOUNCE_STEP_SCALE = 0.125f;
constexpr float BOUNCE_TOP_SCALE = 1.5f;
// The shake swings with the controller's timer, 3.14 / 2.8 radians per fixed step.
constexpr float SHAKE_PI = 3.14f;

} // namespace

GameCamera* GameCamera::instance = nullptr;

GameCamera::~GameCamera() {
    // Another camera may already have taken over the pointer in awake(), and its entry must
    // survive this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameCamera::awake() {
    instance = this;
}

// Gives nullptr when there is no controller, no character or one of another type, so callers have
// to check the result.
Character* GameCamera::character() const {
    GameController* controller = GameController::instance;
    return controller ? dynamic_cast<Character*>(controller->character.get()) : nullptr;
}

// Only the target moves here; follow() eases towards it. With an offset of 15, a platform at 100
// gives a target of 85.
void GameCamera::setCameraYLocked(float yPlatform) {
    float offset = GameController::instance ? GameController::instance->cameraYCharacterOffset : 15;
    cameraYLocked = yPlatform - offset;
}

void GameCamera::screenShake(float xValue, float yValue) {
    screenShakeXValue = xValue;
    screenShakeYValue = yValue;
}

void GameCamera::cameraCenterChange(bool centered) {
    // Repeating the current choice must not restart the slow phase, so only a real change sets the
    // timer.
    if (centered != cameraCentered) {
        cameraCentered = centered;
        cameraCenterChangeTimer = 1;
    }
}

// A call during a running bounce starts again from step 1 with the new text.
void GameCamera::startBouncingTextEffect(TextComponent* text) {
    bouncingText = text;
    bouncingTextTimer = 1;
}

void GameCamera::fixedUpdate() {
    if (!lazyStarted) {
        // The rider's start-up lifts it onto its drop height; the camera is placed after that.
        const Character* rider = character();
        if (!rider || !rider->startedUp()) {
            return;
        }
        cameraStart(*rider);
        lazyStarted = true;
    }
    cameraUpdate();
    bounceStep();
}

// Puts the camera straight at its start without easing. With an offset of 15 a rider at height 100
// gives 100 - 15 - 69 = 16. The same height becomes the locked target, so the first follow steps
// have no vertical gap to close unless the lower limit is higher.
void GameCamera::cameraStart(const Character& rider) {
    GameController* controller = GameController::instance;
    float offset = controller ? controller->cameraYCharacterOffset : 15;
    int start = rider.startIndexTileGroup;
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (controller && start >= 0 &&
        static_cast<std::size_t>(start) < controller->tileGroups.size()) {
        if (const auto& group = controller->tileGroups[static_cast<std::size_t>(start)]) {
            cameraCentered = group->cameraCentered;
        }
    }
    engine::Vec3 p = rider.gameObject().position();
    float x = cameraCentered ? p.x : p.x + LEAD;
    float y = p.y - offset - START_DROP;
    gameObject().setPosition({x, y, DEPTH});
    cameraYLocked = y;
    if (LevelController* chunk = controller ? controller->level.get() : nullptr) {
        // The distance in cells from the start row down to the lowest row, turned into world
        // units, less the offset. Without a chunk the limit keeps its former value.
        cameraLowerLimit = static_cast<float>(chunk->relativeLowest - chunk->relativeYStart) *
                               LevelController::CELL -
                           offset;
    }
}

void GameCamera::cameraUpdate() {
    GameController* controller = GameController::instance;
    if (controller && controller->cameraPanningTimer >= 1) {
        panToEndScreen();
        return;
    }
    if (controller && controller->endScreenMenu) {
        return;
    }
    follow();
}

// Uses the controller unchecked, so it may only be called after cameraUpdate() has found one with
// a running pan.
void GameCamera::panToEndScreen() {
    GameController& controller = *GameController::instance;
    int t = controller.cameraPanningTimer;
    if (t >= RAIL_FADE_STEP) {
        // At 0.06 a step the railings go from 1 to 0 in 17 steps, starting at step 10 of the pan.
        railFadingOpacity = std::max(railFadingOpacity - RAIL_FADE, 0.0f);
        FallingPlatform::fadeRailings(railFadingOpacity);
    }
    engine::GameObject* screen = controller.endScreenMenu.get();
    engine::Vec3 p = gameObject().position();
    // Without an end screen the target is the present height, so the pan arrives on its first
    // step.
    float target = screen ? screen->position().y - END_SCREEN_DROP : p.y;
    // The speed grows by 1.2 a step and reaches its cap of 22 at step 19. After step 34 it is the
    // remaining distance over 5.5. For a pan of 680 units, 557.2 are covered by then, and the next
    // step of about 22.3 carries on smoothly. The minimum of 1.5 makes the camera arrive instead
    // of creeping ever closer.
    float step = t <= PAN_ACCELERATION_STEPS
                     ? std::min(PAN_ACCELERATION * static_cast<float>(t), PAN_TOP_SPEED)
                     : std::max((target - p.y) / PAN_EASING, PAN_MIN_SPEED);
    controller.cameraPanningTimer = t + 1;
    p.y += step;
    if (p.y < target) {
        gameObject().setPosition(p);
        return;
    }
    // Clearing the timer ends the pan; from the next step the end screen keeps cameraUpdate() from
    // following again.
    controller.cameraPanningTimer = 0;
    p.y = target;
    gameObject().setPosition(p);
    // Starts the controller's button fade. The button is made fully transparent below so that it
    // doesn't flash up before the first fade step.
    controller.bottomButtonsTimer = 1;
    if (SimpleButton* button = controller.tarnwickButton.get()) {
        button->gameObject().setActive(true);
        if (button->spriteRenderer) {
            button->spriteRenderer->color = {1, 1, 1, 0};
        }
    }
    for (const auto& chunk : controller.levels) {
        if (engine::GameObject* object = chunk.object()) {
            object->setActive(false);
        }
    }
    if (engine::GameObject* rider = controller.character.object()) {
        rider->setActive(false);
    }
    if (SoundManager::instance) {
        SoundManager::instance->playMusic("skyhop_title", 1, 0);
    }
}

// Eases towards the targets first, then applies the limits, then the pull-up and last the shake. A
// later step overrides an earlier one, so the order matters.
void GameCamera::follow() {
    GameController* controller = GameController::instance;
    engine::Vec3 p = gameObject().position();
    // Taken before the move, so that the difference from the new x is the distance covered in this
    // step.
    camXLast = p.x;
    const Character* rider = character();
    bool alive = rider && rider->deadTimer == 0;
    engine::Vec3 r = rider ? rider->gameObject().position() : p;
    // Once the rider is dead the camera's own x is the target, which stops the horizontal follow
    // while the height still eases.
    float targetX = alive ? (cameraCentered ? r.x : r.x + LEAD) : p.x;

    if (cameraCenterChangeTimer >= 1) {
        ++cameraCenterChangeTimer;
        // The change sets the timer to 1, so it reads 2 to 49 during 48 slow steps and returns to
        // 0 on the next one. The divisor then falls from 30 to 5 by 0.5 a step, which takes 50
        // steps and avoids a jerk.
        if (cameraCenterChangeTimer >= CENTER_CHANGE_STEPS) {
            cameraCenterChangeTimer = 0;
        }
    }
    if (cameraCenterChangeTimer >= 1) {
        cameraXSpeedCoef = SLOW_X_COEF;
    } else {
        cameraXSpeedCoef = std::max(cameraXSpeedCoef - X_COEF_DECAY, NORMAL_X_COEF);
    }

    float targetY = std::max(cameraYLocked, cameraLowerLimit);
    // Covers a fraction of the gap: with 100 units to go, a divisor of 5 moves 20 units and a
    // divisor of 30 only about 3.3.
    p.x += (targetX - p.x) / cameraXSpeedCoef;
    p.y += (targetY - p.y) / Y_EASING;
    if (p.x < LEFT_LIMIT) {
        p.x = LEFT_LIMIT;
    }
    bool endless = GlobalSettings::instance && GlobalSettings::instance->endlessMode;
    LevelController* chunk = controller ? controller->level.get() : nullptr;
    // Only a normal level has an end to stop at; in endless play another chunk follows. The limit
    // is measured from the chunk's own x.
    if (!endless && chunk) {
        float chunkX = chunk->gameObject().position().x;
        float limit =
            static_cast<float>(chunk->relativeXEnd) * LevelController::CELL - RIGHT_END_BACK;
        if (p.x - chunkX > limit) {
            p.x = chunkX + limit;
        }
    }
    // This is a hard correction without easing, so a fast climb can't carry the rider out of
    // reach. A rider at 300 puts the camera at 130 or higher.
    if (rider && r.y - p.y > PULL_UP) {
        p.y = r.y - PULL_UP;
    }
    if (screenShakeXValue > 0 || screenShakeYValue > 0) {
        int timer = controller ? controller->timer : 0;
        // Both axes share one sine, so the camera swings along a straight line. Coming after the
        // limits, the shake may pass them briefly. An amplitude of 4 dies out in about 20 steps.
        float d = std::sin(static_cast<float>(timer) * SHAKE_PI / SHAKE_PERIOD);
        p.x += screenShakeXValue * d;
        p.y += screenShakeYValue * d;
        screenShakeXValue = std::max(screenShakeXValue - SHAKE_DECAY, 0.0f);
        screenShakeYValue = std::max(screenShakeYValue - SHAKE_DECAY, 0.0f);
    }
    gameObject().setPosition(p);
}

// Scales by step: 1.125 at step 1, 1.5 at step 4, 1.375 at step 5 and 1 at step 8. If the text
// disappears midway, the steps and the sound carry on without it.
void GameCamera::bounceStep() {
    int t = bouncingTextTimer;
    if (t < 1) {
        return;
    }
    TextComponent* text = bouncingText.get();
    if (text) {
        text->setTint({1, 1, 1, 1});
        if (t <= BOUNCE_GROW_STEPS) {
            text->setScale2(1 + BOUNCE_STEP_SCALE * static_cast<float>(t));
        } else if (t <= BOUNCE_SHRINK_LAST) {
            text->setScale2(BOUNCE_TOP_SCALE -
                            BOUNCE_STEP_SCALE * static_cast<float>(t - BOUNCE_GROW_STEPS));
        } else if (t == BOUNCE_REST_STEP) {
            text->setScale2(1);
        }
    }
    if (t == BOUNCE_SOUND_STEP && SoundManager::instance) {
        SoundManager::instance->playSound("score_inc", 0.5f);
    }
    if (t == BOUNCE_END_STEP) {
        bouncingText.reset();
        bouncingTextTimer = 0;
        return;
    }
    bouncingTextTimer = t + 1;
}

} // namespace skyhop

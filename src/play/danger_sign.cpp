/*
 * Warns of an enemy on the next tile group by showing a sign near the right edge of the view. A
 * landing calls showIfNeeded, which stores the platform ahead; from then on fixedUpdate follows
 * that platform's walker or flyer, places the sign at its height and fades it in or out depending
 * on whether the enemy is still beyond the edge. The two fade timers act as flags, and starting
 * one fade clears the other. The sign has to be a child of the camera object, since its position
 * is set relative to it.
 */
#include "play/danger_sign.h"

#include "audio/sound_manager.h"
#include "elements/flying_enemy.h"
#include "elements/platform.h"
#include "elements/walker.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "play/player_character.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

void DangerSign::start() {
    sr = gameObject().getComponent<engine::SpriteRenderer>();
    if (sr != nullptr) {
        sr->visible = false;
    }
    localX = VIEW_HALF_WIDTH - EDGE_MARGIN;
}

engine::GameObject* DangerSign::cameraObject() const {
    return gameObject().parent();
}

// The argument is not used; the group comes from the rider's index, so a rider on group 6 makes
// the sign look at group 7. With no character, or past the last group, the sign fades out.
void DangerSign::showIfNeeded(const Platform*) {
    GameController* controller = GameController::instance;
    if (controller == nullptr) {
        return;
    }
    PlayerCharacter* character = controller->character.get();
    const int n = character != nullptr ? character->indexTileGroup + 1 : -1;
    if (n >= 0 && static_cast<std::size_t>(n) < controller->tileGroups.size()) {
        const std::shared_ptr<Tile>& first = controller->tileGroups[static_cast<std::size_t>(n)];
        engine::GameObject* object = first ? first->go.get() : nullptr;
        platformEnemyisOn = object != nullptr ? object->getComponent<Platform>() : nullptr;
        Platform* platform = platformEnemyisOn.get();
        if (platform != nullptr && (platform->walkerOnIt || platform->flyingEnemyOnIt)) {
            if (sr != nullptr) {
                // This only switches the renderer on. The opacity changes once fixedUpdate starts
                // a fade.
                sr->visible = true;
            }
            return;
        }
    }
    fadeOut();
}

void DangerSign::fadeOut() {
    // A fade that is already running is left alone, so this can be called at every step.
    if (fadeOutTimer == 0) {
        fadeInTimer = 0;
        fadeOutTimer = 1;
    }
}

void DangerSign::fadeIn(float) {
    if (fadeInTimer != 0) {
        return;
    }
    fadeInTimer = 1;
    fadeOutTimer = 0;
    // The sound plays once per platform. If the sign fades out and returns for the same one, the
    // saved reference keeps it silent.
    if (platformEnemyisOn.get() != platformEnemyisOn_save.get()) {
        if (SoundManager::instance != nullptr) {
            SoundManager::instance->playSound("danger", DANGER_VOLUME);
        }
        platformEnemyisOn_save = platformEnemyisOn;
    }
}

void DangerSign::fixedUpdate() {
    if (fadeInTimer != 0) {
        if (sr != nullptr) {
            sr->visible = true;
        }
        opacity = std::min(opacity + FADE_IN_STEP, 1.0f);
    } else if (fadeOutTimer != 0) {
        opacity -= FADE_OUT_STEP;
        if (opacity <= 0) {
            opacity = 0;
            if (sr != nullptr) {
                sr->visible = false;
            }
        }
    }
    if ((fadeInTimer != 0 || fadeOutTimer != 0) && sr != nullptr) {
        sr->color = engine::Color{1, 1, 1, opacity};
    }
    const int timer = GameController::instance ? GameController::instance->timer : 0;
    // The sign sways sideways around localX. Without a controller the timer reads 0 and the offset
    // stays at the full amplitude.
    xOffset = BOB_AMPLITUDE * std::cos(static_cast<float>(timer) * BOB_RATE);

    const engine::GameObject* camera = cameraObject();
    Platform* platform = platformEnemyisOn.get();
    if (camera == nullptr || platform == nullptr) {
        return;
    }
    const engine::Vec3 c = camera->position();
    Walker* walker = platform->walkerOnIt.get();
    FlyingEnemy* flyer = platform->flyingEnemyOnIt.get();
    const engine::Vec3 here = gameObject().localPosition();
    // When both enemies are present, the walker sets the height.
    if (walker != nullptr) {
        const float h = walker->gameObject().position().y - c.y + WALKER_SIGN_HEIGHT;
        gameObject().setLocalPosition({localX + xOffset, h, here.z});
    } else if (flyer != nullptr) {
        const float h = flyer->gameObject().position().y - c.y;
        gameObject().setLocalPosition({localX + xOffset, h, here.z});
    }
    for (const engine::GameObject* enemy :
         {walker ? &walker->gameObject() : nullptr, flyer ? &flyer->gameObject() : nullptr}) {
        if (enemy == nullptr) {
            continue;
        }
        // This tests the enemy's left edge. If the half width were 10, the half view 100 and the
        // camera at x 50, an enemy at 160 would give exactly 100 and fade the sign in, while one
        // at 159 would fade it out.
        if (enemy->position().x - ENEMY_HALF_WIDTH - c.x >= VIEW_HALF_WIDTH) {
            fadeIn(0);
        } else {
            fadeOut();
        }
    }
}

} // namespace skyhop

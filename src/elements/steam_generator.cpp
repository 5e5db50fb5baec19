/*
 * Switches a steam jet on and off and kills the character on entering its trigger. impact() flips
 * impactCount and calls activate() or stop(), which set the collider and the timers. fixedUpdate()
 * turns those timers into pictures and hides the jet when the end animation is over.
 */
#include "elements/steam_generator.h"

#include "audio/sound_manager.h"
#include "engine/core/contact.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "play/game_controller.h"
#include "play/player_character.h"

namespace skyhop {
namespace {

// Climbing the parents lets a child object of the character count as the character; a null object
// gives false.
bool isPartOf(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* o = object; o; o = o->parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

} // namespace

engine::SpriteRenderer* SteamGenerator::jetRenderer() const {
    // The jet is a child of this object, so its renderer lives as long as the child does.
    return steam ? steamSr : nullptr;
}

void SteamGenerator::start() {
    if (engine::GameObject* jet = steam.get()) {
        steamSr = jet->getComponent<engine::SpriteRenderer>();
    }
    col = gameObject().getComponent<engine::BoxCollider>();
    if (col) {
        col->setEnabled(false);
    }
    if (engine::SpriteRenderer* jet = jetRenderer()) {
        jet->visible = false;
    }
    // Has to follow the hiding above, which would otherwise undo what activate() switches on.
    if (impactCount == 1) {
        activate();
    }
}

void SteamGenerator::impact() {
    impactCount = (impactCount + 1) % 2;
    if (impactCount == 0) {
        stop();
    } else {
        activate();
    }
}

void SteamGenerator::setImpactCount(int n) {
    // Adding 2 keeps negative input in range: -3 % 2 is -1, which becomes 1. Only the count
    // changes here; start() acts on it.
    impactCount = ((n % 2) + 2) % 2;
}

void SteamGenerator::activate() {
    if (activeTimer != 0) {
        return;
    }
    activeTimer = 1;
    if (engine::SpriteRenderer* jet = jetRenderer()) {
        jet->visible = true;
    }
    if (col) {
        col->setEnabled(true);
    }
    GameController* controller = GameController::instance;
    engine::GameObject* character = controller ? controller->character.object() : nullptr;
    if (character && SoundManager::instance) {
        engine::Vec2 d = character->position().xy() - gameObject().position().xy();
        // Comparing squares avoids a root. An offset of (96, 128) gives 9216 + 16384 = 25600,
        // exactly the limit, and stays silent.
        if (d.dot(d) < HEARING_DISTANCE_SQUARED) {
            SoundManager::instance->playSound("steam", SOUND_VOLUME);
        }
    }
}

void SteamGenerator::stop() {
    if (stopTimer != 0) {
        return;
    }
    activeTimer = 0;
    stopTimer = 1;
    // The trigger goes off at once, so the jet no longer kills while its end animation is still
    // visible.
    if (col) {
        col->setEnabled(false);
    }
}

void SteamGenerator::show(const std::vector<const engine::Sprite*>& sprites, int frame) {
    engine::SpriteRenderer* jet = jetRenderer();
    // A frame past the end of the list leaves the previous picture standing.
    if (jet && frame >= 0 && static_cast<std::size_t>(frame) < sprites.size()) {
        jet->sprite = sprites[static_cast<std::size_t>(frame)];
    }
}

void SteamGenerator::fixedUpdate() {
    if (activeTimer > 0) {
        // Timer 1 shows frame 0, 2 and 3 show frame 1, and 16 wraps to frame 0.
        show(steamLoopSprites, (activeTimer / 2) % LOOP_FRAMES);
        ++activeTimer;
    }
    if (stopTimer >= 1) {
        show(steamEndSprites, stopTimer / 2);
        int old = stopTimer++;
        // Steps 1 to 21 ask for frames 0 to 10, then the jet is hidden and the timer is ready for
        // the next stop.
        if (old == END_STEPS) {
            if (engine::SpriteRenderer* jet = jetRenderer()) {
                jet->visible = false;
            }
            stopTimer = 0;
        }
    }
}

void SteamGenerator::onTriggerEnter(const engine::TriggerContact& contact) {
    GameController* controller = GameController::instance;
    PlayerCharacter* character = controller ? controller->character.get() : nullptr;
    if (!character) {
        return;
    }
    if (isPartOf(world().get(contact.other), &character->gameObject())) {
        character->die(PlayerCharacter::GENERIC);
    }
}

} // namespace skyhop

/*
 * Gives level elements one place to reach particles, the character, the camera shake, sounds and
 * the play mode. The helpers hold no state and look up the current singleton on each call. When it
 * is absent they do nothing or return null or false, so elements need not test for each service
 * themselves.
 */
#include "elements/element_services.h"

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "fx/particles.h"
#include "play/character.h"
#include "play/game_camera.h"
#include "play/game_controller.h"
#include "services/global_settings.h"

namespace skyhop {

// Each pool pairs a list of particles with its own repeat setting. The result can be null, so
// callers must test it before setting a velocity.
engine::GameObject* ElementServices::addParticle(Pool pool, int index, engine::Vec3 position) {
    Particles* particles = Particles::instance;
    if (!particles) {
        return nullptr;
    }
    switch (pool) {
    case Pool::SMALL_CRUMBLE:
        return particles->addParticle(particles->smallCrumbleParticles, index, position,
                                      Particles::smallCrumbleRepeat);
    case Pool::BIG_CRUMBLE:
        return particles->addParticle(particles->bigCrumbleParticles, index, position,
                                      Particles::bigCrumbleRepeat);
    case Pool::FLYER_EXPLODE:
        return particles->addParticle(particles->flyerExplodeParticles, index, position,
                                      Particles::flyerExplodeRepeat);
    case Pool::CHARACTER_PROP:
        return particles->addParticle(particles->characterPropParticles, index, position,
                                      Particles::characterPropRepeat);
    }
    return nullptr;
}

void ElementServices::removeParticle(engine::GameObject* particle) {
    if (Particles::instance && particle) {
        Particles::instance->removeParticle(particle);
    }
}

Character* ElementServices::character() {
    GameController* controller = GameController::instance;
    // Null without a controller, and also when its character is absent or not a Character.
    return controller ? dynamic_cast<Character*>(controller->character.get()) : nullptr;
}

engine::Vec3 ElementServices::tipPosition(const Character& character) {
    if (engine::GameObject* tip = character.tip.get()) {
        return tip->position();
    }
    // Without a tip the character's own position stands in for it.
    return character.gameObject().position();
}

float ElementServices::verticalVelocity(const Character& character) {
    // A character without a body counts as not moving vertically.
    return character.body ? character.body->velocity().y : 0.0f;
}

void ElementServices::screenShake(float x, float y) {
    if (GameCamera::instance) {
        GameCamera::instance->screenShake(x, y);
    }
}

void ElementServices::playSound(const char* name, float volume) {
    if (SoundManager::instance) {
        SoundManager::instance->playSound(name, volume);
    }
}

bool ElementServices::endlessPlay() {
    return GlobalSettings::instance && GlobalSettings::instance->endlessMode;
}

int ElementServices::randomRange(engine::World& world, int a, int b) {
    if (b >= a) {
        return world.random().R(a, b);
    }
    // Bounds in falling order are drawn as a distance below a. R leaves out its upper end, so -6
    // and -28 give -6 down to -27: a can come up, b cannot.
    return a - world.random().R(0, a - b);
}

} // namespace skyhop

/*
 * Fills the pools at start and from then on uses each object's active flag as the only record of
 * whether it is free. addParticle looks for an inactive copy within the slots of one kind, and
 * removeParticle just clears the flag, so deactivating a copy by other means frees it too. The
 * slot layout written by addToPool must match the group size that addParticle reads with.
 */
#include "fx/particles.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "fx/street_light.h"

#include <string>

namespace skyhop {

Particles* Particles::instance = nullptr;

Particles::~Particles() {
    // Only the registered object clears the pointer, so destroying a second one leaves the first
    // in place.
    if (instance == this) {
        instance = nullptr;
    }
}

void Particles::start() {
    if (instance == nullptr) {
        instance = this;
    }
    addToPool(smallCrumbleParticles, smallCrumbleSprites, smallCrumbleRepeat, true);
    addToPool(bigCrumbleParticles, bigCrumbleSprites, bigCrumbleRepeat, true);
    addToPool(flyerExplodeParticles, flyerExplodeSprites, flyerExplodeRepeat, true);
    addToPool(characterPropParticles, characterPropSprites, characterPropRepeat, true);
    addToPool(carParticles, carSprites, carRepeat, false);
    // There are no sprites to build lamps from, so a list that comes empty stays empty.
    addToPool(streetLights, {}, streetLightRepeat, false);
}

void Particles::addToPool(std::vector<engine::ObjectRef>& particles,
                          const std::vector<const engine::Sprite*>& sprites, int repeat,
                          bool physics) {
    engine::World& w = world();
    if (!particles.empty()) {
        for (engine::ObjectRef& entry : particles) {
            engine::GameObject* original = entry.get();
            if (original == nullptr) {
                engine::logWarning("particle pool: an entry of a filled pool is missing");
                // The empty entry keeps its slot; removing it would shift the later lamps into the
                // wrong kind.
                continue;
            }
            engine::GameObject* copy = w.clone(*original);
            if (auto* light = copy->getComponent<StreetLight>()) {
                light->retarget(*original, *copy);
            }
            copy->setActive(false);
            entry = engine::ObjectRef(copy);
        }
        return;
    }
    if (repeat <= 0) {
        return;
    }
    particles.resize(sprites.size() * static_cast<std::size_t>(repeat));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        for (int j = 0; j < repeat; ++j) {
            engine::GameObject* piece = w.create("particle " + std::to_string(i));
            piece->addComponent<engine::SpriteRenderer>(sprites[i]);
            if (physics) {
                auto* body = piece->addComponent<engine::RigidBody>(engine::BodyType::Dynamic);
                body->setGravityScale(PARTICLE_GRAVITY_SCALE);
            }
            piece->setActive(false);
            // With repeat 5, copy 3 of sprite 2 goes to slot 2 * 5 + 3 = 13.
            particles[i * static_cast<std::size_t>(repeat) + static_cast<std::size_t>(j)] =
                engine::ObjectRef(piece);
        }
    }
}

int Particles::groupSize(const std::vector<engine::ObjectRef>& list, int repeat) const {
    // Pools are recognised by address, so callers must pass the member list itself; a copy of it
    // would be searched with the caller's `repeat`.
    if (&list == &streetLights) {
        return streetLightRepeat;
    }
    if (&list == &carParticles) {
        return carRepeat;
    }
    if (&list == &characterPropParticles) {
        return characterPropRepeat;
    }
    if (&list == &flyerExplodeParticles) {
        return flyerExplodeRepeat;
    }
    if (&list == &bigCrumbleParticles) {
        return bigCrumbleRepeat;
    }
    if (&list == &smallCrumbleParticles) {
        return smallCrumbleRepeat;
    }
    return repeat;
}

engine::GameObject* Particles::addParticle(const std::vector<engine::ObjectRef>& list, int index,
                                           engine::Vec3 pos, int repeat) {
    const int r = groupSize(list, repeat);
    if (index < 0 || r <= 0) {
        return nullptr;
    }
    // Lamps of kind 1 take slots 4 to 7. The search never runs into the next kind, even when that
    // one has free copies.
    const std::size_t first = static_cast<std::size_t>(index) * static_cast<std::size_t>(r);
    for (std::size_t slot = first; slot < first + static_cast<std::size_t>(r); ++slot) {
        if (slot >= list.size()) {
            return nullptr;
        }
        engine::GameObject* particle = list[slot].get();
        if (particle != nullptr && !particle->activeSelf()) {
            // Moved before it is activated, so it is never active at the place of its last use.
            particle->setPosition(pos);
            particle->setActive(true);
            return particle;
        }
    }
    return nullptr;
}

void Particles::removeParticle(engine::GameObject* particle) {
    // Null is accepted, so the result of an addParticle call that found nothing free can be passed
    // in.
    if (particle != nullptr) {
        particle->setActive(false);
    }
}

} // namespace skyhop

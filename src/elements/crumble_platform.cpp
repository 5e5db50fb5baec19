/*
 * Counts bounces on a rock piece and turns them into cracks, debris, shaking and finally its
 * disappearance. jumpOn only changes the state and starts timers; fixedUpdate then plays out the
 * shadow, the shake and the debris, each on its own timer where 0 means idle. The piece is hidden
 * rather than destroyed, which is what lets rebuild bring it back.
 */
#include "elements/crumble_platform.h"

#include "elements/element_services.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "level/level_controller.h"
#include "level/tile.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

void CrumblePlatform::start() {
    Platform::start();
    if (sr) {
        sr->color = engine::Color{1, 1, 1, 1};
        originalSprite = sr->sprite;
    }
}

void CrumblePlatform::jumpOn(bool spread) {
    Platform::jumpOn(spread);
    ++jumps;
    if (jumps <= CRACKS) {
        // Bounce 1 shows sprites[0]. If a stage has no picture the last one stays, but debris and
        // sound still come.
        std::size_t stage = static_cast<std::size_t>(jumps - 1);
        if (sr && stage < sprites.size()) {
            sr->sprite = sprites[stage];
        }
        throwDebris(false);
        ElementServices::playSound("crumble", 0.65f);
    }
    // The exact match makes the vanishing happen on bounce 4 alone; later calls only raise the
    // count.
    if (jumps == CRACKS + 1 && disappearTimer == 0) {
        disappear();
        throwDebris(true);
        ElementServices::screenShake(5, 5);
        ElementServices::playSound("crumble", 1);
    }
    // A bounce during a shake does not restart it.
    if (jumps <= CRACKS && shakeTimer == 0) {
        shakeTimer = 1;
    }
}

// Small debris: one or two of six kinds from the piece's lower part; big debris: two or three of
// seven kinds when the piece goes.
void CrumblePlatform::throwDebris(bool big) {
    engine::World& w = world();
    engine::Vec3 p = gameObject().position();
    int count = big ? w.random().R(2, 4) : w.random().R(1, 3);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* particle = nullptr;
        engine::Vec2 velocity;
        if (big) {
            int kind = w.random().R(0, 7);
            float x = p.x + static_cast<float>(w.random().R(6, 26));
            // The bounds run downwards from the origin, so this needs randomRange, which accepts
            // them in falling order.
            float y = p.y + static_cast<float>(ElementServices::randomRange(w, -6, -28));
            particle =
                ElementServices::addParticle(ElementServices::Pool::BIG_CRUMBLE, kind, {x, y, p.z});
            velocity = {w.random().F(-50, 50), w.random().F(0, 100)};
        } else {
            int kind = w.random().R(0, 6);
            float x = p.x + static_cast<float>(w.random().R(0, 32));
            float y = p.y + static_cast<float>(ElementServices::randomRange(w, 0, -32));
            particle = ElementServices::addParticle(ElementServices::Pool::SMALL_CRUMBLE, kind,
                                                    {x, y, p.z});
            velocity = {w.random().F(-60, 60), w.random().F(0, 90)};
        }
        if (!particle) {
            continue;
        }
        if (auto* body = particle->getComponent<engine::RigidBody>()) {
            body->setVelocity(velocity);
        }
        particles.emplace_back(particle);
        // Restarts the flight time for all debris tracked by this piece, including what an earlier
        // bounce threw.
        particleTimer = 1;
    }
}

// Turns off the picture and the collider but keeps the object. The timer starts at 1, and
// fixedUpdate counts on from there.
void CrumblePlatform::disappear() {
    if (sr) {
        sr->visible = false;
    }
    if (col) {
        col->setEnabled(false);
    }
    if (disappearTimer == 0) {
        disappearTimer = 1;
    }
}

void CrumblePlatform::fixedUpdate() {
    if (disappearTimer > 0) {
        ++disappearTimer;
        // Only the first piece of the group handles the shadow and the number plate, so they are
        // not changed once per piece.
        if (tile && tile->firstTileInGroup.get() == tile.get()) {
            if (engine::GameObject* shadow = shadowContainer.get()) {
                float t = static_cast<float>(disappearTimer);
                engine::Vec2 s = shadow->localScale();
                // The first step here already has the timer at 2, giving 1 - 2/7 = 0.71; at 7 the
                // height is 0, and max holds it there.
                shadow->setLocalScale({s.x, std::max(0.0f, 1 - t / SHADOW_STEPS)});
            }
            if (engine::GameObject* plate = numberPlate.get()) {
                plate->setActive(false);
            }
        }
    }

    if (shakeTimer > 0 && tile) {
        float s = shakeTimer;
        float home = LevelController::CELL * static_cast<float>(tile->gridX);
        engine::Vec3 p = gameObject().localPosition();
        // A damped swing about the cell's own x: its reach falls from 44/13 = 3.4 units at s = 1
        // to 25/13 = 1.9 at s = 20. The next step puts the piece exactly back home.
        p.x = (45 - s) * std::cos(1.05f * s) / 13 + home;
        shakeTimer += 1;
        if (shakeTimer >= SHAKE_END) {
            p.x = home;
            shakeTimer = 0;
        }
        gameObject().setLocalPosition(p);
    }

    bool removed = false;
    // Runs backwards so that an erase does not shift entries still to be visited. Nothing shrinks
    // until the timer has passed PARTICLE_FLIGHT.
    for (std::size_t i = particles.size(); i-- > 0 && particleTimer > PARTICLE_FLIGHT;) {
        engine::GameObject* particle = particles[i].get();
        if (!particle) {
            particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // From scale 1 the debris is gone on the 15th step, as 1 - 15 * 0.07 is below zero.
        float scale = particle->localScale().x - PARTICLE_SHRINK;
        if (scale <= 0) {
            ElementServices::removeParticle(particle);
            // Full size again, in case the pool hands the same object out later.
            particle->setLocalScale({1, 1});
            particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        } else {
            particle->setLocalScale({scale, scale});
        }
    }
    if (removed) {
        particleTimer = 0;
    }
    if (particleTimer > 0) {
        ++particleTimer;
    }
}

// Resets the bounce count too, so the piece again takes three cracks before it vanishes. Debris
// already thrown is left to finish.
void CrumblePlatform::rebuild() {
    if (sr) {
        sr->sprite = originalSprite;
        sr->visible = true;
    }
    jumps = 0;
    if (col) {
        col->setEnabled(true);
    }
    disappearTimer = 0;
}

void CrumblePlatform::rebuildRun(const LevelController& chunk, int x, int y) {
    for (int column = x; chunk.insideGrid(column, y); ++column) {
        std::shared_ptr<Tile> cell = chunk.gridAt(column, y);
        // An empty cell ends the run as well. A crumble cell whose object is gone is passed over,
        // and the run goes on.
        if (!cell || cell->type != Tile::TYPE::CRUMBLE) {
            return;
        }
        engine::GameObject* object = cell->go.get();
        if (auto* piece = object ? object->getComponent<CrumblePlatform>() : nullptr) {
            piece->rebuild();
        }
    }
}

} // namespace skyhop

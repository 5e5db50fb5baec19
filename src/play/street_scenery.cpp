/*
 * Keeps the street filled around a moving camera with pooled objects. lazyStart must run first: it
 * places the shadow band and the first lamp and sets lampHeight, from which later lamps and cars
 * take their height. Each fixedStep then moves the band, extends the lamp row from its last lamp,
 * drifts and culls the lamps, and spawns and drives the cars. The lists hold references that may
 * have become null, so both loops drop such entries.
 */
#include "play/street_scenery.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "fx/particles.h"
#include "fx/street_light.h"

namespace skyhop {

namespace {

// An entry out of range or a template that yields no object just leaves that piece out. A yScale
// of 0 keeps the template's own vertical scale.
void addShadowPiece(engine::World& world, const std::vector<std::string>& shadows_pref,
                    std::size_t entry, engine::GameObject& band, float y, float yScale) {
    if (entry >= shadows_pref.size()) {
        return;
    }
    engine::GameObject* piece = world.instantiate(shadows_pref[entry], &band);
    if (piece == nullptr) {
        return;
    }
    piece->setLocalPosition({0, y, 0});
    const engine::Vec2 s = piece->localScale();
    piece->setLocalScale({StreetScenery::SHADOW_BAND_SCALE, yScale > 0 ? yScale : s.y});
}

// Kind 1 (the double lamp) a quarter of the time.
int lampKind(engine::World& world) {
    return world.random().R(0, 4) == 0 ? 1 : 0;
}

} // namespace

bool StreetScenery::takeLamp(int kind, float x, float y) {
    Particles* pool = Particles::instance;
    if (pool == nullptr) {
        return false;
    }
    engine::GameObject* lamp = pool->addParticle(pool->streetLights, kind, {x, y, LAMP_DEPTH},
                                                 Particles::streetLightRepeat);
    if (lamp == nullptr) {
        return false;
    }
    if (auto* light = lamp->getComponent<StreetLight>()) {
        light->init();
    }
    lamps.emplace_back(lamp);
    return true;
}

void StreetScenery::lazyStart(engine::World& world, const std::vector<std::string>& shadows_pref,
                              float cameraX, float cameraLowerLimit, float viewHalfHeight) {
    lazyStarted = true;
    engine::GameObject* band = world.create("bottom shadow");
    addShadowPiece(world, shadows_pref, 5, *band, -16, 0);
    addShadowPiece(world, shadows_pref, 6, *band, -32, 0);
    addShadowPiece(world, shadows_pref, 4, *band, -144, 13);
    band->setPosition({cameraX, cameraLowerLimit - SHADOW_BAND_DEPTH, 0});
    bottomShadow = band;

    lampHeight = cameraLowerLimit - viewHalfHeight - 4;
    // The kind is drawn in its own statement, so the order of the random draws is fixed; C++
    // leaves the evaluation order of call arguments open.
    const int kind = lampKind(world);
    // The first lamp lands between 250 left of the camera and about 100 right of it, inside SIGHT.
    const float x = cameraX - FIRST_LAMP_GAP + static_cast<float>(world.random().R(0, 350));
    takeLamp(kind, x, lampHeight);
    camXLast = cameraX;
    distanceBetweenLamps = static_cast<float>(world.random().R(240, 320));
}

void StreetScenery::fixedStep(engine::World& world, float cameraX, float cameraXLast) {
    camXLast = cameraXLast;
    if (engine::GameObject* band = bottomShadow.get()) {
        const engine::Vec3 p = band->position();
        band->setPosition({cameraX, p.y, p.z});
    }

    if (!lamps.empty()) {
        engine::GameObject* last = lamps.back().get();
        // With the last lamp at 500 and a gap of 280, the next goes to 780 once the camera is past
        // 480, just inside the right edge of sight. At most one lamp is added in a step.
        if (last != nullptr && last->position().x + distanceBetweenLamps < cameraX + SIGHT) {
            const int kind = lampKind(world);
            const float drop = world.random().R(0, 5) == 0 ? LAMP_DROP : 0;
            takeLamp(kind, last->position().x + distanceBetweenLamps, lampHeight - drop);
        }
    }

    const float dx = cameraX - camXLast;
    distanceCovered += dx;
    if (distanceCovered > GAP_REDRAW_DISTANCE) {
        distanceBetweenLamps = static_cast<float>(world.random().R(240, 320));
        distanceCovered = 0;
    }

    Particles* pool = Particles::instance;
    // Walking backwards means that erase shifts only entries already visited.
    for (std::size_t i = lamps.size(); i-- > 0;) {
        engine::GameObject* lamp = lamps[i].get();
        if (lamp == nullptr) {
            lamps.erase(lamps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Vec3 p = lamp->position();
        // A camera move of 7 to the right shifts a lamp 2 to the left, so it falls back 9 in the
        // view.
        p.x += dx / LAMP_DRIFT;
        lamp->setPosition(p);
        if (p.x - cameraX < -SIGHT || p.x - cameraX > SIGHT) {
            if (pool != nullptr) {
                pool->removeParticle(lamp);
            } else {
                lamp->setActive(false);
            }
            lamps.erase(lamps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    ++carTimer;
    if (carTimer >= CAR_DRAW_STEPS) {
        carTimer = 0;
        // Half of the draws bring a car, so one comes every 200 steps on average while the pool
        // can supply it.
        if (world.random().R(0, 2) == 0 && pool != nullptr) {
            const int kind = world.random().R(0, CAR_KINDS);
            engine::GameObject* car =
                pool->addParticle(pool->carParticles, kind,
                                  {cameraX + SIGHT, lampHeight, CAR_DEPTH}, Particles::carRepeat);
            if (car != nullptr) {
                cars.emplace_back(car);
                // cars and carSpeeds share their indices, so both must grow and shrink together.
                carSpeeds.push_back(world.random().F(4.5f, 8));
            }
        }
    }

    for (std::size_t i = cars.size(); i-- > 0;) {
        engine::GameObject* car = cars[i].get();
        bool gone = car == nullptr;
        if (car != nullptr) {
            engine::Vec3 p = car->position();
            p.x -= carSpeeds[i];
            car->setPosition(p);
            // Cars drive left, so just the left edge is tested. With a still camera, a car of
            // speed 6 covers the 600 units in 100 steps and is put away on the 101st.
            if (p.x - cameraX < -SIGHT) {
                if (pool != nullptr) {
                    pool->removeParticle(car);
                } else {
                    car->setActive(false);
                }
                gone = true;
            }
        }
        if (gone) {
            cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(i));
            carSpeeds.erase(carSpeeds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace skyhop

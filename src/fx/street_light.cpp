/*
 * Gives each of a lamp's lights a random state and then drives the flickering ones step by step.
 * init fills lightStates, which fixedUpdate reads; lights that are on or off are not touched
 * again. A cloned lamp still refers to the lights of its source until retarget is called.
 */
#include "fx/street_light.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <algorithm>
#include <string>

namespace skyhop {

namespace {

std::size_t lightCount(const std::vector<engine::ObjectRef>& lights) {
    return std::min<std::size_t>(lights.size(), StreetLight::MAX_LIGHTS);
}

} // namespace

void StreetLight::init() {
    for (std::size_t i = 0; i < lightCount(lights); ++i) {
        const int r = world().random().R(0, 4);
        engine::GameObject* light = lights[i].get();
        if (r == 2) {
            lightStates[i] = STATE::OFF;
        } else {
            lightStates[i] = r == 3 ? STATE::FLICKERING : STATE::ON;
        }
        if (light != nullptr) {
            light->setActive(lightStates[i] != STATE::OFF);
        }
    }
}

void StreetLight::fixedUpdate() {
    for (std::size_t i = 0; i < lightCount(lights); ++i) {
        engine::GameObject* light = lights[i].get();
        if (lightStates[i] != STATE::FLICKERING || light == nullptr) {
            continue;
        }
        if (!light->activeSelf()) {
            ++timeOff[i];
            // The count must exceed 3, so the fourth dark step is the first that can relight, with
            // a chance of one in five per step.
            if (timeOff[i] > MIN_TIME_OFF && world().random().R(0, 5) == 0) {
                light->setActive(true);
            }
        } else if (world().random().R(0, 55) == 0) {
            light->setActive(false);
            timeOff[i] = 0;
        }
    }
}

// Each light is found again by its path of names below the lamp, built from the light upwards.
void StreetLight::retarget(const engine::GameObject& original, engine::GameObject& copy) {
    for (engine::ObjectRef& ref : lights) {
        const engine::GameObject* light = ref.get();
        std::string path;
        while (light != nullptr && light != &original) {
            path = path.empty() ? light->name() : light->name() + "/" + path;
            light = light->parent();
        }
        // The climb passed the root without meeting the original, so this light lies outside the
        // lamp and keeps its reference.
        if (light == nullptr) {
            continue;
        }
        ref = path.empty() ? engine::ObjectRef(&copy) : engine::ObjectRef(copy.find(path));
    }
}

std::unique_ptr<engine::Component> StreetLight::clone() const {
    return std::make_unique<StreetLight>(*this);
}

} // namespace skyhop

#pragma once

#include "engine/core/object_ref.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace skyhop {

// The street below the platforms of the game scene: a row of lamps drifting past more slowly than
// the camera, cars driving by now and then, and the shadow band under the lowest camera height.
// The play controller runs it in its deferred start-up and after the camera update of every fixed
// step. Lamps and cars come from the particle pools and go back to them.
class StreetScenery {
public:
    static constexpr float FIRST_LAMP_GAP = 250;
    // Lamps and cars further than this from the camera are out of sight.
    static constexpr float SIGHT = 300;
    static constexpr float LAMP_DROP = 50;
    static constexpr float LAMP_DEPTH = -5;
    static constexpr float CAR_DEPTH = 1;
    // The lamp row moves against the camera by this fraction of its travel.
    static constexpr float LAMP_DRIFT = -3.5f;
    // Camera travel after which a new gap between lamps is drawn.
    static constexpr float GAP_REDRAW_DISTANCE = 700;
    static constexpr int CAR_DRAW_STEPS = 100;
    static constexpr int CAR_KINDS = 5;
    static constexpr float SHADOW_BAND_DEPTH = 160;
    static constexpr float SHADOW_BAND_SCALE = 22;

    std::vector<engine::ObjectRef> lamps;
    float distanceBetweenLamps = FIRST_LAMP_GAP;
    float lampHeight = 0;
    float distanceCovered = 0;
    float camXLast = 0;
    std::vector<engine::ObjectRef> cars;
    std::vector<float> carSpeeds;
    int carTimer = 0;
    engine::ObjectRef bottomShadow;
    // lazyStart has run.
    bool lazyStarted = false;

    // The deferred start-up: the shadow band from shadows entries 4-6, the street level and the
    // first lamp.
    void lazyStart(engine::World& world, const std::vector<std::string>& shadows_pref,
                   float cameraX, float cameraLowerLimit, float viewHalfHeight);
    // Every fixed step after the camera update; camXLast is the camera x before that update.
    void fixedStep(engine::World& world, float cameraX, float cameraXLast);

private:
    // A lamp of this kind from the pool, started and appended; false when none is free.
    bool takeLamp(int kind, float x, float y);
};

} // namespace skyhop

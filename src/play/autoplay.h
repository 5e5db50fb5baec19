#pragma once

#include "engine/core/component.h"
#include "engine/core/vec.h"
#include "play/autoplay_planner.h"

#include <optional>
#include <vector>

namespace skyhop {

class Character;
class GameController;

// The built-in player of --autoplay. It plays as a person does, through the touch input only: it
// puts a finger down, drags it sideways and keeps it there. At each landing it looks at the
// platforms, elements and enemies around it, lets its planner pick a launch over the first frames
// of the compression, and steers to that tilt. In the air it stands the rider upright, its
// narrowest.
//
// It sits on the character's object, before the Character, so that its per-frame update feeds
// engine::Input with pointer events just before the character reads the touch in the same frame.
class Autoplay : public engine::Behaviour {
public:
    // The landing surface of a platform group: world x of its ends and y of its top.
    struct Target {
        float left = 0;
        float right = 0;
        float top = 0;
    };

    // Tilts tried at a landing, in degrees.
    static constexpr float TILT_STEP = 0.25f;
    // Sideways room the rider's body needs when it passes over the near edge of a platform.
    static constexpr float EDGE_CLEARANCE = 10;
    // The drag stays this far from the screen's edges; beyond, the finger is lifted and put
    // down again in the middle.
    static constexpr float FINGER_MARGIN = 0.05f;

    // Where the tip comes down through `top` after a launch from `tip` with this tilt, following
    // the physics step by step (gravity in units per second squared, negative downwards); none
    // when it never gets above `top` again.
    static std::optional<float> landingX(engine::Vec2 tip, float tiltDegrees, float top,
                                         float gravity);
    // The tilt whose landing lies nearest the middle of the target while clearing its near edge;
    // upright when nothing reaches it.
    static float chooseTilt(engine::Vec2 tip, const Target& target, float gravity);

    // Every frame: at a landing, plan; then move the finger towards the planned tilt.
    void update() override;

private:
    void startPlan(const Character& character);
    void finishPlan(const Character& character);
    float gravity(const Character& character) const;
    // The old aim at the middle of the next group, when no launch is known to be safe.
    float fallbackTilt(const Character& character, const GameController& controller, float g) const;
    void steer(const Character& character);
    void press(float x);
    void moveTo(float x);
    void release();
    float screenWidth() const;
    float screenHeight() const;

    AutoplayPlanner planner_;
    // A plan was started for the current compression.
    bool planning_ = false;
    int waits_ = 0;
    bool pressed_ = false;
    float fingerX_ = 0;
    float wantedTilt_ = 0;
};

} // namespace skyhop

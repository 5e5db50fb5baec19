#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

// Runs the play controller's street after the camera: it sits on the camera object behind the
// camera's own behaviour, so each fixed step sees the camera where that step has put it.
class EndlessDecoration : public engine::Behaviour {
public:
    void fixedUpdate() override;
};

// The game scene's decoration around the level: the particle pools (debris, explosion and prop
// pieces, cars and the eight street lamps), the danger sign under the camera, the far background
// and the street's step. Built in both modes; only endless landings ever raise the danger sign.
// Returns the object that carries the danger sign.
engine::GameObject* addEndlessDecoration(engine::World& world, engine::GameObject& cameraObject);

} // namespace skyhop

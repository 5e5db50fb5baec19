#pragma once

namespace engine {
class World;
}

namespace skyhop {

class GameController;

// Registers the "game" scene and the templates it builds its levels from, and adds the play
// controller's counts to the run's final state. Call once at start-up.
void registerGameContent(engine::World& world);

// Gives a play controller the templates and sprite lists the "game" scene gives it.
void configureGameController(GameController& controller, engine::World& world);

} // namespace skyhop

#pragma once

namespace engine {
class World;
}

namespace skyhop {

// Registers every scene and template of the game with the world: the one list of what the
// application can show. Call once at start-up, before the first scene loads.
void registerContent(engine::World& world);

} // namespace skyhop

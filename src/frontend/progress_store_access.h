#pragma once

namespace engine {
class World;
}

namespace skyhop {

class GlobalSettings;

// The progress store of the run, created and initialised when no scene made one yet. A store
// whose character sprite lists are empty (one created here rather than brought by the first
// scene) gets them from the art: "character_normal", "character_death" and "character_limbs".
GlobalSettings& ensureProgressStore(engine::World& world);

} // namespace skyhop

#pragma once

namespace engine {
class World;
}

namespace skyhop {

// Registers the "level selection" and "ending" scenes and the templates of the selection
// screens and the end screen ("endScreenMenu_pref", which the play controller instantiates).
// Call once at start-up, before the first scene loads.
void registerSelectionScenes(engine::World& world);

void registerLevelSelectionScene(engine::World& world);
void registerEndingScene(engine::World& world);
void registerEndScreenTemplates(engine::World& world);

} // namespace skyhop

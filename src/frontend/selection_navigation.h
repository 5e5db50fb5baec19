#pragma once

#include <string>

namespace engine {
class World;
}

namespace skyhop {

class CharacterSelect;

// Scene changes asked for by the selection screens, the end screen and the ending.

// Through the cover animation of the scene's transition object; a scene without one (a screen
// built alone) loads the next scene at once.
void fadeToScene(engine::World& world, const std::string& scene);

// Without the cover; seeTransition says whether the next scene shows its reveal.
void loadSceneDirectly(engine::World& world, const std::string& scene, bool seeTransition);

// The camera has come to rest on one of the screens that share a scene ("level selection",
// "character selection", "end screen"): a "screen" trace event, so that a replay can tell where
// a pan ended without reading the camera.
void traceScreen(engine::World& world, const std::string& screen);

// One step of the camera's pan up from the level selection or the end screen to the character
// selection above it: a tenth of the way that is left, at least 3 units. On arrival the camera is
// put exactly on `targetY`, the selection shows its candidate, the "character selection" screen
// is traced, and the result is true. Without a camera nothing moves.
bool panUpToCharacterSelect(engine::World& world, float targetY, CharacterSelect* select);

} // namespace skyhop

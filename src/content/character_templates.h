#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

// The name of the player character's template.
inline constexpr const char* CHARACTER_TEMPLATE = "character_pref";

// Registers the player character's template and adds the rider and the camera to the run's final
// state. Call once at start-up.
void registerCharacterTemplates(engine::World& world);

// Makes a game scene's camera object follow the rider: the screen fit, the camera behaviour and
// the level-number overlay in front of it.
void addGameCamera(engine::World& world, engine::GameObject& cameraObject);

} // namespace skyhop

#pragma once

#include "engine/core/vec.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

class CharacterSelect;

// Registers the preview figure ("ui_character_pref") and the unlock star ("unlock_star_pref").
void registerCharacterSelectTemplates(engine::World& world);

// The character selection with its row, floor, texts and buttons, centred on `at` under parent.
// The caller sets the screen below it (end screen or level selection).
CharacterSelect* buildCharacterSelect(engine::World& world, engine::GameObject* parent,
                                      engine::Vec3 at);

// The floor the preview figures bounce on, its top at the object's origin; `width` before the
// character selection stretches it.
engine::GameObject* addFigureFloor(engine::World& world, engine::GameObject* parent,
                                   engine::Vec3 at, float width);

} // namespace skyhop

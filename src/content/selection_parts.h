#pragma once

#include "engine/core/vec.h"

#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace skyhop {

class EndingText;
class SimpleButton;
class TextComponent;

// Building blocks of the selection screens, the end screen and the ending.

// The collision layer of the preview figures and their floors, which touch nothing else.
inline constexpr int FIGURE_PHYSICS_LAYER = 12;
// Behind the selection screens: the top colour of the far sky picture, so that the sky runs on
// without a seam when the camera pans up past the picture to the character selection.
inline constexpr engine::Color SELECTION_SKY{29 / 255.0f, 22 / 255.0f, 56 / 255.0f, 1};

// Half the height of the view: the view is always 320 units wide.
float selectionViewHalfHeight(engine::World& world);

// The scene's camera, tagged as the main one, at (x, y) in front of everything.
engine::GameObject* addSelectionCamera(engine::World& world, engine::Vec2 at);

// A button from "<sprite>_up" and "<sprite>_down", its hit area the picture, on the UI layer.
SimpleButton* addSelectionButton(engine::World& world, engine::GameObject* parent,
                                 const std::string& name, const std::string& sprite,
                                 engine::Vec3 at);

// A sprite-font text with the font's sprite list, on the UI layer.
TextComponent* addSelectionText(engine::World& world, engine::GameObject* parent,
                                const std::string& name, const std::string& font, engine::Vec3 at,
                                bool centred = true, int order = 2);

// Lines of text in the printable-ASCII font, centred, on the UI layer.
EndingText* addPlainText(engine::World& world, engine::GameObject* parent, const std::string& name,
                         engine::Vec3 at, const std::string& text);

// A picture on the UI layer.
engine::GameObject* addSelectionSprite(engine::World& world, engine::GameObject* parent,
                                       const std::string& name, const std::string& sprite,
                                       engine::Vec3 at, int order = 0);

} // namespace skyhop

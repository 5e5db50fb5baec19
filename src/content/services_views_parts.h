#pragma once

#include "engine/core/vec.h"

#include <string>

namespace engine {
class GameObject;
class World;
struct Sprite;
} // namespace engine

namespace skyhop {

class SimpleButton;
class TextComponent;

// Building blocks of the service screens: panels, texts and buttons drawn from the interface art.

enum class ServicesFont {
    // The game's capitals and digits.
    LABEL,
    // Every printable ASCII character, for service messages.
    TEXT,
};

// Drawing order inside a screen: its own camera draws nothing else.
constexpr int PANEL_ORDER = 0;
constexpr int CONTENT_ORDER = 10;

const engine::Sprite* servicesSprite(engine::World& world, const std::string& name);

// Half the height that the screen's camera shows, which depends on the screen's aspect.
float screenHalfHeight(const engine::GameObject& screenRoot);

// A popup window frame of `size` units centred at `at` under `parent`.
void addPanel(engine::World& world, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);

TextComponent* addText(engine::World& world, engine::GameObject& parent, ServicesFont font,
                       const std::string& value, engine::Vec2 at, bool centred = true);

// A touch button from the art's "button_<name>_up" and "_down", its hit area fitted to it.
SimpleButton* addButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                        engine::Vec2 at);

// A plain picture under `parent`.
engine::GameObject* addPicture(engine::World& world, engine::GameObject& parent,
                               const std::string& sprite, engine::Vec2 at,
                               engine::Vec2 scale = {1, 1});

} // namespace skyhop

#pragma once

namespace engine {
class World;
}

namespace skyhop {

// A review screen for the interface primitives: texts in the three sprite fonts and the main
// touch buttons, each beside the picture it shows while held.
inline constexpr const char* UI_TEST_SCENE = "ui test";

void registerUiTestLayout(engine::World& world);

} // namespace skyhop

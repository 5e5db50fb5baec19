#pragma once

namespace engine {

// What the operating system tells the game, already translated out of the windowing library.
// Pointer positions are in screen pixels with the origin at the bottom-left of the game's screen
// (window letterboxing already undone).
struct PlatformEvent {
    enum class Type {
        Quit,
        FocusLost,
        FocusGained,
        PointerDown,
        PointerMove,
        PointerUp,
        BackKey,
        ToggleFullscreen,
    };
    Type type = Type::Quit;
    float x = 0;
    float y = 0;
};

} // namespace engine

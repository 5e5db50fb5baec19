#pragma once

#include "engine/platform/platform_event.h"
#include "engine/render/letterbox.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

// Turns SDL's events into the game's. The pointer is the left mouse button or the first finger,
// whichever comes first, in screen pixels (origin bottom-left, letterbox undone). The mouse sends
// PointerMove whether held or not (the input layer keeps the pointer's position); a finger only
// exists while it touches. SDL's mouse events made up from touches are ignored, so a tap counts
// once. Focus changes are reported only when they change something: losing the focus or being
// minimised is FocusLost, regaining it or being restored is FocusGained.
class SdlEventTranslator {
  public:
    SdlEventTranslator(int screenWidth, int screenHeight);

    // In the units of SDL's mouse coordinates (window points).
    void setWindowSize(int width, int height);
    const Letterbox& letterbox() const { return box_; }

    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

  private:
    void pointer(PlatformEvent::Type type, float windowX, float windowY,
                 std::vector<PlatformEvent>& out) const;
    void focus(bool gained, std::vector<PlatformEvent>& out);

    int screenWidth_;
    int screenHeight_;
    int windowWidth_;
    int windowHeight_;
    Letterbox box_;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    std::int64_t finger_ = 0;
    bool focused_ = true;
};

} // namespace engine

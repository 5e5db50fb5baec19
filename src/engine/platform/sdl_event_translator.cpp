/*
 * Reduces SDL's event stream to the few events the game knows, keeping one pointer at a time.
 * translate() dispatches on the event type; presses, moves and releases go through pointer(),
 * which maps window positions to the screen with box_. The held flags decide whether mouse or
 * finger owns the pointer, and focus() clears them when the window loses focus. Size events must
 * pass through here too, or later positions would be mapped with an outdated letterbox.
 */
#include "engine/platform/sdl_event_translator.h"

#include <SDL.h>

namespace engine {
namespace {

PlatformEvent make(PlatformEvent::Type type) {
    PlatformEvent e;
    e.type = type;
    return e;
}

} // namespace

// Until told otherwise, the window is taken to be as large as the screen.
SdlEventTranslator::SdlEventTranslator(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), windowWidth_(screenWidth),
      windowHeight_(screenHeight) {
    setWindowSize(screenWidth, screenHeight);
}

// Size and letterbox change together: finger positions are scaled by the size first and then
// mapped through the letterbox.
void SdlEventTranslator::setWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    box_ = Letterbox::fit(width, height, screenWidth_, screenHeight_);
}

void SdlEventTranslator::pointer(PlatformEvent::Type type, float windowX, float windowY,
                                 std::vector<PlatformEvent>& out) const {
    Vec2 at = box_.windowToScreen({windowX, windowY});
    PlatformEvent e = make(type);
    e.x = at.x;
    e.y = at.y;
    out.push_back(e);
}

void SdlEventTranslator::focus(bool gained, std::vector<PlatformEvent>& out) {
    // Minimising can bring both a minimised and a focus-lost event; only the first one to arrive
    // is reported. focused_ starts true, so an initial focus gain is silent.
    if (gained == focused_) {
        return;
    }
    focused_ = gained;
    // Without this, a missed release would leave the flag set and block every later press. A
    // release that does arrive afterwards is ignored, because nothing is held any more.
    if (!gained) {
        // Whatever was held is cancelled by the input layer; its release may never come.
        mouseHeld_ = false;
        fingerHeld_ = false;
    }
    out.push_back(make(gained ? PlatformEvent::Type::FocusGained : PlatformEvent::Type::FocusLost));
}

void SdlEventTranslator::translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    using Type = PlatformEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        out.push_back(make(Type::Quit));
        break;
    case SDL_KEYDOWN:
        // Key repeat would otherwise flip full screen back and forth while F11 is held down.
        if (event.key.repeat) {
            break;
        }
        if (event.key.keysym.sym == SDLK_F11) {
            out.push_back(make(Type::ToggleFullscreen));
        } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            out.push_back(make(Type::BackKey));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A press is dropped while either device holds the pointer, so each PointerDown starts a
        // single hold.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            fingerHeld_ || mouseHeld_) {
            break;
        }
        mouseHeld_ = true;
        pointer(Type::PointerDown, static_cast<float>(event.button.x),
                static_cast<float>(event.button.y), out);
        break;
    case SDL_MOUSEMOTION:
        // A mouse moving during a touch would pull the pointer away from the finger. mouseHeld_ is
        // not asked for, since hovering is reported too.
        if (event.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) {
            break;
        }
        pointer(Type::PointerMove, static_cast<float>(event.motion.x),
                static_cast<float>(event.motion.y), out);
        break;
    case SDL_MOUSEBUTTONUP:
        // Requiring mouseHeld_ drops the release of a press that was ignored or cancelled, so no
        // PointerUp comes without its PointerDown.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !mouseHeld_) {
            break;
        }
        mouseHeld_ = false;
        pointer(Type::PointerUp, static_cast<float>(event.button.x),
                static_cast<float>(event.button.y), out);
        break;
    case SDL_FINGERDOWN:
        if (fingerHeld_ || mouseHeld_) {
            break;
        }
        fingerHeld_ = true;
        // The id is remembered so that moves and releases of other fingers can be told apart and
        // ignored.
        finger_ = event.tfinger.fingerId;
        // SDL gives touch positions as fractions of the window: x = 0.25 in a window 800 wide is
        // 200, which is then mapped like a mouse position.
        pointer(Type::PointerDown, event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_,
                out);
        break;
    case SDL_FINGERMOTION:
        if (fingerHeld_ && event.tfinger.fingerId == finger_) {
            pointer(Type::PointerMove, event.tfinger.x * windowWidth_,
                    event.tfinger.y * windowHeight_, out);
        }
        break;
    case SDL_FINGERUP:
        if (fingerHeld_ && event.tfinger.fingerId == finger_) {
            // A second finger still on the glass does not take over; the next pointer needs a new
            // press.
            fingerHeld_ = false;
            pointer(Type::PointerUp, event.tfinger.x * windowWidth_,
                    event.tfinger.y * windowHeight_, out);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            focus(false, out);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            focus(true, out);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            setWindowSize(event.window.data1, event.window.data2);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace engine

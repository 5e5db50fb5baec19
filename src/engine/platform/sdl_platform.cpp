/*
 * Opens the SDL window, connects it to a render backend and an event translator, and keeps the
 * translator's window size current. create() works in a fixed order: start SDL, measure the
 * display, choose the screen size and from it the window size, then make the window and its
 * backend. After that, events flow from SDL through the translator to the caller, with full-screen
 * toggles carried out on the way.
 */
#include "engine/platform/sdl_platform.h"

#include "engine/core/log.h"
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

namespace engine {
namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Room for the title bar and the frame when sizing the window to the display.
constexpr int DECORATION_HEIGHT = 64;

// Falls back to the base size when SDL cannot report the display. Otherwise the decoration is
// taken off the height only: 1920 by 1040 usable becomes 1920 by 976.
PixelSize usableDisplay() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        return {WindowSizing::BASE.width, WindowSizing::BASE.height};
    }
    return {bounds.w, bounds.h - DECORATION_HEIGHT};
}

void setIcon(SDL_Window* window, const std::string& path) {
    struct stat st {};
    // An empty path or an absent file is silent, while a file that exists but cannot be read gives
    // a warning.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return;
    }
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        logWarning("cannot read the window icon \"" + path + "\": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed here.
    SDL_FreeSurface(icon);
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const Config& config) {
    // A touch already arrives as a finger; a mouse must not arrive as a second one.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        logError(std::string("cannot start the display: ") + SDL_GetError());
        return nullptr;
    }
    PixelSize display = usableDisplay();
    PixelSize screen = WindowSizing::screenSize(config.screen, config.scale, display);
    PixelSize window = WindowSizing::windowSize(screen, config.scale, display);
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, window.width, window.height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        // The message is fetched before SDL is shut down. No platform object exists yet, so the
        // subsystems must be stopped by hand.
        logError(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SUBSYSTEMS);
        return nullptr;
    }
    setIcon(w, config.iconPath);
    // The constructor is private, which rules out make_unique. From here on the platform owns the
    // window.
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(w, screen));
    platform->backend_ = SdlRenderBackend::forWindow(w, screen.width, screen.height);
    // Returning destroys the platform, and its destructor closes the window and stops the
    // subsystems.
    if (!platform->backend_) {
        return nullptr;
    }
    if (config.fullscreen) {
        platform->setFullscreen(true);
    }
    return platform;
}

SdlPlatform::SdlPlatform(SDL_Window* window, PixelSize screen)
    : window_(window), screen_(screen), translator_(screen.width, screen.height) {
    // The window may not have got the size asked for, so the real one is read back.
    refreshWindowSize();
}

SdlPlatform::~SdlPlatform() {
    // The backend draws into the window, so it is released before the window, and both before SDL
    // stops.
    backend_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SUBSYSTEMS);
}

RenderBackend& SdlPlatform::renderBackend() {
    return *backend_;
}

void SdlPlatform::refreshWindowSize() {
    int w = 0;
    int h = 0;
    // This is the size in window points, the unit of mouse positions; on a high-density display
    // the drawable may have more pixels.
    SDL_GetWindowSize(window_, &w, &h);
    translator_.setWindowSize(w, h);
}

void SdlPlatform::pollEvents(std::vector<PlatformEvent>& events) {
    std::size_t first = events.size();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        std::size_t before = events.size();
        translator_.translate(event, events);
        // Only the events this translation added are examined, so a toggle is not carried out
        // twice. Switching inside the loop refreshes the letterbox before the next SDL event is
        // translated.
        for (std::size_t i = before; i < events.size(); ++i) {
            if (events[i].type == PlatformEvent::Type::ToggleFullscreen) {
                setFullscreen(!fullscreen_);
            }
        }
    }
    finishPoll(events, first);
}

void SdlPlatform::setFullscreen(bool fullscreen) {
    // On failure fullscreen_ keeps its value, so the next toggle tries the same change again.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("cannot change full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    refreshWindowSize();
}

void SdlPlatform::setWindowTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace engine

#pragma once

#include "engine/platform/platform.h"
#include "engine/platform/sdl_event_translator.h"
#include "engine/platform/system_clock.h"
#include "engine/platform/window_sizing.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

class SdlRenderBackend;

// A resizable desktop window, the picture letterboxed in it. F11 toggles full screen (and is
// also reported as ToggleFullscreen); Escape and the back key are BackKey.
class SdlPlatform : public Platform {
  public:
    struct Config {
        // The game's screen; without one, WindowSizing::BASE times `scale`.
        std::optional<PixelSize> screen;
        // Window scale of the base view; 0 picks the largest that fits the display.
        int scale = 0;
        bool fullscreen = false;
        std::string title = "Skyhop";
        // Used when the file exists.
        std::string iconPath;
    };

    // Nothing (and one error line) when there is no display or no window can be made.
    static std::unique_ptr<SdlPlatform> create(const Config& config);
    ~SdlPlatform() override;

    void pollEvents(std::vector<PlatformEvent>& events) override;
    int screenWidth() const override { return screen_.width; }
    int screenHeight() const override { return screen_.height; }
    RenderBackend& renderBackend() override;
    void setFullscreen(bool fullscreen) override;
    bool fullscreen() const override { return fullscreen_; }
    void setWindowTitle(const std::string& title) override;
    double now() override { return clock_.now(); }
    void sleepUntil(double time) override { clock_.sleepUntil(time); }

    // Window pixels to screen pixels, as the pointer events use it.
    const Letterbox& letterbox() const { return translator_.letterbox(); }

  private:
    SdlPlatform(SDL_Window* window, PixelSize screen);
    void refreshWindowSize();

    SDL_Window* window_;
    PixelSize screen_;
    std::unique_ptr<SdlRenderBackend> backend_;
    SdlEventTranslator translator_;
    SystemClock clock_;
    bool fullscreen_ = false;
};

} // namespace engine

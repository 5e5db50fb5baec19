/*
 * Runs the platform without a display by forcing SDL's dummy video driver and choosing a backend
 * that draws off-screen or not at all. A failed video start or off-screen backend is logged and
 * worked around, so construction still ends with a clock and a backend.
 */
#include "engine/platform/headless_platform.h"

#include "engine/core/log.h"
#include "engine/platform/virtual_clock.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Sizes below 1 are raised to 1, so a width of 0 or -5 gives a screen 1 pixel wide.
HeadlessPlatform::HeadlessPlatform(Config config)
    : screenWidth_(std::max(1, config.screenWidth)),
      screenHeight_(std::max(1, config.screenHeight)), clock_(std::move(config.clock)) {
    if (!clock_) {
        clock_ = std::make_unique<VirtualClock>();
    }
    // Whatever the environment says, a headless run never reaches for a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted_) {
        logWarning(std::string("SDL video did not start headless: ") + SDL_GetError());
    }
    if (config.drawPixels) {
        backend_ = SdlRenderBackend::offscreen(screenWidth_, screenHeight_);
        if (!backend_) {
            logError("drawing nothing instead");
        }
    }
    // Reached when no pixels were wanted or the software backend failed; renderBackend()
    // dereferences the pointer unchecked.
    if (!backend_) {
        backend_ = std::make_unique<NullRenderBackend>(screenWidth_, screenHeight_);
    }
}

HeadlessPlatform::~HeadlessPlatform() {
    // The backend goes first, while SDL video is still running.
    backend_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void HeadlessPlatform::pollEvents(std::vector<PlatformEvent>& events) {
    const std::size_t firstNew = events.size();
    if (videoStarted_) {
        SDL_Event event;
        bool signalled = false;
        // The queue is drained completely, and several quit signals in one poll become one Quit.
        while (SDL_PollEvent(&event)) {
            signalled = signalled || event.type == SDL_QUIT;
        }
        if (signalled) {
            PlatformEvent quit;
            quit.type = PlatformEvent::Type::Quit;
            events.push_back(quit);
        }
    }
    // Runs even without video, so the game's own quit() still gets through.
    finishPoll(events, firstNew);
}

} // namespace engine

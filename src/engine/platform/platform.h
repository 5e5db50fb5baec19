#pragma once

#include "engine/platform/platform_event.h"

#include <string>
#include <vector>

namespace engine {

class RenderBackend;

// What the operating system gives the game: events, a screen to draw on, time. The logical
// screen size is fixed when the platform is made.
class Platform {
  public:
    Platform() = default;
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Appends what happened since the last call, in order.
    virtual void pollEvents(std::vector<PlatformEvent>& events) = 0;

    // The game's screen in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual RenderBackend& renderBackend() = 0;

    virtual void setFullscreen(bool fullscreen) = 0;
    virtual bool fullscreen() const = 0;
    virtual void setWindowTitle(const std::string& title) = 0;

    // Seconds; see the clock each platform uses.
    virtual double now() = 0;
    virtual void sleepUntil(double time) = 0;

    // The game asks to stop: the next pollEvents reports Quit.
    void quit() { quitPending_ = true; }
    // Quit was asked for, by the game or by the user.
    bool quitRequested() const { return quitRequested_; }

  protected:
    // For pollEvents: adds the Quit the game asked for, and notes any Quit in `events`.
    void finishPoll(std::vector<PlatformEvent>& events, std::size_t firstNew);

  private:
    bool quitPending_ = false;
    bool quitRequested_ = false;
};

} // namespace engine

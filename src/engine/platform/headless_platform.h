#pragma once

#include "engine/platform/clock.h"
#include "engine/platform/platform.h"

#include <memory>
#include <string>

namespace engine {

// No window and no display: SDL runs on its dummy video driver. Draws off-screen in software
// (for screenshots) or not at all. Time is virtual unless another clock is given.
class HeadlessPlatform : public Platform {
public:
    struct Config {
        int screenWidth = 640;
        int screenHeight = 1136;
        // True: the software backend; false: the one that draws nothing.
        bool drawPixels = false;
        // Null: a VirtualClock.
        std::unique_ptr<Clock> clock;
    };

    explicit HeadlessPlatform(Config config);
    ~HeadlessPlatform() override;

    // The Quit the game asked for, and one for SIGINT or SIGTERM (which SDL turns into its quit
    // event), so that a headless run can be stopped like a closed window. Nothing else happens
    // without a window.
    void pollEvents(std::vector<PlatformEvent>& events) override;
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    RenderBackend& renderBackend() override { return *backend_; }
    void setFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool fullscreen() const override { return fullscreen_; }
    // There is no window to name.
    void setWindowTitle(const std::string&) override {}
    double now() override { return clock_->now(); }
    void sleepUntil(double time) override { clock_->sleepUntil(time); }

private:
    int screenWidth_;
    int screenHeight_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<RenderBackend> backend_;
    bool videoStarted_ = false;
    bool fullscreen_ = false;
};

} // namespace engine

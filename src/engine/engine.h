#pragma once

#include "engine/core/state_report.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioSystem;
class HttpClient;
class Input;
class InputScript;
class PhysicsWorld;
class Platform;
class RenderSystem;
class Resources;
class SettingsStore;
class World;

struct EngineConfig {
    bool headless = false;
    // Headless only: draw frames off-screen (for screenshots) instead of not drawing at all.
    bool drawHeadless = false;
    int screenWidth = 640;
    int screenHeight = 1136;
    // Window only: false lets the window pick 320x568 times the largest scale that fits.
    bool screenGiven = false;
    bool fullscreen = false;
    int windowScale = 0;
    std::string assetsDir;
    std::string dataDir;
    std::uint64_t seed = 1;
};

// The composition root: every system of the engine, wired for a window or for a headless run,
// and the frame loop that drives them.
class Engine {
public:
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Resources& resources() { return *resources_; }
    Input& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    RenderSystem& render() { return *render_; }
    AudioSystem& audio() { return *audio_; }
    SettingsStore& settings() { return *settings_; }
    HttpClient& http() { return *http_; }
    Platform& platform() { return *platform_; }
    StateReport& stateReport() { return stateReport_; }
    const EngineConfig& config() const { return config_; }

    void setInputScript(std::unique_ptr<InputScript> script);

    // One frame, in this order:
    //   1. platform events and scripted input of this frame → input, pause/resume, quit;
    //   2. work posted to the main queue (HTTP answers, service callbacks);
    //   3. as many fixed steps as the scaled frame time holds (at most 5), each: fixed updates
    //      of all behaviours in creation order → physics step with its contact callbacks →
    //      game time and delayed invocations;
    //   4. frame updates of all behaviours in creation order, then audio;
    //   5. end of frame: destroyed objects are freed, a pending scene load runs;
    //   6. drawing.
    // A window run measures real time and sleeps to the target frame rate; a headless run uses
    // a virtual 1/60 s, so it is a pure function of seed and input.
    void runFrame();

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

private:
    void handlePlatformEvents();

    EngineConfig config_;
    StateReport stateReport_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<InputScript> script_;
    std::unique_ptr<class FixedStepClock> clock_;
    double lastFrameTime_ = -1;
    bool quit_ = false;
    bool paused_ = false;
};

} // namespace engine

#pragma once

// A headless run of the real engine with the front end's scenes, the generated art and sounds,
// a settings store in a fresh data folder and the trace kept in memory. Input is given in world
// units through the main camera and reaches the game as scripted platform events, exactly as a
// replay's would.

#include "engine/core/vec.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class World;
} // namespace engine

namespace skyhop {
class SimpleButton;
}

namespace skyhop_test {

class FrontendRun {
public:
    struct Config {
        int screenWidth = 640;
        int screenHeight = 1136;
        // Stand-ins named "game" and "level selection" that hold only a camera (and, for
        // "game", nothing of the play scene).
        bool stubScenes = true;
    };

    FrontendRun();
    explicit FrontendRun(const Config& config);
    ~FrontendRun();
    FrontendRun(const FrontendRun&) = delete;
    FrontendRun& operator=(const FrontendRun&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world();

    // Loads the scene now (as the application does before its first frame).
    void start(const std::string& scene);
    void frame();
    void frames(int n);
    // Runs frames until the scene has this name; false when it did not within `limit` frames.
    bool runUntilScene(const std::string& scene, int limit);
    // Runs frames until the named scene is loaded anew (also when it is the current one).
    bool runUntilSceneLoads(const std::string& scene, int limit);

    // Events of the next frame, at a world point seen through the main camera.
    void pointerDown(engine::Vec2 world);
    void pointerUp();
    void back();
    void pause();
    void resume();
    // Press on the next frame, release on the one after, then one more frame so that every
    // screen has seen the click whatever its update order.
    void tap(engine::Vec2 world);
    void tap(const skyhop::SimpleButton& button);
    // The active button of that object name.
    void tap(const std::string& buttonObjectName);

    // Trace lines of one event ("sound", "popup", "scene"...), oldest first.
    std::vector<std::string> traced(const std::string& event) const;
    void clearTrace() { trace_.clear(); }
    // The first object of that name, active or not.
    engine::GameObject* find(const std::string& name) const;
    std::filesystem::path dataDir() const { return dataDir_; }

private:
    void queue(const std::string& line);

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> trace_;
    std::string pendingScript_;
};

} // namespace skyhop_test

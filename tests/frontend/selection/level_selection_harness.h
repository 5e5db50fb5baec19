#pragma once

#include "engine/core/vec.h"
#include "engine/engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class SettingsStore;
} // namespace engine

namespace skyhop_test {

// A headless engine with the selection scenes, the end screen and the ending registered, a
// "game" and a "title screen" scene that are empty, and a fresh data folder. Input is fed as the
// scripted events the command line takes, at world positions of the current main camera.
class SelectionHarness {
public:
    explicit SelectionHarness(bool draw = false);
    ~SelectionHarness();
    SelectionHarness(const SelectionHarness&) = delete;
    SelectionHarness& operator=(const SelectionHarness&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world();
    engine::SettingsStore& settings();

    // Loads the scene and runs its first frame.
    void load(const std::string& scene);
    void frames(int n);
    // Runs frames until the scene's name is `scene`, at most `limit`; true when it got there.
    bool runUntilScene(const std::string& scene, int limit = 200);

    // Press and release at a world position (release two frames later), then a few frames more.
    void tap(engine::Vec2 world);
    // Press at `from`, move to `to` in `steps` frames, release there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    void backKey();

    engine::Camera& camera();
    // Saves a screenshot of the last frame to the test output folder when drawing.
    void screenshot(const std::string& name);

private:
    void schedule(const std::string& lines);

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::string script_;
};

} // namespace skyhop_test

#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

// The whole game wired as `skyhop --headless` wires it, run inside the calling program (a
// benchmark, a long soak) one frame at a time. Its saved progress lives in a data folder of its
// own, named after the process, that starts empty and is removed with the game.
class HeadlessGame {
public:
    struct Setup {
        std::string assetsDir;
        bool draw = false;
        bool endless = true;
        // 1-based; 0 keeps the stored choice.
        int level = 0;
        bool autoplay = true;
        std::uint64_t seed = 1;
    };

    explicit HeadlessGame(const Setup& setup);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    // Switches to the scene at once, as the first frame of a run does.
    void loadScene(const std::string& name);

private:
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace app

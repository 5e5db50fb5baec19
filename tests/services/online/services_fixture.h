#pragma once

#include "../../audio/sound_test_world.h"
#include "../../engine/io/log_capture.h"

#include "engine/core/fixed_step_clock.h"
#include "engine/input/input.h"
#include "engine/platform/platform_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace skyhop_test {

// Every static of the services back to how an application run starts.
void resetServiceStatics();

// A world with what the services use (a settings store over memory, the null audio device with
// every game sound, input, a captured trace and log), stepped the way the frame loop steps it.
// The statics of the services are reset before and after each test.
class ServicesFixture : public ::testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    ServicesFixture();
    ~ServicesFixture() override;

    // One frame: input, the main-loop queue, the fixed steps the time scale allows, the frame
    // updates, audio, end of frame.
    void frame(const std::vector<engine::PlatformEvent>& events = {});
    void frames(int n);
    // Frames until `done` holds or `seconds` of real time have passed (for answers from another
    // thread); true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds = 5);
    // A press and a release on a scene object, through the camera that draws it.
    void click(const engine::GameObject& target);
    void pressBack();

    // Log lines (all levels) that are exactly `text`.
    int logCount(const std::string& text) const;
    std::vector<std::string> traced(const std::string& event) const { return sound.traced(event); }

    LogCapture log;
    SoundTestWorld sound;
    engine::World& world;
    engine::Input input;
    engine::FixedStepClock clock;

private:
    int logSink_ = -1;
    std::vector<std::string> lines_;
};

} // namespace skyhop_test

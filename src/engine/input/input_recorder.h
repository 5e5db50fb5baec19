#pragma once

#include "engine/platform/platform_event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

// Writes every event that reaches Input as one line of the input-script format, stamped with the
// frame it arrived in, so that a run steered by anyone (a person, the built-in player) can be
// played again with --input. Positions are written in the shortest form that reads back to the
// same float, which keeps a replay exact.
class InputRecorder {
public:
    using Writer = std::function<void(const std::string& line)>;

    explicit InputRecorder(Writer writer) : writer_(std::move(writer)) {}

    void record(std::uint64_t frame, const PlatformEvent& event);

    // The script line of one event; empty for what a script cannot say (quit, full screen).
    static std::string line(std::uint64_t frame, const PlatformEvent& event);

private:
    Writer writer_;
};

} // namespace engine

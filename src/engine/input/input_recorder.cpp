/*
 * Formats input events as script lines stamped with their frame and hands them to the writer,
 * skipping events that have no script form.
 */
#include "engine/input/input_recorder.h"

#include <charconv>

namespace engine {
namespace {

std::string number(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The shortest form of a float fits well within 32 characters, so the fallback is a mere
    // precaution.
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

std::string InputRecorder::line(std::uint64_t frame, const PlatformEvent& event) {
    std::string at = std::to_string(frame) + " ";
    std::string position = " " + number(event.x) + " " + number(event.y);
    switch (event.type) {
    case PlatformEvent::Type::PointerDown:
        return at + "down" + position;
    case PlatformEvent::Type::PointerMove:
        return at + "move" + position;
    case PlatformEvent::Type::PointerUp:
        // No position is written: the script parser gives a release the position of the last down
        // or move before it.
        return at + "up";
    case PlatformEvent::Type::BackKey:
        return at + "back";
    case PlatformEvent::Type::FocusLost:
        return at + "pause";
    case PlatformEvent::Type::FocusGained:
        return at + "resume";
    case PlatformEvent::Type::Quit:
    case PlatformEvent::Type::ToggleFullscreen:
        break;
    }
    return {};
}

void InputRecorder::record(std::uint64_t frame, const PlatformEvent& event) {
    std::string text = line(frame, event);
    // An empty line marks an event a script cannot express, and an empty writer would throw if
    // called.
    if (!text.empty() && writer_) {
        writer_(text);
    }
}

} // namespace engine

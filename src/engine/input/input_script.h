#pragma once

#include "engine/platform/platform_event.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bounds on what a script may hold, so a stray huge file cannot exhaust memory.
struct InputScriptLimits {
    std::size_t maxBytes = 16u << 20;
    std::size_t maxLines = 1'000'000;
};

// Scripted input for replays and tests, one event per line:
//
//   <frame> down <x> <y>     <frame> move <x> <y>     <frame> up
//   <frame> back             <frame> pause            <frame> resume
//
// Frames are the frame loop's frame numbers; x and y are screen pixels, origin bottom-left.
// Blank lines and '#' comments are allowed. Lines need not be in frame order: events are sorted
// by frame, keeping the written order within a frame. "up" releases where the pointer last was;
// "pause" and "resume" are the application losing and regaining the foreground.
class InputScript {
  public:
    using Limits = InputScriptLimits;
    struct Entry {
        std::uint64_t frame = 0;
        PlatformEvent event;
    };

    // The whole script, or nothing with `error` set to one line naming the offending line.
    static std::optional<InputScript> parse(std::string_view text, std::string& error,
                                            Limits limits = {});
    static std::optional<InputScript> load(const std::string& path, std::string& error,
                                           Limits limits = {});

    // The events of one frame, in order.
    std::vector<PlatformEvent> eventsAt(std::uint64_t frame) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // The frame of the last event, 0 for an empty script.
    std::uint64_t lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }

  private:
    // As parse(), with the message not yet saying which script it is about.
    static std::optional<InputScript> parseText(std::string_view text, std::string& error,
                                                const Limits& limits);

    std::vector<Entry> entries_;
};

} // namespace engine

#pragma once

#include "engine/core/log.h"

#include <string>
#include <vector>

namespace skyhop_test {

// Collects the warnings logged while it lives, and keeps stderr quiet meanwhile.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Debug) {
                warnings.emplace_back(text);
            }
        });
    }
    ~LogCapture() {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;

  private:
    int sink_;
};

} // namespace skyhop_test

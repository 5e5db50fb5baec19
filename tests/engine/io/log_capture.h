/*
 * Registers a log sink for as long as the object lives and stores each line with its level, so a
 * test can count or read them.
 */
#pragma once

#include "engine/core/log.h"

#include <string>
#include <utility>
#include <vector>

// Collects the log lines written while it lives, and keeps them off stderr.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogToStderr(false);
        // The sink keeps a pointer to this object, which is why copying is deleted and the
        // destructor removes the sink.
        id_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            lines_.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() {
        engine::removeLogSink(id_);
        // Turns stderr output on whatever it was before, so nested captures would end the silence
        // early.
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines_) {
            n += line.first == level ? 1 : 0;
        }
        return n;
    }
    std::string text() const {
        std::string all;
        for (const auto& line : lines_) {
            all += line.second + "\n";
        }
        return all;
    }
    void clear() { lines_.clear(); }

  private:
    int id_ = 0;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

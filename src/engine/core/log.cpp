/*
 * Sends each line to stderr and the registered sinks from one shared state, with a single mutex
 * covering the sink list, the id counter and the stderr switch.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    bool toStderr = true;
};

LogState& state() {
    // Built on first use, so logging also works from other files' static initializers.
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

} // namespace

void logLine(LogLevel level, std::string_view text) {
    LogState& s = state();
    // Held while the sinks run, so a sink must not add or remove sinks either: the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStderr) {
        // The view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
    for (auto& [id, sink] : s.sinks) {
        sink(level, text);
    }
}

void logDebug(std::string_view text) {
    logLine(LogLevel::Debug, text);
}
void logWarning(std::string_view text) {
    logLine(LogLevel::Warning, text);
}
void logError(std::string_view text) {
    logLine(LogLevel::Error, text);
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

// An id that is not registered changes nothing.
void removeLogSink(int id) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
        if (it->first == id) {
            s.sinks.erase(it);
            return;
        }
    }
}

void setLogToStderr(bool enabled) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = enabled;
}

} // namespace engine

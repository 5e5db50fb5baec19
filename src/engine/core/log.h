#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

// The game's own one-line messages. Every line goes to stderr (unless muted) and to every sink,
// which is how the trace records them. Safe to call from any thread; sinks run under a lock, so a
// sink must not log.
void logDebug(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);
void logLine(LogLevel level, std::string_view text);

using LogSink = std::function<void(LogLevel, std::string_view)>;
int addLogSink(LogSink sink);
void removeLogSink(int id);

// Headless test runs keep stderr quiet; sinks still see every line.
void setLogToStderr(bool enabled);

} // namespace engine

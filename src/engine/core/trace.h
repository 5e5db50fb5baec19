#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class World;

// One value of a trace field.
class TraceValue {
public:
    TraceValue(int v) : value_(static_cast<std::int64_t>(v)) {}
    TraceValue(long v) : value_(static_cast<std::int64_t>(v)) {}
    TraceValue(long long v) : value_(static_cast<std::int64_t>(v)) {}
    TraceValue(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
    TraceValue(unsigned long v) : value_(static_cast<std::int64_t>(v)) {}
    TraceValue(unsigned long long v) : value_(static_cast<std::int64_t>(v)) {}
    TraceValue(float v) : value_(static_cast<double>(v)) {}
    TraceValue(double v) : value_(v) {}
    TraceValue(bool v) : value_(v) {}
    TraceValue(const char* v) : value_(std::string(v)) {}
    TraceValue(std::string_view v) : value_(std::string(v)) {}
    TraceValue(std::string v) : value_(std::move(v)) {}

    void appendJson(std::string& out) const;

private:
    std::variant<std::int64_t, double, bool, std::string> value_;
};

void appendJsonString(std::string& out, std::string_view text);

// The machine-readable account of a run: one JSON object per line with the frame ("f"), the
// fixed steps since the scene started ("t"), the event ("e") and the event's own fields.
class Trace {
public:
    using Field = std::pair<std::string_view, TraceValue>;
    using Writer = std::function<void(const std::string& line)>;

    explicit Trace(const World& world) : world_(world) {}

    void setWriter(Writer writer) { writer_ = std::move(writer); }
    bool enabled() const { return static_cast<bool>(writer_); }

    void emit(std::string_view event, std::initializer_list<Field> fields = {});

private:
    const World& world_;
    Writer writer_;
};

} // namespace engine

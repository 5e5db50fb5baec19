/*
 * Writes the events of a run as single-line JSON objects. emit starts each line with the frame and
 * step counters read from the world, then appends the event name and the fields to the same
 * string, leaving quoting and number format to the append functions. The finished line goes to the
 * writer without a line break.
 */
#include "engine/core/trace.h"

#include "engine/core/world.h"

#include <cmath>
#include <cstdio>

namespace engine {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for control
        // characters and pass through unchanged.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void TraceValue::appendJson(std::string& out) const {
    if (auto* i = std::get_if<std::int64_t>(&value_)) {
        out += std::to_string(*i);
    } else if (auto* d = std::get_if<double>(&value_)) {
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(*d)) {
            out += "null";
            return;
        }
        char buf[32];
        // Six significant digits: 0.5 is written as 0.5, 1234567.0 as 1.23457e+06.
        std::snprintf(buf, sizeof buf, "%.6g", *d);
        out += buf;
    } else if (auto* b = std::get_if<bool>(&value_)) {
        out += *b ? "true" : "false";
    } else {
        appendJsonString(out, std::get<std::string>(value_));
    }
}

void Trace::emit(std::string_view event, std::initializer_list<Field> fields) {
    // With no writer set, the line is never built and the call costs little beyond its arguments.
    if (!writer_) {
        return;
    }
    std::string line = "{\"f\":" + std::to_string(world_.time().frameCount) +
                       ",\"t\":" + std::to_string(world_.time().fixedStepsInScene) + ",\"e\":";
    appendJsonString(line, event);
    for (const auto& [key, value] : fields) {
        line += ',';
        appendJsonString(line, key);
        line += ':';
        value.appendJson(line);
    }
    line += '}';
    writer_(line);
}

} // namespace engine

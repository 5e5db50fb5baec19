/*
 * Collects members as already encoded text and joins them into one object on request, so a nested
 * object is a snapshot and later changes to it do not show.
 */
#include "engine/core/json_object.h"

namespace engine {

JsonObject& JsonObject::set(std::string_view key, TraceValue value) {
    std::string encoded;
    value.appendJson(encoded);
    members_.emplace_back(std::string(key), std::move(encoded));
    return *this;
}

JsonObject& JsonObject::set(std::string_view key, const JsonObject& object) {
    members_.emplace_back(std::string(key), object.str());
    return *this;
}

JsonObject& JsonObject::setNull(std::string_view key) {
    members_.emplace_back(std::string(key), "null");
    return *this;
}

std::string JsonObject::str() const {
    std::string out = "{";
    bool first = true;
    // A key set twice is written twice, as set only appends.
    for (const auto& [key, value] : members_) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendJsonString(out, key);
        out += ':';
        out += value;
    }
    out += '}';
    return out;
}

} // namespace engine

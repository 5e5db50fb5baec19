#pragma once

#include "engine/core/trace.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Builds one JSON object, keys in insertion order; nested objects by value.
class JsonObject {
public:
    JsonObject& set(std::string_view key, TraceValue value);
    JsonObject& set(std::string_view key, const JsonObject& object);
    JsonObject& setNull(std::string_view key);
    std::string str() const;

private:
    std::vector<std::pair<std::string, std::string>> members_; // key, encoded value
};

} // namespace engine

#pragma once

#include "engine/core/json_object.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a run's final state says. Subsystems add their part; the app writes the whole object
// when the run stops.
class StateReport {
public:
    using Provider = std::function<void(JsonObject&)>;

    void addProvider(Provider provider) { providers_.push_back(std::move(provider)); }
    void fill(JsonObject& out) const {
        for (const auto& p : providers_) {
            p(out);
        }
    }

private:
    std::vector<Provider> providers_;
};

} // namespace engine

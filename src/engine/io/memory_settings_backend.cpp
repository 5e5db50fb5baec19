/*
 * Applies each commit to an in-memory map in the order the contract needs, clearing first and then
 * writing or erasing key by key, and counts the commits.
 */
#include "engine/io/memory_settings_backend.h"

namespace engine {

SettingsMap MemorySettingsBackend::load() {
    return stored_;
}

bool MemorySettingsBackend::commit(const SettingsChanges& changes, const SettingsMap&,
                                   std::string&) {
    if (changes.clearFirst) {
        stored_.clear();
    }
    for (const auto& [key, value] : changes.writes) {
        if (value) {
            stored_.insert_or_assign(key, *value);
        } else {
            stored_.erase(key);
        }
    }
    ++commitCount_;
    return true;
}

} // namespace engine

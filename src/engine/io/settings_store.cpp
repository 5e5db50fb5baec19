/*
 * Keeps two records of the settings in memory: the current values, which reads use, and the
 * pending changes, which save hands to the backend. Each setter and delete updates both, so they
 * must stay in step. save empties the pending record only after the commit succeeds.
 */
#include "engine/io/settings_store.h"

#include "engine/core/log.h"

namespace engine {

// The backend must not be null: it is loaded here, once, and later reads do not go back to it.
SettingsStore::SettingsStore(std::shared_ptr<SettingsBackend> backend)
    : backend_(std::move(backend)), values_(backend_->load()) {}

int SettingsStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(def);
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::setInt(std::string_view key, int value) {
    put(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

// Repeated writes to a key collapse to the last: setting a to 1 and then to 2 leaves one pending
// write of 2.
void SettingsStore::put(std::string_view key, SettingValue value) {
    std::string name(key);
    values_.insert_or_assign(name, value);
    pending_.writes.insert_or_assign(std::move(name), std::move(value));
}

// The deletion is recorded even for a key not in memory, so a stored key that load did not return
// is removed too.
void SettingsStore::deleteKey(std::string_view key) {
    std::string name(key);
    values_.erase(name);
    pending_.writes.insert_or_assign(std::move(name), std::nullopt);
}

// Earlier pending writes are dropped because the clear makes them moot; writes made afterwards are
// applied on top of it.
void SettingsStore::deleteAll() {
    values_.clear();
    pending_.writes.clear();
    pending_.clearFirst = true;
}

bool SettingsStore::save() {
    if (pending_.empty()) {
        return true;
    }
    std::string error;
    if (!backend_->commit(pending_, values_, error)) {
        if (!failing_) {
            logError("settings could not be saved (" + error +
                     "); values are kept and the next save tries again");
            failing_ = true;
        }
        return false;
    }
    pending_ = SettingsChanges{};
    if (failing_) {
        logDebug("settings saved again after earlier failures");
        failing_ = false;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            out.emplace_back(key, std::to_string(*number));
        } else {
            out.emplace_back(key, std::get<std::string>(value));
        }
    }
    return out;
}

} // namespace engine

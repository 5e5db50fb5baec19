#pragma once

#include "engine/io/settings_backend.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The integer/string key-value store the game's progress lives in. Reads and writes touch memory
// only; save() hands every change since the last successful save to the backend in one
// all-or-nothing step. A save that fails keeps everything in memory, logs one line for the whole
// run of failures, and is tried again by the next save. Main thread only.
class SettingsStore {
  public:
    explicit SettingsStore(std::shared_ptr<SettingsBackend> backend);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key that is absent, or holds the other type, reads as the default.
    int getInt(std::string_view key, int def = 0) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;

    // The last set wins, whatever type the key held before.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // True when everything is stored, including when there was nothing to store.
    bool save();
    bool hasUnsavedChanges() const { return !pending_.empty(); }

    // Every key with its value as text, sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;

  private:
    void put(std::string_view key, SettingValue value);

    std::shared_ptr<SettingsBackend> backend_;
    SettingsMap values_;
    SettingsChanges pending_;
    bool failing_ = false;
};

} // namespace engine

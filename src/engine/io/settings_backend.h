#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A stored value is an integer or a text, never both.
using SettingValue = std::variant<int, std::string>;
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

// What changed since the last successful save.
struct SettingsChanges {
    // Every stored key goes before the writes are applied.
    bool clearFirst = false;
    // A value to store, or nothing to delete the key.
    std::map<std::string, std::optional<SettingValue>, std::less<>> writes;

    bool empty() const { return !clearFirst && writes.empty(); }
};

// Where a SettingsStore keeps its values between runs. Each platform plugs in its own.
class SettingsBackend {
  public:
    virtual ~SettingsBackend() = default;

    // Everything stored. Storage that cannot be read is the backend's to repair or replace; the
    // answer is then whatever survived, possibly nothing.
    virtual SettingsMap load() = 0;

    // Applies `changes` all or nothing. `all` is every entry as it stands after the changes, for
    // a backend that had to start its storage afresh since the last load and must rewrite it in
    // full. On failure, returns false with a one-line reason in `error` and leaves the stored
    // state as it was.
    virtual bool commit(const SettingsChanges& changes, const SettingsMap& all,
                        std::string& error) = 0;
};

} // namespace engine

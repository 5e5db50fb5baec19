#pragma once

#include "engine/io/settings_backend.h"

namespace engine {

// Keeps the "stored" values in this object: for tests, and for runs that must leave no file.
// Outliving the SettingsStore over it stands in for a store file surviving a restart.
class MemorySettingsBackend : public SettingsBackend {
  public:
    SettingsMap load() override;
    bool commit(const SettingsChanges& changes, const SettingsMap& all,
                std::string& error) override;

    const SettingsMap& stored() const { return stored_; }
    int commitCount() const { return commitCount_; }

  private:
    SettingsMap stored_;
    int commitCount_ = 0;
};

} // namespace engine

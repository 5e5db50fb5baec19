#pragma once

#include "engine/io/settings_backend.h"

#include <cstdint>
#include <string>

struct sqlite3;

namespace engine {

// Keeps the settings in "settings.sqlite" in the data folder, which it creates (with parents)
// when missing. A write-ahead log (or, where one cannot be kept, a rollback journal with full
// syncing) means a kill at any moment leaves the last saved state readable; closed, the file is
// left without a log, so that a read-only folder can still be read from. A file that cannot be
// read as a settings store is renamed aside with a ".corrupt" suffix and replaced by an empty
// one; when even that is impossible the store runs from memory and every commit tries to open
// the file again. A file removed or replaced while the game runs is noticed at the next commit,
// which then writes every value afresh.
class SqliteSettingsBackend : public SettingsBackend {
public:
    static constexpr const char* FILE_NAME = "settings.sqlite";

    explicit SqliteSettingsBackend(std::string dataDir);
    ~SqliteSettingsBackend() override;
    SqliteSettingsBackend(const SqliteSettingsBackend&) = delete;
    SqliteSettingsBackend& operator=(const SqliteSettingsBackend&) = delete;

    SettingsMap load() override;
    bool commit(const SettingsChanges& changes, const SettingsMap& all,
                std::string& error) override;

    const std::string& path() const { return path_; }

private:
    enum class OpenOutcome { Existing, Fresh, Failed };

    // Opens the file, moving an unreadable one aside. Fills `entries` with what it holds.
    OpenOutcome open(SettingsMap* entries, std::string& error);
    void close();
    // False when the file at the path is no longer the one open (removed or replaced).
    bool stillOpenAtPath() const;

    std::string dataDir_;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    // Whether the open file keeps a write-ahead log, to be folded back in when it is closed.
    bool writeAheadLog_ = false;
};

} // namespace engine

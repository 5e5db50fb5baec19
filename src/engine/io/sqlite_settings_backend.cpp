/*
 * Stores settings in one SQLite table and replaces a file it cannot use. open runs an Opener,
 * which configures the connection, checks integrity and layout, picks the journal and reads the
 * entries; its verdict decides whether the file is used, moved aside for a new one, or left alone.
 * commit reuses that connection, reopening when it is closed or the path now leads to another
 * file, and applies everything in one transaction. A failed commit closes the connection, so the
 * next one starts again from open.
 */
#include "engine/io/sqlite_settings_backend.h"

#include "engine/core/log.h"
#include "engine/io/corrupt_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The layout this code writes, version 1. Any other layout is not ours to guess at.
constexpr int SCHEMA_VERSION = 1;
// checkLayout compares this text with the one SQLite keeps in the file, so even a changed space
// makes existing stores count as unreadable. The value column has no type, hence no conversion:
// the text "12" stays a text and the integer 12 an integer.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// Another instance of the game may hold the file for a moment.
constexpr int BUSY_TIMEOUT_MS = 2000;

// Owns one prepared statement. Check ok() before stepping; finalizing the null statement of a
// failed prepare does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() { return stmt_; }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() {
        rc_ = sqlite3_step(stmt_);
        return rc_;
    }
    // Drops the bindings too, because bindText leaves SQLite with pointers into the caller's
    // strings.
    int reset() {
        sqlite3_clear_bindings(stmt_);
        return sqlite3_reset(stmt_);
    }
    // SQLITE_STATIC makes no copy, so the text must stay alive and unchanged until the step is
    // done and the binding is replaced or cleared.
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void bindValue(int index, const SettingValue& value) {
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt_, index, *number);
        } else {
            bindText(index, std::get<std::string>(value));
        }
    }
    std::string columnText(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The size is asked for after the text, since fetching the text may convert the value;
        // using it keeps embedded zero bytes.
        int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " [" + std::to_string(rc) + "]";
}

bool execute(sqlite3* db, const char* sql, int& rc) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Device and inode together name a file on POSIX whatever its path, so a replaced file shows up as
// a different pair.
bool identify(const std::string& path, std::uint64_t& device, std::uint64_t& inode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    device = static_cast<std::uint64_t>(info.st_dev);
    inode = static_cast<std::uint64_t>(info.st_ino);
    return true;
}

bool isOtherThanFile(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_regular_file(status);
}

// Codes that say the thing at the path is not a settings store, as opposed to the disk or the
// folder refusing us for now (full, read-only, no permission, locked by another instance): a
// file refused for those reasons is left where it is.
bool meansUnreadableFile(int rc, const std::string& path) {
    // The low byte is the primary code. SQLITE_IOERR_SHORT_READ is 522, and 522 & 0xff is 10,
    // SQLITE_IOERR; the full code then separates it from the other I/O errors.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
        return true;
    case SQLITE_CANTOPEN:
        // A folder at the path, for instance, counts as unreadable and is moved aside; a regular
        // file that will not open is left alone.
        return isOtherThanFile(path);
    case SQLITE_IOERR:
        return rc == SQLITE_IOERR_SHORT_READ;
    default:
        return false;
    }
}

enum class Verdict { Ready, Unreadable, Unavailable };

struct Attempt {
    Verdict verdict = Verdict::Ready;
    bool createdEmpty = false;
    bool writeAheadLog = false;
    std::string reason;
};

// Holds only a reference to the path, so the string must outlive it. It does not close db, even on
// failure, when SQLite can still have handed back a connection; that is left to the caller.
class Opener {
public:
    explicit Opener(const std::string& path) : path_(path) {}

    Attempt run(sqlite3*& db, SettingsMap* entries) {
        int rc = sqlite3_open_v2(path_.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                 nullptr);
        if (rc != SQLITE_OK) {
            return fail(db, rc);
        }
        // The file is outside input: nothing in it may run code or alter the schema behind us.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        // Full syncing is on before checkLayout may create the table; chooseJournal relaxes it
        // only once a write-ahead log is confirmed.
        if (!execute(db, "PRAGMA synchronous=FULL", rc)) {
            return fail(db, rc);
        }
        Attempt attempt;
        if (!checkIntegrity(db, attempt) || !checkLayout(db, attempt)) {
            return attempt;
        }
        // Comes after the checks because switching to a write-ahead log is recorded in the file,
        // and a file that is not ours is to stay unchanged.
        if (!chooseJournal(db, attempt.writeAheadLog, rc)) {
            return fail(db, rc);
        }
        if (entries && !attempt.createdEmpty) {
            read(db, *entries, attempt);
        }
        return attempt;
    }

private:
    // A write-ahead log commits without waiting for the disk and still keeps every committed
    // value through a kill of the process: a tenth of the cost of a save. Where it cannot be had
    // (a read-only folder or disk, no room for its files) the rollback journal with full syncing
    // keeps them as well, only slower.
    static bool chooseJournal(sqlite3* db, bool& writeAheadLog, int& rc) {
        {
            Statement wal(db, "PRAGMA journal_mode=WAL");
            writeAheadLog = wal.ok() && wal.step() == SQLITE_ROW && wal.columnText(0) == "wal";
        }
        if (writeAheadLog) {
            return execute(db, "PRAGMA synchronous=NORMAL", rc);
        }
        return execute(db, "PRAGMA journal_mode=DELETE", rc);
    }

    Attempt fail(sqlite3* db, int rc) const {
        Attempt attempt;
        attempt.verdict =
            meansUnreadableFile(rc, path_) ? Verdict::Unreadable : Verdict::Unavailable;
        attempt.reason = describe(db, rc);
        return attempt;
    }

    // Overwrites the whole attempt, flags included, and returns false so that a check can return
    // it directly.
    bool failed(sqlite3* db, int rc, Attempt& attempt) const {
        attempt = fail(db, rc);
        return false;
    }

    bool checkIntegrity(sqlite3* db, Attempt& attempt) const {
        Statement check(db, "PRAGMA quick_check");
        if (!check.ok()) {
            return failed(db, check.rc(), attempt);
        }
        // quick_check gives a single row "ok" when it finds nothing; otherwise the first row
        // describes a problem and becomes the reason.
        int rc = check.step();
        if (rc != SQLITE_ROW) {
            return failed(db, rc, attempt);
        }
        std::string answer = check.columnText(0);
        if (answer != "ok") {
            attempt.verdict = Verdict::Unreadable;
            attempt.reason = "integrity check: " + answer;
            return false;
        }
        return true;
    }

    bool checkLayout(sqlite3* db, Attempt& attempt) const {
        Statement version(db, "PRAGMA user_version");
        if (!version.ok()) {
            return failed(db, version.rc(), attempt);
        }
        int rc = version.step();
        if (rc != SQLITE_ROW) {
            return failed(db, rc, attempt);
        }
        int userVersion = sqlite3_column_int(version.get(), 0);

        // WITHOUT ROWID keeps the primary key in the table itself, so a proper store lists exactly
        // one object; one extra index or trigger makes objects 2 and the file unreadable.
        Statement schema(db, "SELECT type, name, sql FROM sqlite_schema");
        if (!schema.ok()) {
            return failed(db, schema.rc(), attempt);
        }
        int objects = 0;
        bool ours = true;
        while ((rc = schema.step()) == SQLITE_ROW) {
            ++objects;
            ours = ours && schema.columnText(0) == "table" && schema.columnText(1) == "settings" &&
                   schema.columnText(2) == CREATE_TABLE;
        }
        if (rc != SQLITE_DONE) {
            return failed(db, rc, attempt);
        }
        // A new or zero-byte file reports version 0 and no objects, and gets the layout. Version 0
        // with a table in it is treated as foreign.
        if (userVersion == 0 && objects == 0) {
            return createLayout(db, attempt);
        }
        if (userVersion != SCHEMA_VERSION || objects != 1 || !ours) {
            attempt.verdict = Verdict::Unreadable;
            attempt.reason = "not a settings store of version " + std::to_string(SCHEMA_VERSION);
            return false;
        }
        return true;
    }

    // Table and version commit together, so a kill in between leaves an empty database, which the
    // next open sets up, rather than a table with version 0 that would be rejected.
    bool createLayout(sqlite3* db, Attempt& attempt) const {
        int rc = SQLITE_OK;
        std::string script = std::string("BEGIN IMMEDIATE; ") + CREATE_TABLE +
                             "; PRAGMA user_version=" + std::to_string(SCHEMA_VERSION) + "; COMMIT";
        if (!execute(db, script.c_str(), rc)) {
            int ignored = SQLITE_OK;
            // sqlite3_exec stops at the first error and can leave the transaction open; autocommit
            // is off while one is.
            if (!sqlite3_get_autocommit(db)) {
                execute(db, "ROLLBACK", ignored);
            }
            return failed(db, rc, attempt);
        }
        attempt.createdEmpty = true;
        return true;
    }

    bool read(sqlite3* db, SettingsMap& entries, Attempt& attempt) const {
        Statement select(db, "SELECT key, value FROM settings");
        if (!select.ok()) {
            return failed(db, select.rc(), attempt);
        }
        int skipped = 0;
        int rc = SQLITE_OK;
        while ((rc = select.step()) == SQLITE_ROW) {
            std::string key = select.columnText(0);
            switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
                // A cast would change the number: 2147483648 is one above INT_MAX and is skipped,
                // so the key reads as absent.
                if (value < INT_MIN || value > INT_MAX) {
                    ++skipped;
                } else {
                    entries.insert_or_assign(std::move(key), static_cast<int>(value));
                }
                break;
            }
            case SQLITE_TEXT:
                entries.insert_or_assign(std::move(key), select.columnText(1));
                break;
            default:
                ++skipped;
                break;
            }
        }
        if (rc != SQLITE_DONE) {
            // A read that broke off must not pass for a complete one.
            entries.clear();
            return failed(db, rc, attempt);
        }
        if (skipped > 0) {
            logWarning("settings store \"" + path_ + "\": ignored " + std::to_string(skipped) +
                       " entries that are neither a 32-bit integer nor a text");
        }
        return true;
    }

    const std::string& path_;
};

} // namespace

SqliteSettingsBackend::SqliteSettingsBackend(std::string dataDir)
    : dataDir_(std::move(dataDir)), path_((fs::path(dataDir_) / FILE_NAME).string()) {}

SqliteSettingsBackend::~SqliteSettingsBackend() {
    close();
}

// On POSIX a deleted or replaced file stays writable through an open connection, and saves to it
// would be lost; a mismatch, or a path that is gone, tells commit to reopen.
bool SqliteSettingsBackend::stillOpenAtPath() const {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    return identify(path_, device, inode) && device == device_ && inode == inode_;
}

void SqliteSettingsBackend::close() {
    if (db_ && writeAheadLog_) {
        // Back to a lone file at rest: one a read-only folder or disk can still be read from,
        // where a write-ahead log could not make its index file.
        int ignored = SQLITE_OK;
        execute(db_, "PRAGMA journal_mode=DELETE", ignored);
    }
    // sqlite3_close_v2 accepts null, and puts off the real close until statements still alive in
    // commit are finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    writeAheadLog_ = false;
}

// Null for entries skips the reading. Existing means the stored data are in use, Fresh that the
// caller has to write everything, and after Failed no connection stays open.
SqliteSettingsBackend::OpenOutcome SqliteSettingsBackend::open(SettingsMap* entries,
                                                               std::string& error) {
    close();
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) {
        error = "cannot create the folder \"" + dataDir_ + "\": " + ec.message();
        return OpenOutcome::Failed;
    }
    // Asked before opening, which creates a missing file. A zero-byte file existed but gets its
    // layout during the open, so it counts as Fresh.
    bool existed = pathExists(path_);
    Attempt attempt = Opener(path_).run(db_, entries);
    if (attempt.verdict == Verdict::Ready) {
        writeAheadLog_ = attempt.writeAheadLog;
        if (identify(path_, device_, inode_)) {
            return existed && !attempt.createdEmpty ? OpenOutcome::Existing : OpenOutcome::Fresh;
        }
        attempt.verdict = Verdict::Unavailable;
        attempt.reason = "the file vanished while it was being opened";
    }
    close();
    if (entries) {
        entries->clear();
    }
    if (attempt.verdict == Verdict::Unavailable) {
        error = attempt.reason;
        return OpenOutcome::Failed;
    }
    std::string asideError;
    // A journal of the bad file goes with it: left here it could be played back into the new one.
    std::string aside = moveAsideAsCorrupt(path_, {"-journal", "-wal", "-shm"}, asideError);
    if (aside.empty()) {
        error = "unreadable (" + attempt.reason + ") and cannot be moved aside: " + asideError;
        return OpenOutcome::Failed;
    }
    logError("settings store \"" + path_ + "\" could not be read (" + attempt.reason +
             "); moved to \"" + aside + "\" and started empty");
    // Tried once more only, so a path that keeps failing ends in Failed, not in a loop.
    Attempt fresh = Opener(path_).run(db_, nullptr);
    writeAheadLog_ = fresh.verdict == Verdict::Ready && fresh.writeAheadLog;
    if (fresh.verdict != Verdict::Ready || !identify(path_, device_, inode_)) {
        close();
        error =
            fresh.reason.empty() ? "the new file vanished while it was being opened" : fresh.reason;
        return OpenOutcome::Failed;
    }
    return OpenOutcome::Fresh;
}

SettingsMap SqliteSettingsBackend::load() {
    SettingsMap entries;
    std::string error;
    if (open(&entries, error) == OpenOutcome::Failed) {
        logError("settings store \"" + path_ + "\" cannot be opened (" + error +
                 "); values stay in memory until a save succeeds");
    }
    return entries;
}

bool SqliteSettingsBackend::commit(const SettingsChanges& changes, const SettingsMap& all,
                                   std::string& error) {
    bool rewrite = false;
    if (db_ && !stillOpenAtPath()) {
        close();
    }
    if (!db_) {
        OpenOutcome outcome = open(nullptr, error);
        if (outcome == OpenOutcome::Failed) {
            return false;
        }
        // A new file lacks what earlier saves stored, so everything is written. An existing one
        // gets only the changes, which, short of a clear, keeps entries that a failed load never
        // saw.
        rewrite = outcome == OpenOutcome::Fresh;
    }
    int rc = SQLITE_OK;
    auto abandon = [&](int code) {
        // Taken first, since the rollback would replace SQLite's message.
        error = describe(db_, code);
        if (!sqlite3_get_autocommit(db_)) {
            int ignored = SQLITE_OK;
            execute(db_, "ROLLBACK", ignored);
        }
        // The next commit opens the file again, and moves it aside if it has gone bad meanwhile.
        close();
        return false;
    };
    // Takes the write lock at the start, so waiting for another instance happens here and not
    // halfway through the writes.
    if (!execute(db_, "BEGIN IMMEDIATE", rc)) {
        return abandon(rc);
    }
    if ((changes.clearFirst || rewrite) && !execute(db_, "DELETE FROM settings", rc)) {
        return abandon(rc);
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) {
        return abandon(upsert.ok() ? remove.rc() : upsert.rc());
    }
    auto store = [&](const std::string& key, const SettingValue& value) {
        upsert.bindText(1, key);
        upsert.bindValue(2, value);
        // The step's result is kept in rc for abandon; what reset returns is ignored.
        rc = upsert.step();
        upsert.reset();
        return rc == SQLITE_DONE;
    };
    // all already includes the changes: with a=1 and b=2 stored and b deleted, a rewrite writes
    // only a. Deletions need no step of their own.
    if (rewrite) {
        for (const auto& [key, value] : all) {
            if (!store(key, value)) {
                return abandon(rc);
            }
        }
    } else {
        for (const auto& [key, value] : changes.writes) {
            if (value) {
                if (!store(key, *value)) {
                    return abandon(rc);
                }
                continue;
            }
            remove.bindText(1, key);
            rc = remove.step();
            remove.reset();
            if (rc != SQLITE_DONE) {
                return abandon(rc);
            }
        }
    }
    if (!execute(db_, "COMMIT", rc)) {
        return abandon(rc);
    }
    return true;
}

} // namespace engine

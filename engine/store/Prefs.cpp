// SPDX-License-Identifier: MIT
// The saved-progress store on SQLite: one table of (key, value), every write its own durable
// transaction, and a damaged file moved aside instead of losing the game (or crashing) at start-up.
#include "engine/store/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>  // lstat: a link in the store's place

#include <algorithm>     // the bytes into SQLite's buffer
#include <cctype>        // toupper for declared column types
#include <chrono>        // how long a lock has been waited for
#include <climits>       // INT_MIN, INT_MAX: stored values out of range read as the fallback
#include <cstdio>        // the wait in a message
#include <ctime>         // the UTC stamp of an aside file
#include <system_error>  // filesystem calls that must not throw

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"

namespace lh {

namespace {

// Keys come from outside (scenes, scenarios, old saves), so they only ever travel as bound
// parameters of these fixed statements.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kList = "SELECT key FROM prefs ORDER BY key";

// Sidecar files SQLite may keep next to the store; they travel with a damaged file so a stale
// journal is never replayed into the fresh one.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// What is wrong with a prefs table this game did not make, or "" when its two columns are ours in
// kind: text keys and integer values. A value column of another type would turn every unlock
// into text, which reads back as missing.
std::string layoutProblem(sqlite3* db) {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK) {
        sqlite3_finalize(info);
        return sqlite3_errmsg(db);
    }
    std::optional<std::string> keyType, valueType;
    while (sqlite3_step(info) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
        std::string upper = type ? type : "";
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name && std::string(name) == "key") keyType = upper;
        if (name && std::string(name) == "value") valueType = upper;
    }
    sqlite3_finalize(info);
    // SQLite's own rules for a declared type's affinity: "INT" anywhere is integer; "CHAR",
    // "CLOB" or "TEXT" (without "INT") is text.
    auto has = [](const std::string& t, const char* part) { return t.find(part) != std::string::npos; };
    if (!keyType) return "the prefs table has no key column";
    if (!valueType) return "the prefs table has no value column";
    if (has(*keyType, "INT") || !(has(*keyType, "CHAR") || has(*keyType, "CLOB") || has(*keyType, "TEXT")))
        return "column key is declared \"" + *keyType + "\", not TEXT";
    if (!has(*valueType, "INT")) return "column value is declared \"" + *valueType + "\", not INTEGER";
    return "";
}

// Not being able to write (a full disk, no permission, an I/O error) says nothing about the file.
bool isWriteFailure(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Resets a statement when the call that used it returns, whatever path it returns by.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

bool bindKey(sqlite3_stmt* stmt, const std::string& key) {
    return sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Runs a statement that returns no rows we need (pragmas, schema). Returns the SQLite result code.
int runOnce(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        do rc = sqlite3_step(stmt);
        while (rc == SQLITE_ROW);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Whether SQLite's quick check finds the database sound (its one row says "ok").
bool passesQuickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW;
    if (ok) {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        ok = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    }
    sqlite3_finalize(check);
    return ok;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

bool isLink(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The largest store read byte for byte when SQLite cannot open it: thousands of times the game's.
constexpr std::size_t kMaxCopyBytes = std::size_t{64} << 20;

}  // namespace

Prefs::Prefs(std::filesystem::path file, Log& log, double lockWaitSeconds)
    : file_(std::move(file)), log_(log), lockWait_(lockWaitSeconds) {
    const std::string name = file_.string();
    std::string why;
    switch (openFile(why)) {
        case OpenResult::Ok: persistent_ = true; return;
        case OpenResult::ReadOnly: {
            sqlite3* readOnly = db_;
            db_ = nullptr;
            const bool copied = openMemory(readOnly);
            sqlite3_close_v2(readOnly);
            log_.error("prefs: " + name + " is read-only; " +
                       (copied
                            ? "saved values are read, but changes this run are kept in memory only"
                            : "its values could not be read either, so this run starts with an empty store in memory"));
            return;
        }
        case OpenResult::Failed:
            // Not writable (a full disk, a lock that outlasted the wait, a link in its place) is
            // not unreadable: the run still knows what is saved, so records compare with it.
            if (openReadCopy()) {
                log_.error("prefs: cannot open " + name + " for writing (" + why +
                           "); its saved values are read, but changes this run are kept in memory only");
                return;
            }
            openMemory(nullptr);
            log_.error("prefs: cannot open " + name + " (" + why + "); this run's values are kept in memory only");
            return;
        case OpenResult::Damaged: break;
    }

    std::string asideWhy;
    const std::optional<std::filesystem::path> aside = moveAside(asideWhy);
    if (!aside) {
        openMemory(nullptr);
        log_.error("prefs: " + name + " is damaged (" + why + ") and could not be moved aside (" + asideWhy +
                   "); this run's values are kept in memory only");
        return;
    }
    std::string freshWhy;
    if (openFile(freshWhy) == OpenResult::Ok) {
        persistent_ = true;
        log_.error("prefs: " + name + " is damaged (" + why + "); moved aside to " + aside->string() +
                   ", starting with an empty store");
        return;
    }
    closeDb();
    openMemory(nullptr);
    log_.error("prefs: " + name + " is damaged (" + why + "); moved aside to " + aside->string() +
               ", but a fresh store could not be made (" + freshWhy + "); this run's values are kept in memory only");
}

Prefs::~Prefs() { closeDb(); }

int Prefs::waitWhileLocked(void* self, int count) {
    auto* prefs = static_cast<Prefs*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        prefs->lockedSince_ = now;
        if (!prefs->saidLocked_) {
            prefs->saidLocked_ = true;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", prefs->lockWait_);
            prefs->log_.warning("prefs: " + prefs->file_.string() + " is locked by another program; waiting up to " +
                                seconds + " s for it");
        }
    }
    if (std::chrono::duration<double>(now - prefs->lockedSince_).count() >= prefs->lockWait_) return 0;
    sqlite3_sleep(10);
    return 1;
}

Prefs::OpenResult Prefs::openFile(std::string& why) {
    if (isLink(file_)) {
        // A link in the store's place is not written through; its values are still read.
        why = "it is a symbolic link, which the game does not write through";
        return OpenResult::Failed;
    }
    if (struct stat st{}; ::stat(file_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // SQLite would wait forever on a named pipe, or read a device without end.
        why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return OpenResult::Failed;
    }
    std::error_code ec;
    if (file_.has_parent_path()) PrivateFiles::createFolders(file_.parent_path(), ec);
    // Made empty (a sound empty store to SQLite) and owner-only before SQLite opens it; SQLite gives
    // its journal the same permissions.
    if (!ec && !taken(file_)) {
        std::error_code fileEc;
        PrivateFiles::createFile(file_, fileEc);  // on failure SQLite's own open reports why
    }

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (ec) why += "; creating its folder: " + ec.message();
        closeDb();
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game holding the file briefly should delay us, not empty the store.
    sqlite3_busy_handler(db_, &Prefs::waitWhileLocked, this);

    auto fail = [&](int code) {
        why = sqlite3_errmsg(db_);
        closeDb();
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // SQLite reads the header lazily, so a file of garbage only shows itself on the first read.
    rc = runOnce(db_, "SELECT count(*) FROM sqlite_master");
    if (rc != SQLITE_OK) return fail(rc);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(check);
        return fail(rc);
    }
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
        sqlite3_finalize(check);
        if (result != "ok") {
            why = "quick_check: " + result;
            closeDb();
            return OpenResult::Damaged;
        }
    } else {
        sqlite3_finalize(check);
        return fail(rc);
    }

    // Write-ahead logging with FULL sync: a commit appends to the log and syncs it once (the folder
    // too when the log is new), so an unlock is on disk before setInt returns, at one or two fsyncs
    // instead of the rollback journal's five. Closing checkpoints and removes the log, so the store
    // is one file at rest; after a kill the next open replays the log. A file we may only read
    // cannot change its journal and is read as it stands.
    rc = runOnce(db_, "PRAGMA journal_mode = WAL");
    if ((rc & 0xff) == SQLITE_READONLY) rc = SQLITE_OK;
    if (rc == SQLITE_OK) rc = runOnce(db_, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return fail(rc);

    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "read-only";
        return OpenResult::ReadOnly;
    }
    // The file is a sound database but not laid out as our store (a table of another shape): it
    // is treated as damaged so it is kept aside rather than overwritten. A store that cannot be
    // written (the disk full on the first start) is not damaged and stays where it is.
    const OpenResult prepared = prepareStore(why);
    if (prepared != OpenResult::Ok) closeDb();
    return prepared;
}

Prefs::OpenResult Prefs::prepareStore(std::string& why) {
    const int rc = runOnce(db_, kCreateTable);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return isWriteFailure(rc) ? OpenResult::Failed : OpenResult::Damaged;
    }
    if (std::string problem = layoutProblem(db_); !problem.empty()) {
        why = "unexpected layout: " + problem;
        return OpenResult::Damaged;
    }
    const bool ok = sqlite3_prepare_v2(db_, kGet, -1, &get_, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db_, kSet, -1, &set_, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db_, kDelete, -1, &delete_, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db_, kList, -1, &list_, nullptr) == SQLITE_OK;
    if (!ok) why = std::string("unexpected layout: ") + sqlite3_errmsg(db_);
    return ok ? OpenResult::Ok : OpenResult::Damaged;
}

bool Prefs::openReadCopy() {
    if (struct stat st{}; ::stat(file_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // SQLite's own read-only view first: it follows a link and sees what another program has
    // committed. It does not wait: a lock was waited for already.
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        runOnce(source, "SELECT count(*) FROM sqlite_master") == SQLITE_OK && openMemory(source)) {
        sqlite3_close_v2(source);
        return true;
    }
    sqlite3_close_v2(source);
    // Then the bytes as they lie on disk, which no lock keeps from being read and which need
    // none of SQLite's files beside them (a full disk cannot make them): the last state written
    // into the file itself.
    std::string bytes;
    if (!PrivateFiles::readWhole(file_, kMaxCopyBytes, bytes).ok) return false;
    closeDb();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        closeDb();
        return false;
    }
    // A store written ahead in a log says so in its header; a copy in memory has no such log.
    if (bytes.size() >= 20 && bytes[18] == 2 && bytes[19] == 2) bytes[18] = bytes[19] = 1;
    if (!bytes.empty()) {
        auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
        if (!buffer) {
            closeDb();
            return false;
        }
        std::copy(bytes.begin(), bytes.end(), buffer);
        const int rc = sqlite3_deserialize(db_, "main", buffer, static_cast<sqlite3_int64>(bytes.size()),
                                           static_cast<sqlite3_int64>(bytes.size()),
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        if (rc != SQLITE_OK) {
            closeDb();
            return false;
        }
    }
    std::string why;
    const bool sound = runOnce(db_, "SELECT count(*) FROM sqlite_master") == SQLITE_OK && passesQuickCheck(db_) &&
                       prepareStore(why) == OpenResult::Ok;
    if (!sound) closeDb();
    return sound;
}

bool Prefs::openMemory(sqlite3* copyFrom) {
    closeDb();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        closeDb();
        return false;
    }
    bool copied = false;
    if (copyFrom) {
        if (sqlite3_backup* backup = sqlite3_backup_init(db_, "main", copyFrom, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    std::string why;
    if (prepareStore(why) != OpenResult::Ok) {
        closeDb();
        return false;
    }
    return copied;
}

void Prefs::closeDb() {
    for (sqlite3_stmt** stmt : {&get_, &set_, &delete_, &list_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<std::filesystem::path> Prefs::moveAside(std::string& why) {
    namespace fs = std::filesystem;
    const std::string stamp = utcStamp();
    for (int n = 1; n <= 1000; ++n) {
        const fs::path aside = withSuffix(file_, ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : ""));
        bool free = !taken(aside);
        for (const char* companion : kCompanions) free = free && !taken(withSuffix(aside, companion));
        if (!free) continue;

        // A hard link cannot replace an existing file, so two runs damaged in the same second
        // never overwrite each other's aside file; where links are not supported, rename instead.
        std::error_code ec;
        fs::create_hard_link(file_, aside, ec);
        if (ec == std::errc::file_exists) continue;
        if (!ec) {
            fs::remove(file_, ec);
            if (ec) {
                why = ec.message();
                std::error_code ignored;
                fs::remove(aside, ignored);
                return std::nullopt;
            }
        } else {
            ec.clear();
            fs::rename(file_, aside, ec);
            if (ec) {
                why = ec.message();
                return std::nullopt;
            }
        }
        for (const char* companion : kCompanions) {
            const fs::path from = withSuffix(file_, companion);
            if (!taken(from)) continue;
            fs::rename(from, withSuffix(aside, companion), ec);
            if (ec) fs::remove(from, ec);
            if (ec) {
                why = from.string() + ": " + ec.message();
                return std::nullopt;
            }
        }
        return aside;
    }
    why = "no free aside name";
    return std::nullopt;
}

int Prefs::getInt(const std::string& key, int fallback) const {
    if (!get_) return fallback;
    StatementUse use{get_};
    if (!bindKey(get_, key)) return fallback;
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return fallback;
        const sqlite3_int64 value = sqlite3_column_int64(get_, 0);
        return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
    }
    if (rc != SQLITE_DONE)
        log_.error("prefs: cannot read \"" + key + "\" from " + file_.string() + ": " + sqlite3_errmsg(db_));
    return fallback;
}

bool Prefs::hasKey(const std::string& key) const {
    if (!get_) return false;
    StatementUse use{get_};
    return bindKey(get_, key) && sqlite3_step(get_) == SQLITE_ROW;
}

bool Prefs::setInt(const std::string& key, int value) {
    if (!set_) return false;
    StatementUse use{set_};
    // No transaction is open around this, so the step is its own commit: synced before it returns.
    if (!bindKey(set_, key) || sqlite3_bind_int64(set_, 2, value) != SQLITE_OK || sqlite3_step(set_) != SQLITE_DONE) {
        log_.error("prefs: cannot save \"" + key + "\" in " + file_.string() + ": " + sqlite3_errmsg(db_));
        return false;
    }
    return persistent_;
}

bool Prefs::writeTogether(const std::vector<Change>& changes) {
    if (!set_) return false;
    auto failed = [&](const std::string& what) {
        log_.error("prefs: cannot save " + what + " in " + file_.string() + ": " + sqlite3_errmsg(db_));
        runOnce(db_, "ROLLBACK");
        return false;
    };
    if (runOnce(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return failed("the changes");
    for (const Change& c : changes) {
        sqlite3_stmt* stmt = c.value ? set_ : delete_;
        StatementUse use{stmt};
        if (!bindKey(stmt, c.key) || (c.value && sqlite3_bind_int64(stmt, 2, *c.value) != SQLITE_OK) ||
            sqlite3_step(stmt) != SQLITE_DONE)
            return failed("\"" + c.key + "\"");
    }
    // The commit makes every change durable at once, or (stopped before it) none of them.
    if (runOnce(db_, "COMMIT") != SQLITE_OK) return failed("the changes");
    return persistent_;
}

void Prefs::deleteKey(const std::string& key) {
    if (!delete_) return;
    StatementUse use{delete_};
    if (!bindKey(delete_, key) || sqlite3_step(delete_) != SQLITE_DONE)
        log_.error("prefs: cannot delete \"" + key + "\" from " + file_.string() + ": " + sqlite3_errmsg(db_));
}

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> result;
    if (!list_) return result;
    StatementUse use{list_};
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(list_, 0));
        result.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(list_, 0)));
    }
    if (rc != SQLITE_DONE) log_.error("prefs: cannot list the keys of " + file_.string() + ": " + sqlite3_errmsg(db_));
    return result;
}

}  // namespace lh

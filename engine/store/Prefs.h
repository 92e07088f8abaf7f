// SPDX-License-Identifier: MIT
// The persistent key-value store of saved progress: string keys, integer values, in one SQLite
// file. Every write is committed durably before it returns, so a crash right after a level unlock
// loses nothing. A damaged file is moved aside, reported on one log line, and the store starts empty.
#pragma once

#include <chrono>      // when a lock began
#include <filesystem>  // the store's file
#include <optional>    // the aside name, when moving a damaged file succeeded
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lh {

class Log;

class Prefs {
public:
    // Opens (or creates, with its parent folders) the store at `file`. Never throws. A file that is
    // not a database, or fails its quick check, is renamed to "<file>.damaged-<UTC time>" (an
    // earlier aside file is never overwritten), one error line says so, and the store starts
    // empty in a fresh file; so is a sound database whose prefs table is not ours (other columns,
    // or values that are not integers). A file that cannot be opened or written for other reasons
    // (a folder in the way, no permission, locked, the disk full) is left untouched; an empty file
    // is a fresh store. A new file is made 0600 and new folders 0700. When no file can be used,
    // values live in memory for this run, with one error line; a store that cannot be written (read
    // only, a full disk, a symbolic link in its place, or locked by another program for longer than
    // `lockWaitSeconds`, which is said when the wait begins) is copied there so saved progress
    // still reads and records compare with it.
    Prefs(std::filesystem::path file, Log& log, double lockWaitSeconds = 2);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(const std::string& key, int fallback = 0) const;  // fallback when missing or not an int
    // Durable before it returns; true when the value is on disk (false when it could not be
    // written, or when this run's store lives in memory only).
    bool setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);  // durable before it returns
    // A value to set, or (nullopt) a key to delete.
    struct Change {
        std::string key;
        std::optional<int> value;
    };
    // Every change in one transaction: after a crash at any moment all of them are on disk or
    // none is. True when they are (false, with a log line, when they could not be written, and
    // when this run's store lives in memory only).
    bool writeTogether(const std::vector<Change>& changes);
    std::vector<std::string> keys() const;  // in byte order

    const std::filesystem::path& file() const { return file_; }
    bool isPersistent() const { return persistent_; }  // false when this run's values live in memory only
    Log& log() const { return log_; }                  // where the store reports, for its callers' lines too

private:
    enum class OpenResult { Ok, Damaged, ReadOnly, Failed };
    OpenResult openFile(std::string& why);
    bool openMemory(sqlite3* copyFrom);
    bool openReadCopy();  // the file's values into a store in memory
    static int waitWhileLocked(void* self, int count);
    OpenResult prepareStore(std::string& why);
    void closeDb();
    std::optional<std::filesystem::path> moveAside(std::string& why);

    std::filesystem::path file_;
    Log& log_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    double lockWait_;
    std::chrono::steady_clock::time_point lockedSince_;
    bool saidLocked_ = false;
    mutable sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    mutable sqlite3_stmt* list_ = nullptr;
};

}  // namespace lh

// The persistent key-value store of saved progress: string keys, integer values, in one SQLite
// file. Every write is committed durably before it returns, so a crash right after a level unlock
// loses nothing. A damaged file is moved aside, reported on one log line, and the store starts empty.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lh {

class Log;

class Prefs {
public:
    // Opens (or creates) the store at `file`. Never throws: on any failure to open, the file is
    // moved aside when it exists and is damaged, the failure is logged, and the store starts empty
    // (in memory, if even a fresh file cannot be made).
    Prefs(std::filesystem::path file, Log& log);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);  // durable before it returns
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    std::vector<std::string> keys() const;

    const std::filesystem::path& file() const { return file_; }

private:
    bool open();
    void moveAside(const std::string& why);

    std::filesystem::path file_;
    Log& log_;
    sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
};

}  // namespace lh

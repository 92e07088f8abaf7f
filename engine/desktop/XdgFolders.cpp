// SPDX-License-Identifier: MIT
// The XDG folders and the one-time move of the settings and the log out of the data folder of
// earlier versions.
#include "engine/desktop/XdgFolders.h"

#include <sys/stat.h>  // lstat: whose the runtime folder is
#include <unistd.h>    // geteuid

#include <cstdlib>
#include <system_error>

#include "engine/core/PrivateFiles.h"

namespace lh {

namespace fs = std::filesystem;

namespace {

// The base folder of one XDG variable: its value when it is an absolute path, else HOME/fallback.
fs::path baseFolder(const Getenv& getenv, const char* variable, const fs::path& home, const char* fallback) {
    if (const char* v = getenv(variable); v && *v && fs::path(v).is_absolute()) return v;
    return home / fallback;
}

// A name beside `taken` that nothing uses yet: "settings.json.old", then "settings.json.old.2"…
// Empty when none of the first thousand is free.
fs::path freeNameBeside(const fs::path& taken) {
    fs::path candidate = taken.string() + ".old";
    for (int n = 2; n <= 1000; ++n) {
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) return candidate;
        candidate = taken.string() + ".old." + std::to_string(n);
    }
    return {};
}

// Moves a file, copying across file systems; the source is removed only once the copy is whole.
bool moveFile(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    PrivateFiles::createFolders(to.parent_path(), ec);  // the player's alone, like every folder the game makes
    ec.clear();
    fs::rename(from, to, ec);
    if (!ec) return true;
    std::error_code copyError;
    if (!fs::copy_file(from, to, fs::copy_options::none, copyError)) {
        why = copyError ? copyError.message() : ec.message();
        return false;
    }
    fs::remove(from, ec);  // a copy that stays behind loses nothing
    return true;
}

void migrateFile(const fs::path& oldFolder, const fs::path& newFolder, const char* name, const char* what,
                 std::vector<DataFolders::Note>& notes) {
    std::error_code ec;
    const fs::path from = oldFolder / name;
    if (!fs::is_regular_file(from, ec)) return;
    if (fs::equivalent(oldFolder, newFolder, ec)) return;
    fs::path to = newFolder / name;
    std::string why;
    if (fs::exists(to, ec)) {
        // Both layouts have one: the new place wins, the old file is kept next to it.
        const fs::path kept = freeNameBeside(to);
        if (kept.empty()) why = "no free name beside it";
        if (!kept.empty() && moveFile(from, kept, why))
            notes.push_back({Log::Level::Warning, std::string("data folders: ") + what + " " + from.string() +
                                                      " moved to " + kept.string() + "; " + to.string() +
                                                      " is the one in use"});
        else
            notes.push_back({Log::Level::Error, std::string("data folders: cannot move ") + what + " " + from.string() +
                                                    " to " + kept.string() + " (" + why + "); it stays where it is"});
        return;
    }
    if (moveFile(from, to, why))
        notes.push_back({Log::Level::Info,
                         std::string("data folders: moved ") + what + " " + from.string() + " to " + to.string()});
    else
        notes.push_back({Log::Level::Error, std::string("data folders: cannot move ") + what + " " + from.string() +
                                                " to " + to.string() + " (" + why + "); it stays where it is"});
}

// The session's runtime folder when it is what the rules promise: a folder (not a link) of this
// user that no one else may enter. Empty otherwise.
fs::path privateRuntimeFolder(const Getenv& getenv) {
    const char* v = getenv("XDG_RUNTIME_DIR");
    if (!v || !*v || !fs::path(v).is_absolute()) return {};
    struct stat st {};
    if (::lstat(v, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return {};
    return v;
}

}  // namespace

DataFolders xdgDataFolders(const Getenv& getenvOrNull, std::vector<DataFolders::Note>* notes) {
    const Getenv getenv = getenvOrNull ? getenvOrNull : Getenv([](const char* n) { return std::getenv(n); });
    const char* home = getenv("HOME");
    if (!home || !*home || !fs::path(home).is_absolute()) {
        // No home to hold the defaults: absolute XDG variables still count; the rest share a
        // folder of this user alone, never a fixed name others could make (or link) first.
        fs::path none;
        std::string where;
        if (const fs::path runtime = privateRuntimeFolder(getenv); !runtime.empty()) {
            none = runtime / "longhaul";
            where = "the session's runtime folder " + none.string() + ", which lasts until you log out";
        } else {
            const char* t = getenv("TMPDIR");
            const fs::path tmp = t && *t && fs::path(t).is_absolute() ? fs::path(t) : fs::path("/tmp");
            // The game's folder inside a new one of a name no one could guess and take first.
            std::error_code ec;
            const fs::path own = PrivateFiles::makeUniqueFolder(tmp, "longhaul-", ec);
            none = ec ? fs::path("/dev/null") / "longhaul" : own / "longhaul";  // /dev/null: every write says so
            where = ec ? "nowhere (no private folder could be made in " + tmp.string() + ": " + ec.message() + ")"
                       : none.string() + ", which later runs will not find";
        }
        if (notes)
            notes->push_back({Log::Level::Warning,
                              "data folders: HOME is not set to a folder; this run keeps what "
                              "no XDG variable places in " +
                                  where});
        auto pick = [&](const char* variable) {
            const char* v = getenv(variable);
            return v && *v && fs::path(v).is_absolute() ? fs::path(v) / "longhaul" : none;
        };
        return {pick("XDG_CONFIG_HOME"), pick("XDG_STATE_HOME"), pick("XDG_DATA_HOME")};
    }
    const fs::path h = home;
    return {baseFolder(getenv, "XDG_CONFIG_HOME", h, ".config") / "longhaul",
            baseFolder(getenv, "XDG_STATE_HOME", h, ".local/state") / "longhaul",
            baseFolder(getenv, "XDG_DATA_HOME", h, ".local/share") / "longhaul"};
}

std::vector<DataFolders::Note> migrateEarlierLayout(const DataFolders& folders) {
    std::vector<DataFolders::Note> notes;
    migrateFile(folders.data(), folders.config(), "settings.json", "the user settings", notes);
    migrateFile(folders.data(), folders.state(), "longhaul.log", "the log", notes);
    return notes;
}

}  // namespace lh

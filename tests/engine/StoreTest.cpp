// SPDX-License-Identifier: MIT
// The saved-progress store: values survive the process being killed right after a write, keys are
// data and never SQL, and a damaged file is kept aside (never overwritten) while the game goes on.
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>       // building foreign databases to open
#include <sys/resource.h>  // a file-size limit standing in for a full disk
#include <sys/wait.h>      // waitpid on the killed child

#include <unistd.h>   // fork, getpid
#include <algorithm>  // the highest acknowledged unlock
#include <atomic>     // unique temp folder names
#include <csignal>    // raise(SIGKILL)
#include <cstdlib>    // rand for the moments of the kills
#include <ctime>      // aside names of this second
#include <filesystem>
#include <functional>
#include <map>
#include <regex>  // shape of the aside file names
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "game/flow/SavedProgress.h"
#include "game/level/GhostTrack.h"

#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using lhtest::TempDir;

class StoreTest : public testing::Test {
protected:
    StoreTest() { log.setEcho(false); }
    TempDir tmp;
    lh::Log log;
    fs::path file = tmp.path / "prefs.db";
};

using lhtest::readFile;
using lhtest::writeFile;

std::vector<fs::path> asideFiles(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("-journal") == std::string::npos) found.push_back(entry.path());
    }
    return found;
}

std::string utcStamp(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(StoreTest, ValuesReadBackAcrossReopenWithFallbackForMissingKeys) {
    {
        lh::Prefs prefs(file, log);
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_EQ(prefs.getInt("Level2"), 0);
        EXPECT_EQ(prefs.getInt("Level2", -1), -1);
        EXPECT_FALSE(prefs.hasKey("Level2"));
        prefs.setInt("Level2", 1);
        prefs.setInt("Level3", 5);
        prefs.setInt("Level3", 1);  // overwritten, not added
        prefs.setInt("Level4", -2147483647 - 1);
        prefs.setInt("Gone", 9);
        prefs.deleteKey("Gone");
    }
    lh::Prefs prefs(file, log);
    EXPECT_EQ(prefs.getInt("Level2"), 1);
    EXPECT_EQ(prefs.getInt("Level3"), 1);
    EXPECT_EQ(prefs.getInt("Level4"), -2147483647 - 1);
    EXPECT_FALSE(prefs.hasKey("Gone"));
    EXPECT_EQ(prefs.getInt("Gone", 7), 7);
    EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"Level2", "Level3", "Level4"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, ParentFoldersAreCreated) {
    const fs::path deep = tmp.path / "xdg" / "share" / "longhaul" / "prefs.db";
    {
        lh::Prefs prefs(deep, log);
        prefs.setInt("Level2", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(deep));
    lh::Prefs prefs(deep, log);
    EXPECT_EQ(prefs.getInt("Level2"), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, KeysWithQuotesAndSqlAreJustKeys) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "\" OR \"1\"=\"1",
        "%",
        "Level_",
        "key with spaces",
        "ключ",
        "",
        "line\nbreak",
        std::string("nul\0inside", 10),
    };
    {
        lh::Prefs prefs(file, log);
        for (std::size_t i = 0; i < keys.size(); ++i) prefs.setInt(keys[i], static_cast<int>(i) + 100);
        prefs.setInt("Level2", 1);
    }
    lh::Prefs prefs(file, log);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(prefs.getInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // Nothing was dropped, deleted or matched by pattern.
    EXPECT_EQ(prefs.getInt("Level2"), 1);
    EXPECT_FALSE(prefs.hasKey("Level%"));
    EXPECT_FALSE(prefs.hasKey("nul"));
    std::set<std::string> expected(keys.begin(), keys.end());
    expected.insert("Level2");
    const std::vector<std::string> listed = prefs.keys();
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    EXPECT_EQ(listed.size(), expected.size());
    EXPECT_TRUE(log.lines().empty());
}

// A level unlock written the instant before the game is killed is still there on the next launch.
TEST_F(StoreTest, WriteSurvivesKillRightAfterIt) {
    {
        lh::Prefs prefs(file, log);
        prefs.setInt("Level2", 1);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        lh::Log childLog;
        childLog.setEcho(false);
        lh::Prefs prefs(file, childLog);  // still open when the process dies
        prefs.setInt("Level3", 1);
        prefs.setInt("Level2", 7);
        raise(SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    lh::Prefs prefs(file, log);
    EXPECT_EQ(prefs.getInt("Level3"), 1);
    EXPECT_EQ(prefs.getInt("Level2"), 7);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The store keeps a write-ahead log only while it is open: a closed store is one file, which a
// player can copy or back up on its own.
TEST_F(StoreTest, AClosedStoreIsOneFile) {
    {
        lh::Prefs prefs(file, log);
        for (int i = 2; i <= 15; ++i) prefs.setInt("Level" + std::to_string(i), 1);
    }
    for (const char* sidecar : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(file.string() + sidecar)) << sidecar;
    lh::Prefs reopened(file, log);
    EXPECT_EQ(reopened.getInt("Level15"), 1);
    EXPECT_TRUE(log.lines().empty());
}

// Each kind of damage is moved aside with its bytes intact, reported once, and replaced by a
// working empty store; a second damaged file in the same second gets its own aside name.
TEST_F(StoreTest, DamagedFileIsMovedAsideOnceAndNeverOverwritten) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Damage damages[] = {
        {"garbage bytes", [](const fs::path& f) { writeFile(f, std::string(3000, '\x5a') + "not a database"); },
         "file is not a database"},
        {"header then garbage",
         [](const fs::path& f) { writeFile(f, std::string("SQLite format 3\0", 16) + std::string(8000, '\xab')); },
         "("},
        {"pages overwritten",
         [](const fs::path& f) {
             {
                 lh::Log quiet;
                 quiet.setEcho(false);
                 lh::Prefs prefs(f, quiet);
                 for (int i = 0; i < 400; ++i) prefs.setInt("Level" + std::string(40, 'x') + std::to_string(i), i);
             }
             std::string bytes = readFile(f);
             ASSERT_GT(bytes.size(), 4u * 4096u);
             for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 37);
             writeFile(f, bytes);
         },
         "("},
        {"a database of another layout",
         [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (name TEXT, other TEXT)"); }, "unexpected layout"},
        // Every unlock would be stored as text and read back as missing.
        {"a value column of text",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
         },
         "unexpected layout: column value is declared \"TEXT\", not INTEGER"},
        {"a key column of integers",
         [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (key INTEGER PRIMARY KEY, value INTEGER NOT NULL)"); },
         "unexpected layout: column key is declared \"INTEGER\", not TEXT"},
    };
    const std::regex asideName(R"(prefs\.db\.damaged-\d{8}T\d{6}Z(-\d+)?)");

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const fs::path f = dir.path / "prefs.db";
        log.clearMemory();

        damage.make(f);
        // Sidecars SQLite cannot use are discarded by SQLite itself; any left travel with the file.
        writeFile(fs::path(f.string() + "-journal"), "stale journal of the damaged file");
        writeFile(fs::path(f.string() + "-wal"), "stale log of the damaged file");
        const std::string firstBytes = readFile(f);
        {
            lh::Prefs prefs(f, log);
            ASSERT_EQ(log.lines().size(), 1u);
            const std::string& line = log.lines().front();
            EXPECT_EQ(line.rfind("error: prefs: " + f.string() + " is damaged (", 0), 0u) << line;
            EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
            EXPECT_NE(line.find("starting with an empty store"), std::string::npos) << line;

            const std::vector<fs::path> aside = asideFiles(f);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
            EXPECT_NE(line.find("moved aside to " + aside[0].string()), std::string::npos) << line;
            EXPECT_EQ(readFile(aside[0]), firstBytes);
            EXPECT_FALSE(fs::exists(f.string() + "-journal")) << "a stale journal must never meet the fresh store";
            // The fresh store writes ahead into a log of its own while it is open; the damaged
            // file's stale log must not be the one beside it.
            EXPECT_NE(readFile(fs::path(f.string() + "-wal")), "stale log of the damaged file");

            EXPECT_TRUE(prefs.isPersistent());
            EXPECT_TRUE(prefs.keys().empty());
            prefs.setInt("Level2", 1);
        }
        {
            lh::Prefs reopened(f, log);
            EXPECT_EQ(reopened.getInt("Level2"), 1);
            EXPECT_EQ(log.lines().size(), 1u) << "the fresh store opens without complaint";
        }

        // Earlier aside files from this very second (and the next two, in case the clock ticks
        // meanwhile) must all survive the second damaged open.
        std::map<fs::path, std::string> earlier = {{asideFiles(f).at(0), firstBytes}};
        const std::time_t now = std::time(nullptr);
        for (std::time_t t = now; t <= now + 2; ++t) {
            const fs::path decoy = f.string() + ".damaged-" + utcStamp(t);
            if (!earlier.count(decoy)) writeFile(decoy, "earlier aside " + std::to_string(t));
            earlier.emplace(decoy, readFile(decoy));
        }
        writeFile(f, "damaged a second time");
        lh::Prefs again(f, log);
        EXPECT_EQ(log.lines().size(), 2u);
        const std::vector<fs::path> aside = asideFiles(f);
        ASSERT_EQ(aside.size(), earlier.size() + 1);
        for (const auto& [path, bytes] : earlier) EXPECT_EQ(readFile(path), bytes) << path << " was overwritten";
        for (const fs::path& p : aside) {
            if (earlier.count(p)) continue;
            EXPECT_TRUE(std::regex_match(p.filename().string(), asideName)) << p;
            EXPECT_EQ(readFile(p), "damaged a second time");
            EXPECT_NE(log.lines().back().find("moved aside to " + p.string()), std::string::npos) << log.lines().back();
        }
        EXPECT_EQ(again.getInt("Level2"), 0);
    }
}

TEST_F(StoreTest, UnopenableFileIsLeftAloneAndTheRunKeepsValuesInMemory) {
    fs::create_directories(file / "someone's folder");  // a folder where the file should be
    {
        lh::Prefs prefs(file, log);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines().front().rfind("error: prefs: cannot open " + file.string(), 0), 0u)
            << log.lines().front();
        EXPECT_FALSE(prefs.isPersistent());
        prefs.setInt("Level2", 1);
        EXPECT_EQ(prefs.getInt("Level2"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_TRUE(fs::is_directory(file / "someone's folder"));
    EXPECT_TRUE(asideFiles(file).empty());
}

TEST_F(StoreTest, ValueOfAnotherTypeInTheFileReadsAsFallback) {
    {
        lh::Prefs prefs(file, log);
        prefs.setInt("Level2", 1);
    }
    runSql(file, "INSERT INTO prefs (key, value) VALUES ('Level3', 'unlocked'), ('Level4', 99999999999)");
    lh::Prefs prefs(file, log);
    EXPECT_EQ(prefs.getInt("Level2"), 1);
    EXPECT_EQ(prefs.getInt("Level3", -1), -1);
    EXPECT_EQ(prefs.getInt("Level4", -1), -1);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace

namespace {

fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

// An empty file is a fresh store, never damage: it opens quietly and keeps what is written.
TEST_F(StoreTest, AnEmptyFileIsAFreshStore) {
    writeFile(file, "");
    for (int run = 0; run < 2; ++run) {
        lh::Prefs prefs(file, log);
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_EQ(prefs.getInt("Level2"), run);
        EXPECT_TRUE(prefs.setInt("Level2", 1));
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(asideFiles(file).empty());
}

// A disk that takes no more bytes (here: a file-size limit of zero) on the first start is not a
// damaged store: nothing is moved aside, the run keeps its values in memory, and the next start
// with room on the disk uses the file.
TEST_F(StoreTest, AFullDiskIsNotADamagedStore) {
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    {
        lh::Prefs prefs(file, log);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("error: prefs: cannot open " + file.string(), 0), 0u) << log.lines()[0];
        EXPECT_EQ(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];
        EXPECT_FALSE(prefs.isPersistent());
        EXPECT_FALSE(prefs.setInt("Level2", 1));  // kept for this run, but not durable
        EXPECT_EQ(prefs.getInt("Level2"), 1);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(asideFiles(file).empty());
    log.clearMemory();
    lh::Prefs prefs(file, log);
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_TRUE(prefs.setInt("Level2", 1));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The store and the log are the player's alone: made owner-only, folders included.
TEST_F(StoreTest, NewFilesAndFoldersAreTheOwnersAlone) {
    const fs::path data = tmp.path / "share" / "longhaul";
    {
        lh::Prefs prefs(data / "prefs.db", log);
        prefs.setInt("Level2", 1);
        lh::Log fileLog;
        fileLog.setEcho(false);
        fileLog.openFile(data);
        fileLog.info("hello");
    }
    EXPECT_EQ(permsOf(tmp.path / "share"), fs::perms::owner_all);
    EXPECT_EQ(permsOf(data), fs::perms::owner_all);
    EXPECT_EQ(permsOf(data / "prefs.db"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(permsOf(data / "longhaul.log"), fs::perms::owner_read | fs::perms::owner_write);

    // A folder the player made and shares on purpose keeps its permissions.
    const fs::path shared = tmp.path / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    lh::Prefs prefs(shared / "prefs.db", log);
    EXPECT_EQ(permsOf(shared), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// Read-write, as the game opens it: a journal the killed child left is rolled back first.
std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// A child unlocks level after level and reports each unlock once setInt has returned; it is
// killed at a random moment, again and again. Every unlock it reported is there afterwards, and
// the file passes SQLite's integrity check each time. Odd rounds wait for the child to have opened
// the store before the random wait starts, so a slow machine still kills it mid-write; even rounds
// may kill it while it opens or even before it has made the file.
TEST_F(StoreTest, AcknowledgedUnlocksSurviveKillsAtRandomMoments) {
    constexpr int kRounds = 30;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    int acknowledged = 0;  // keys Unlock1 .. Unlock<acknowledged> were acknowledged
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ack[0]);
            lh::Log childLog;
            childLog.setEcho(false);
            lh::Prefs prefs(file, childLog);
            const int opened = 0;
            if (write(ack[1], &opened, sizeof opened) != static_cast<ssize_t>(sizeof opened)) _exit(5);
            for (int n = acknowledged + 1;; ++n) {
                if (!prefs.setInt("Unlock" + std::to_string(n), n)) _exit(4);
                if (write(ack[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
            }
        }
        close(ack[1]);
        if (round % 2 == 1) {
            int opened = -1;
            ASSERT_EQ(read(ack[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened));
            ASSERT_EQ(opened, 0);
        }
        usleep(static_cast<useconds_t>(1000 + std::rand() % 25000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        for (int n = 0; read(ack[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);)
            acknowledged = std::max(acknowledged, n);
        close(ack[0]);

        if (!fs::exists(file)) {  // killed before it made the store: nothing can have been acknowledged
            ASSERT_EQ(acknowledged, 0);
            continue;
        }
        ASSERT_EQ(integrityCheck(file), "ok");
        lh::Prefs prefs(file, log);
        ASSERT_TRUE(prefs.isPersistent());
        for (int n = 1; n <= acknowledged; ++n)
            ASSERT_EQ(prefs.getInt("Unlock" + std::to_string(n), -1), n) << "Unlock" << n << " was lost";
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_GT(acknowledged, 0);
}

// A store that cannot be written this run (the disk full, locked by another program for longer
// than the store waits, a link in its place) is still read: the run starts with its unlocks and
// records, so a run that only equals the stored best is no new best, and nothing on disk changes.
TEST_F(StoreTest, AStoreThatCannotBeWrittenIsStillReadForTheRun) {
    struct Case {
        const char* what;
        // Makes the store unwritable; returns what undoes it.
        std::function<std::function<void()>(const fs::path& file)> obstruct;
        const char* why;
    };
    const Case cases[] = {
        {"the disk full",
         [](const fs::path&) -> std::function<void()> {
             auto old = std::make_shared<rlimit>();
             getrlimit(RLIMIT_FSIZE, old.get());
             const auto handler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit none = *old;
             none.rlim_cur = 0;
             setrlimit(RLIMIT_FSIZE, &none);
             return [old, handler] {
                 setrlimit(RLIMIT_FSIZE, old.get());
                 std::signal(SIGXFSZ, handler);
             };
         },
         "I/O error"},
        {"locked by another program",
         [](const fs::path& f) -> std::function<void()> {
             int ready[2];
             if (pipe(ready) != 0) return [] {};
             const pid_t child = fork();
             if (child == 0) {
                 sqlite3* db = nullptr;
                 sqlite3_open(f.c_str(), &db);
                 const bool locked = sqlite3_exec(db,
                                                  "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                  "INSERT INTO prefs (key, value) VALUES ('Lock', 1)",
                                                  nullptr, nullptr, nullptr) == SQLITE_OK;
                 const char said = locked ? 'y' : 'n';
                 if (write(ready[1], &said, 1) != 1) _exit(1);
                 pause();
                 _exit(0);
             }
             char said = 0;
             close(ready[1]);
             if (read(ready[0], &said, 1) != 1 || said != 'y') ADD_FAILURE() << "the lock was not taken";
             close(ready[0]);
             return [child] {
                 kill(child, SIGKILL);
                 int status = 0;
                 waitpid(child, &status, 0);
             };
         },
         "locked"},
        {"a link in its place",
         [](const fs::path& f) -> std::function<void()> {
             const fs::path real = f.string() + ".real";
             fs::rename(f, real);
             fs::create_symlink(real, f);
             return [f, real] {
                 fs::remove(f);
                 fs::rename(real, f);
             };
         },
         "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path f = dir.path / "prefs.db";
        {
            lh::Prefs prefs(f, log);
            prefs.setInt("Level2", 1);
            prefs.setInt("Stars1", 2);
            prefs.setInt("BestTime1", 5000);
        }
        log.clearMemory();
        const std::function<void()> undo = c.obstruct(f);
        {
            lh::Prefs prefs(f, log, 0.3);
            EXPECT_FALSE(prefs.isPersistent());
            EXPECT_EQ(prefs.getInt("Level2"), 1);
            game::SavedProgress progress(prefs, dir.path);
            EXPECT_EQ(progress.best(1).bestTimeMs, 5000);
            lh::InputRecording run;
            run.level = 1;
            game::GhostTrack ghost;
            ghost.poses.resize(1);
            EXPECT_FALSE(progress.recordFinish(1, 2, 5.0f, run, ghost).newBest) << "as good is not better";
            EXPECT_TRUE(progress.recordFinish(1, 3, 4.0f, run, ghost).newBest);
            EXPECT_EQ(prefs.getInt("BestTime1"), 4000) << "this run knows";
            undo();
        }
        ASSERT_FALSE(log.lines().empty());
        const std::string& line = log.lines().back();
        EXPECT_EQ(line.rfind("error: prefs: cannot open " + f.string() + " for writing (", 0), 0u) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_NE(line.find("its saved values are read"), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(dir.path / "replays")) << "the files on disk follow the record on disk";
        lh::Prefs after(f, log);
        EXPECT_EQ(after.getInt("BestTime1"), 5000);
        EXPECT_EQ(after.getInt("Stars1"), 2);
        EXPECT_TRUE(asideFiles(f).empty());
    }
}

// Waiting for another program's lock is said, once.
TEST_F(StoreTest, AWaitForALockIsSaid) {
    {
        lh::Prefs prefs(file, log);
        prefs.setInt("Level2", 1);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        lh::Prefs prefs(file, log, 0.2);
        EXPECT_EQ(prefs.getInt("Level2"), 1);
        EXPECT_FALSE(prefs.setInt("Level3", 1));
        EXPECT_FALSE(prefs.setInt("Level4", 1));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(
        log.countContaining("warning: prefs: " + file.string() + " is locked by another program; waiting up to 0.2 s"),
        1);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The writers of the player's files: never through a symbolic link someone left in the file's
// place or its temporary file's, never leaving a temporary file behind when a write fails, every
// file owner-only, and a folder that is missing made first (the config folder of a fresh
// account). A settings file the game writes reads back cleanly, even after the player's own was
// nested past any sense.
#include <gtest/gtest.h>

#include <sys/resource.h>  // a file-size limit standing in for a full disk
#include <sys/stat.h>      // umask

#include <sys/wait.h>  // waitpid on the killed game
#include <unistd.h>    // fork, pipe

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>  // rand for the moments of the kills
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ChecksummedFile.h"
#include "engine/data/Settings.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/store/Prefs.h"
#include "engine/ui/OptionsSystem.h"
#include "game/Game.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using lhtest::readFile;
using lhtest::writeFile;

fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }
constexpr fs::perms kOwnerFile = fs::perms::owner_read | fs::perms::owner_write;

// A game whose player's settings live in `config` (which may not exist yet).
struct Game {
    explicit Game(const fs::path& data, const fs::path& config = {}) {
        lh::EngineConfig c;
        c.assetsDir = lh::defaultAssetsDir();
        c.dataDir = data;
        c.configDir = config;
        c.logToStderr = false;
        engine = std::make_unique<lh::Engine>(c);
        lh::assembleEngine(*engine);
        game::registerGame(*engine);
    }
    lh::OptionsSystem& options() { return *engine->subsystem<lh::OptionsSystem>(); }
    int errors() const {
        int n = 0;
        for (const auto& l : engine->log().lines()) n += l.rfind("error:", 0) == 0 ? 1 : 0;
        return n;
    }
    std::unique_ptr<lh::Engine> engine;
};

// Each writer, with a link to a file of someone else's left where it writes: the file the link
// points to is never written, whether the link stands for the file or for its temporary one.
TEST(FileWriters, NothingIsWrittenThroughALink) {
    struct Case {
        const char* what;
        const char* linked;  // relative to the folder
        std::function<void(const fs::path& dir)> write;
    };
    const Case cases[] = {
        {"a replay's temporary file", "run.replay.part",
         [](const fs::path& d) {
             EXPECT_EQ(lh::ChecksummedFile::save(d / "run.replay", "longhaul-test 1", "x\n"), "");
         }},
        {"the options' temporary file", "settings.json.tmp",
         [](const fs::path& d) {
             Game g(d);
             g.options().set("audio.master", "0.5");
         }},
        {"the settings file itself", "settings.json",
         [](const fs::path& d) {
             Game g(d);
             g.options().set("audio.master", "0.5");
         }},
        {"the log", "longhaul.log",
         [](const fs::path& d) {
             lh::Log log;
             log.setEcho(false);
             testing::internal::CaptureStderr();
             log.openFile(d);
             log.info("a line");
             const std::string err = testing::internal::GetCapturedStderr();
             EXPECT_NE(err.find("symbolic link"), std::string::npos) << err;
         }},
        {"the store", "prefs.db",
         [](const fs::path& d) {
             lh::Log log;
             log.setEcho(false);
             lh::Prefs prefs(d / "prefs.db", log);
             EXPECT_FALSE(prefs.isPersistent());
             prefs.setInt("Level2", 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lhtest::TempDir dir, elsewhere;
        const fs::path victim = elsewhere.path / "someone's file";
        writeFile(victim, "someone's own words\n");
        fs::create_symlink(victim, dir.path / c.linked);
        c.write(dir.path);
        EXPECT_EQ(readFile(victim), "someone's own words\n");
    }
}

// A write that fails says why, names the file, and leaves no temporary file behind.
TEST(FileWriters, AFailedWriteLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& dir)> target;  // makes the obstacle, returns the file to write
        const char* why;
    };
    const Case cases[] = {
        {"a folder in the file's place",
         [](const fs::path& d) {
             fs::create_directories(d / "run.replay" / "inside");
             return d / "run.replay";
         },
         "Is a directory"},
        {"a file in the folder's place",
         [](const fs::path& d) {
             writeFile(d / "replays", "a file");
             return d / "replays" / "run.replay";
         },
         "cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lhtest::TempDir dir;
        const fs::path file = c.target(dir.path);
        const std::string error = lh::ChecksummedFile::save(file, "longhaul-test 1", "level 3\n");
        EXPECT_EQ(error.rfind(file.string() + ": could not be written (", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".part")));
    }

    // A full disk (here a file-size limit): the old file stays whole, and no ".part" is left.
    lhtest::TempDir dir;
    const fs::path file = dir.path / "run.replay";
    ASSERT_EQ(lh::ChecksummedFile::save(file, "longhaul-test 1", "old\n"), "");
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = lh::ChecksummedFile::save(file, "longhaul-test 1", std::string(4096, 'x') + "\n");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(readFile(file), lh::ChecksummedFile::seal("longhaul-test 1", "old\n"));
    EXPECT_FALSE(fs::exists(file.string() + ".part"));

    // A file larger than its reader takes is not written at all.
    EXPECT_NE(lh::ChecksummedFile::save(file, "longhaul-test 1", std::string(200, 'x') + "\n", 100)
                  .find("more than it may be read back"),
              std::string::npos);
    EXPECT_EQ(readFile(file), lh::ChecksummedFile::seal("longhaul-test 1", "old\n"));
}

// On a fresh account the config folder does not exist: the first option saved makes it, the
// player's alone, and the settings file is the player's alone whatever it was before.
TEST(FileWriters, TheSettingsFileIsWrittenOwnerOnlyIntoAFolderMadeForIt) {
    const mode_t oldMask = ::umask(022);  // the usual one, under which a plain open gives 0644
    lhtest::TempDir dir;
    const fs::path config = dir.path / "config" / "longhaul";
    {
        Game g(dir.path / "data", config);
        g.options().set("audio.master", "0.5");
        EXPECT_EQ(g.errors(), 0) << g.engine->log().lines().back();
    }
    EXPECT_EQ(nlohmann::json::parse(readFile(config / "settings.json"))["audio"]["master"], 0.5);
    EXPECT_EQ(permsOf(dir.path / "config"), fs::perms::owner_all);
    EXPECT_EQ(permsOf(config), fs::perms::owner_all);
    EXPECT_EQ(permsOf(config / "settings.json"), kOwnerFile);

    fs::permissions(config / "settings.json", kOwnerFile | fs::perms::group_read | fs::perms::others_read);
    {
        Game g(dir.path / "data", config);
        g.options().set("audio.master", "0.6");
    }
    EXPECT_EQ(permsOf(config / "settings.json"), kOwnerFile);
    ::umask(oldMask);
}

// A save stopped halfway (the game killed in it) leaves settings.json.tmp; the next start
// removes it, and the settings file is the old one, whole.
TEST(FileWriters, TheNextStartRemovesAnInterruptedSave) {
    lhtest::TempDir dir;
    writeFile(dir.path / "settings.json", R"({"audio": {"master": 0.3}})");
    writeFile(dir.path / "settings.json.tmp", R"({"audio": {"mas)");
    Game g(dir.path);
    EXPECT_FALSE(fs::exists(dir.path / "settings.json.tmp"));
    EXPECT_EQ(g.options().value("audio.master"), "0.3");
}

// A settings file nested a hundred thousand deep is refused on one line at start, and the first
// save keeps it aside and writes a fresh file that reads back without a complaint, rather than
// taking the game down.
TEST(FileWriters, ADeeplyNestedSettingsFileIsKeptAsideNotWrittenBack) {
    for (const char* open : {"{\"a\": ", "["}) {
        SCOPED_TRACE(open);
        lhtest::TempDir dir;
        std::string deep;
        const bool object = open[0] == '{';
        for (int i = 0; i < 100000; ++i) deep += open;
        deep += "1";
        deep += std::string(100000, object ? '}' : ']');
        if (!object) deep = "{\"list\": " + deep + "}";
        ASSERT_LT(deep.size(), lh::Settings::kMaxFileBytes);
        writeFile(dir.path / "settings.json", deep);
        {
            Game g(dir.path);
            EXPECT_EQ(g.engine->log().countContaining("nested deeper than"), 1);
            g.options().set("audio.master", "0.5");
        }
        Game again(dir.path);
        EXPECT_EQ(again.errors(), 0) << again.engine->log().lines().front();
        EXPECT_EQ(again.options().value("audio.master"), "0.5");
        int aside = 0;
        for (const auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0) {
                ++aside;
                EXPECT_EQ(readFile(e.path()), deep);
            }
        EXPECT_EQ(aside, 1);
    }
}

// The effects level of change n: 0.000042 for the 42nd.
std::string level(int n) {
    std::string digits = std::to_string(n);
    return "0." + std::string(6 - digits.size(), '0') + digits;
}

// Options saved again and again by a game killed at random moments: the next start always finds
// a whole settings file holding the last acknowledged change or a later one, and no temporary
// file is left.
TEST(FileWriters, OptionsSurviveKillsAtRandomMoments) {
    constexpr int kRounds = 15;
    lhtest::TempDir dir;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    int acknowledged = 0;  // the effects level, in hundredths, of the last change acknowledged
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ack[0]);
            Game g(dir.path);
            const int started = 0;
            if (write(ack[1], &started, sizeof started) != static_cast<ssize_t>(sizeof started)) _exit(5);
            for (int n = acknowledged + 1;; ++n) {
                g.options().set("audio.effects", level(n));
                if (write(ack[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
            }
        }
        close(ack[1]);
        int started = -1;
        ASSERT_EQ(read(ack[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
        usleep(static_cast<useconds_t>(std::rand() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        int last = acknowledged;
        for (int n = 0; read(ack[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) last = std::max(last, n);
        close(ack[0]);

        Game g(dir.path);
        EXPECT_FALSE(fs::exists(dir.path / "settings.json.tmp"));
        EXPECT_EQ(g.errors(), 0) << g.engine->log().lines().front();
        if (last == 0 && !fs::exists(dir.path / "settings.json")) continue;
        // The file holds the last acknowledged change, or one made after it before the kill.
        const int held = static_cast<int>(std::lround(g.engine->settings().getNumber("audio.effects", -1) * 1e6));
        EXPECT_GE(held, last) << "an acknowledged change was lost";
        acknowledged = std::max(held, last);
    }
    EXPECT_GT(acknowledged, 0);
}

}  // namespace

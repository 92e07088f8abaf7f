// SPDX-License-Identifier: MIT
// The readers of the player's files (replays, ghosts, settings, the store) take only a regular
// file, and no more of it than their cap: a named pipe, a link to a device, a folder or a huge
// file is refused at once with one line naming the file and why, and nothing is read from it.
// The checked files refuse whatever follows their check line, and their messages quote a long
// value only in part.
#include <gtest/gtest.h>

#include <sys/stat.h>  // mkfifo

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/ChecksummedFile.h"
#include "engine/data/Settings.h"
#include "engine/input/InputRecording.h"
#include "engine/store/Prefs.h"
#include "game/level/GhostTrack.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using lhtest::readFile;
using lhtest::writeFile;

struct Reader {
    const char* what;
    std::size_t cap;  // the largest file it reads; 0: no cap of its own to try
    // Reads the file and returns the line that refused it ("" when it was read).
    std::function<std::string(const fs::path&)> read;
};

std::string lastLine(const lh::Log& log) { return log.lines().empty() ? std::string() : log.lines().back(); }

const Reader kReaders[] = {
    {"replay", lh::ChecksummedFile::kMaxBytes,
     [](const fs::path& f) {
         lh::InputRecording r;
         r.level = 9;
         std::string error = r.load(f);
         if (r.level != 9) error += " (and the recording changed)";
         return error;
     }},
    {"ghost", lh::ChecksummedFile::kMaxBytes,
     [](const fs::path& f) {
         game::GhostTrack g;
         return g.load(f);
     }},
    {"settings", lh::Settings::kMaxFileBytes,
     [](const fs::path& f) {
         lh::Log log;
         log.setEcho(false);
         lh::Settings s;
         const bool read = s.loadFile(f, log, true);
         return read || !s.keys().empty() || log.lines().size() != 1 ? std::string("read") : lastLine(log);
     }},
    {"store", 0,
     [](const fs::path& f) {
         lh::Log log;
         log.setEcho(false);
         lh::Prefs prefs(f, log, 0.1);
         return prefs.isPersistent() || log.lines().size() != 1 ? std::string("opened") : lastLine(log);
     }},
};

TEST(FileReaders, WhatIsNoRegularFileIsRefusedAtOnce) {
    struct Thing {
        const char* what;
        std::function<void(const fs::path&, std::size_t cap)> make;
        const char* why;  // in the files' own readers' lines (the store says it cannot open it)
    };
    const Thing things[] = {
        {"a named pipe", [](const fs::path& f, std::size_t) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "named pipe"},
        {"a link to /dev/zero", [](const fs::path& f, std::size_t) { fs::create_symlink("/dev/zero", f); }, "device"},
        {"a folder", [](const fs::path& f, std::size_t) { fs::create_directory(f); }, "folder"},
        // Sparse: as large as it says, without taking the room.
        {"a file past the cap",
         [](const fs::path& f, std::size_t cap) {
             writeFile(f, "");
             fs::resize_file(f, cap + 1);
         },
         "larger than"},
    };
    for (const Reader& reader : kReaders) {
        for (const Thing& thing : things) {
            if (std::string(thing.what) == "a file past the cap" && reader.cap == 0) continue;
            SCOPED_TRACE(std::string(reader.what) + " from " + thing.what);
            lhtest::TempDir dir;
            const fs::path f = dir.path / "file";
            thing.make(f, reader.cap);
            const std::string line = reader.read(f);
            EXPECT_NE(line.find(f.string()), std::string::npos) << line;
            if (std::string(reader.what) == "store") EXPECT_NE(line.find("cannot open"), std::string::npos) << line;
            else EXPECT_NE(line.find(thing.why), std::string::npos) << line;
        }
    }
}

// A missing file is said plainly, as before; a folder is no "not a replay".
TEST(FileReaders, AFolderIsNotMistakenForAForeignFile) {
    lhtest::TempDir dir;
    lh::InputRecording r;
    EXPECT_EQ(r.load(dir.path / "none.replay"), (dir.path / "none.replay").string() + ": cannot be read");
    EXPECT_EQ(r.load(dir.path), dir.path.string() + ": cannot be read (it is a folder)");
}

TEST(FileReaders, NothingMayFollowTheCheckLine) {
    lhtest::TempDir dir;
    const fs::path f = dir.path / "run.test";
    const std::string good = lh::ChecksummedFile::seal("longhaul-test 1", "level 3\n");
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"a NUL", good + std::string(1, '\0'), false},
        {"a byte 0xff", good + "\xff", false},
        {"a line of text", good + "more steps 1 1 1 1\n", false},
        {"a second line break", good + "\n", false},
        {"a second check line", good + "check 0000000000000000\n", false},
        {"nothing", good, true},
        {"no last line break", good.substr(0, good.size() - 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(f, c.text);
        std::string body = "untouched";
        const std::string error = lh::ChecksummedFile::load(f, "longhaul-test 1", "a test file", body);
        EXPECT_EQ(error.empty(), c.read) << error;
        EXPECT_EQ(body, c.read ? "level 3\n" : "untouched");
        if (!c.read) EXPECT_EQ(error.rfind(f.string() + ": damaged", 0), 0u) << error;
    }
}

// A replay whose version is a megabyte long is refused in a line of ordinary length.
TEST(FileReaders, ALongVersionIsQuotedInPart) {
    lh::InputRecording r;
    r.level = 1;
    r.levelVersion = "abc";
    r.gameVersion = std::string(2 << 20, '7');
    const std::string why = r.checkMatches(1, "abc", "1.0");
    EXPECT_NE(why.find("another game version (7777777"), std::string::npos) << why.substr(0, 200);
    EXPECT_LT(why.size(), 200u);
    lh::Log log;
    log.setEcho(false);
    log.info(std::string(3 << 20, 'x'));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LE(log.lines()[0].size(), lh::Log::maxLineBytes() + 64);
    EXPECT_NE(log.lines()[0].find("3145728 bytes in all"), std::string::npos);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The log: "level: text" lines kept in memory, echoed to stderr on request, and appended to
// longhaul.log line by line so the file is complete even while the game is still running; a
// file that cannot take them is said once, and the game's runs keep nothing in memory.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>  // a file-size limit standing in for a full disk
#include <unistd.h>        // getpid for unique temp folder names

#include <atomic>  // unique temp folder names
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using lhtest::TempDir;

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LogTest, LinesCarryTheirLevelAndAreCounted) {
    lh::Log log;
    log.setEcho(false);
    log.info("Activate");
    log.warning("banner failed to load");
    log.error("MissingReference: levecompleted.levelcompletedPanel is empty");
    log.write(lh::Log::Level::Info, "two\nlines\r\nbecome one");

    const std::vector<std::string> expected = {"info: Activate", "warning: banner failed to load",
                                               "error: MissingReference: levecompleted.levelcompletedPanel is empty",
                                               "info: two lines  become one"};
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(log.countContaining("Activate"), 1);
    EXPECT_EQ(log.countContaining("error: "), 1);
    EXPECT_EQ(log.countContaining("e"), 4);
    EXPECT_EQ(log.countContaining("Deactivate"), 0);

    log.clearMemory();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.countContaining("Activate"), 0);
}

TEST(LogTest, FileGetsEveryLineAtOnceAndLaterRunsAppend) {
    TempDir tmp;
    const fs::path dir = tmp.path / "data" / "longhaul";  // created by openFile
    {
        lh::Log log;
        log.setEcho(false);
        log.info("before the file");  // only in memory: the file was not open yet
        log.openFile(dir);
        EXPECT_EQ(log.filePath(), dir / "longhaul.log");
        log.info("first run");
        log.error("first run failed");
        // Read while the log is still open: each line must already be on disk.
        EXPECT_EQ(readLines(dir / "longhaul.log"),
                  (std::vector<std::string>{"info: first run", "error: first run failed"}));
    }
    lh::Log second;
    second.setEcho(false);
    second.openFile(dir);
    second.warning("second run");
    EXPECT_EQ(readLines(dir / "longhaul.log"),
              (std::vector<std::string>{"info: first run", "error: first run failed", "warning: second run"}));
    EXPECT_EQ(second.lines(), std::vector<std::string>{"warning: second run"});
}

TEST(LogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    TempDir tmp;
    const fs::path blocker = tmp.path / "not-a-folder";
    std::ofstream(blocker) << "a file where the data folder should be";

    lh::Log log;
    log.setEcho(false);
    testing::internal::CaptureStderr();
    log.openFile(blocker);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.filePath().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("error: log: cannot open " + (blocker / "longhaul.log").string()), 1);
    EXPECT_NE(err.find("cannot open"), std::string::npos) << "the failure must reach stderr even with echo off";

    log.info("still logging");
    EXPECT_EQ(log.countContaining("info: still logging"), 1);
}

TEST(LogTest, EchoToStderrFollowsTheSwitch) {
    lh::Log log;
    testing::internal::CaptureStderr();
    log.info("echoed");
    log.setEcho(false);
    log.info("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "info: echoed\n");
    EXPECT_EQ(log.lines().size(), 2u);
}

// The game's file: a header line for each run, each line stamped with its UTC time, and never
// more than about two megabytes, this file and the one before it.
TEST(LogTest, TheFileHasARunHeaderTimeStampsAndACap) {
    TempDir tmp;
    const fs::path file = tmp.path / "longhaul.log";
    lh::Log log;
    log.setEcho(false);
    log.setRunHeader("longhaul 9.9 run started");
    log.setFileTimeStamps(true);
    log.openFile(tmp.path);
    log.info("hello");
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (.*))");
    std::vector<std::string> lines = readLines(file);
    ASSERT_EQ(lines.size(), 2u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, stamped)) << lines[0];
    EXPECT_EQ(m[1], "info: longhaul 9.9 run started");
    ASSERT_TRUE(std::regex_match(lines[1], m, stamped)) << lines[1];
    EXPECT_EQ(m[1], "info: hello");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"info: hello"});  // memory keeps the bare line

    // Three megabytes of lines: the file starts afresh (with its header) and keeps one older copy.
    const std::string big(1000, 'x');
    for (int i = 0; i < 3000; ++i) log.info(big);
    const auto cap = lh::Log::maxFileBytes();
    EXPECT_LE(fs::file_size(file), cap + 2000);
    ASSERT_TRUE(fs::exists(tmp.path / "longhaul.log.1"));
    EXPECT_LE(fs::file_size(tmp.path / "longhaul.log.1"), cap + 2000);
    EXPECT_GE(fs::file_size(tmp.path / "longhaul.log.1"), cap - 2000);
    lines = readLines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("info: longhaul 9.9 run started"), std::string::npos) << lines[0];

    // A file already past the cap when a run opens it is moved aside at once.
    std::ofstream(file, std::ios::app) << std::string(cap, 'y') << '\n';
    lh::Log next;
    next.setEcho(false);
    next.openFile(tmp.path);
    next.info("next run");
    EXPECT_EQ(readLines(file), std::vector<std::string>{"info: next run"});
    EXPECT_GE(fs::file_size(tmp.path / "longhaul.log.1"), cap);
}

// A real engine writes the header: the version, the time and the platform.
TEST(LogTest, TheEngineNamesItsVersionAndPlatformAtTheTop) {
    TempDir tmp;
    lh::EngineConfig c;
    c.dataDir = tmp.path;
    c.logToStderr = false;
    { lh::Engine e(c); }
    const std::vector<std::string> lines = readLines(tmp.path / "longhaul.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_search(
        lines[0],
        std::regex(R"(Z info: longhaul \S+ run started \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ on Linux .* \(headless\)$)")))
        << lines[0];
}

// A state folder that is full (here a file-size limit) loses lines, but not silently: stderr
// hears it once, however many lines are lost, and once there is room the file says how many.
TEST(LogTest, AFullFolderIsSaidOnceAndTheLossCountedAfter) {
    TempDir tmp;
    lh::Log log;
    log.setEcho(false);
    log.openFile(tmp.path);
    const std::string before = "before " + std::string(2000, 'b');  // more than stderr will hear
    log.info(before);
    const auto size = fs::file_size(tmp.path / "longhaul.log");
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = old;
    full.rlim_cur = size;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) log.info("lost " + std::to_string(i));
    const std::string err = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(err, "error: log: cannot write " + (tmp.path / "longhaul.log").string() +
                       " (File too large); its lines are lost until it can be written again\n");
    log.info("after");
    EXPECT_EQ(
        readLines(tmp.path / "longhaul.log"),
        (std::vector<std::string>{"info: " + before, "warning: log: 3 lines could not be written here (File too large)",
                                  "info: after"}));
}

// The game's own runs keep no line in memory: twenty thousand lines of a kilobyte go to the
// file (and the one before it) and leave nothing behind.
TEST(LogTest, LinesNotKeptCostNoMemory) {
    TempDir tmp;
    lh::Log log;
    log.setEcho(false);
    log.setKeepLines(false);
    log.openFile(tmp.path);
    const std::string kilobyte(1000, 'k');
    for (int i = 0; i < 20000; ++i) log.info(kilobyte);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.countContaining("k"), 0);
    EXPECT_GT(fs::file_size(tmp.path / "longhaul.log") + fs::file_size(tmp.path / "longhaul.log.1"), 1000000u);
    // Kept again from when it is asked for.
    log.setKeepLines(true);
    log.info("counted");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"info: counted"});
}

}  // namespace

// The log: "level: text" lines kept in memory, echoed to stderr on request, and appended to
// longhaul.log line by line so the file is complete even while the game is still running.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>  // getpid for unique temp folder names
#include <atomic>    // unique temp folder names
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace

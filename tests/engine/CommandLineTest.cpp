// SPDX-License-Identifier: MIT
// The command line refuses what it cannot do, with its line and exit code 2, before anything runs.
#include <gtest/gtest.h>

#include <sys/wait.h>  // the exit code of the game

#include <array>
#include <cstdio>  // popen
#include <string>

#include "tests/TempDir.h"

namespace {

struct Outcome {
    int exitCode;
    std::string output;  // stderr and stdout together
};

Outcome runGame(const std::string& args) {
    const std::string command = std::string(LONGHAUL_BINARY) + " --quiet " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome o{-1, ""};
    if (!pipe) return o;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) o.output += buf.data();
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

TEST(CommandLine, OptionsThatCannotWorkAreRefused) {
    lhtest::TempDir tmp;
    const std::string shot = (tmp.path / "shot.png").string();
    const struct {
        std::string args;
        const char* message;
    } rows[] = {
        {"--headless --screenshot " + shot + " --frames 1", "longhaul: --screenshot needs a window: drop --headless"},
        {"--size 640x480junk", "longhaul: --size needs WIDTHxHEIGHT"},
        {"--size 640x", "longhaul: --size needs WIDTHxHEIGHT"},
        {"--size -640x480", "longhaul: --size needs WIDTHxHEIGHT"},
        {"--size 99999999x480", "longhaul: --size needs WIDTHxHEIGHT"},
        {"--data-dir '' --headless --frames 1", "longhaul: --data-dir needs a folder"},
        {"--assets '' --headless --frames 1", "longhaul: --assets needs a folder"},
        {"--frames '' --headless", "longhaul: --frames needs a whole number"},
        // The levels there are come from the level catalogue.
        {"--level 16 --headless --frames 1", "longhaul: --level needs a level from 1 to 15"},
        {"--level 0 --headless --frames 1", "longhaul: --level needs a level from 1 to 15"},
        {"--level three --headless --frames 1", "longhaul: --level needs a level from 1 to 15"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.args);
        const Outcome o = runGame(r.args);
        EXPECT_EQ(o.exitCode, 2) << o.output;
        EXPECT_EQ(o.output.rfind(r.message, 0), 0u) << o.output;
    }
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// A recording is either made or the run says it was not: options that could record nothing are
// refused before anything runs, and a recording that cannot be written fails the run with a line
// naming the file and why (and leaves no ".part" behind).
TEST(CommandLine, ARecordingThatIsNotMadeFailsTheRun) {
    lhtest::TempDir tmp;
    const std::string data = " --data-dir '" + (tmp.path / "data").string() + "'";
    const std::string replay = (tmp.path / "some.replay").string();
    lhtest::writeFile(replay, "longhaul-replay 1\n");
    const struct {
        std::string args;
        int exitCode;
        std::string message;
    } rows[] = {
        {"--headless --record " + (tmp.path / "r.replay").string() + data, 2,
         "longhaul: --record runs headless with --level N"},
        {"--headless --replay " + replay + " --autopilot" + data, 2,
         "longhaul: --replay drives the level as it was recorded: drop --autopilot"},
        {"--headless --replay " + replay + " --record " + (tmp.path / "r.replay").string() + data, 2,
         "longhaul: --replay plays a recording and records nothing: drop --record"},
        {"--headless --level 3 --frames 5 --record " + replay + "/inside.replay" + data, 1,
         "longhaul: recording not saved: " + replay + "/inside.replay: could not be written (its folder " + replay +
             " cannot be made (Not a directory))"},
        {"--headless --level 3 --frames 5 --record " + (tmp.path / "data").string() + data, 1,
         "longhaul: recording not saved: " + (tmp.path / "data").string() + ": could not be written (Is a directory)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.args);
        const Outcome o = runGame(r.args);
        EXPECT_EQ(o.exitCode, r.exitCode) << o.output;
        EXPECT_NE(o.output.find(r.message), std::string::npos) << o.output;
    }
    EXPECT_FALSE(std::filesystem::exists(tmp.path / "r.replay"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path / "data.part"));

    // A disk that fills (here a file-size limit of 64 KiB: the autopilot's drive is larger).
    const std::string full = (tmp.path / "full.replay").string();
    const std::string command = "trap '' XFSZ; ulimit -f 64; exec '" + std::string(LONGHAUL_BINARY) +
                                "' --quiet --headless --level 1 --autopilot --record '" + full + "'" + data + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
    EXPECT_NE(output.find("longhaul: recording not saved: " + full + ": could not be written (File too large)"),
              std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(full));
    EXPECT_FALSE(std::filesystem::exists(full + ".part"));
}

}  // namespace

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

}  // namespace

// SPDX-License-Identifier: MIT
// The longhaul command line: what it may say, read into one record, and the refusals a mistake
// gets (its line, the usage, exit status 2).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/level/Autopilot.h"

struct CommandLine {
    bool headless = false, quiet = false, fullscreen = false;
    bool sized = false;  // --size or --fullscreen: the window the player remembered is not used
    game::Autopilot::Mode autopilot = game::Autopilot::Mode::Off;
    int frames = -1, level = 0, scene = -1, width = 1280, height = 720, fps = 60;
    std::vector<std::string> scenarios;
    std::string dataDir, assetsDir, screenshot, record, replay;
    std::map<std::string, std::string> settings;

    // Reads the command line into `out`. Returns the exit status when the program is done there
    // (--help, --version, --help-scenario print and give 0; a mistake prints its line and the usage
    // and gives 2), nullopt when the game is to run.
    static std::optional<int> parse(int argc, char** argv, CommandLine& out);
};

// "longhaul: MESSAGE" and the usage on stderr; returns 2, the exit status of a mistake on the
// command line.
int usageError(const std::string& message);

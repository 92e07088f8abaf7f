// SPDX-License-Identifier: MIT
// The longhaul executable: the game in a window, a headless run of N frames, or the scenario
// runner for testers and level designers. main reads the command line and hands over to the
// game on the desktop platform.
#include <optional>

#include "app/CommandLine.h"
#include "app/RunGame.h"
#include "engine/desktop/DesktopPlatform.h"

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (const std::optional<int> done = CommandLine::parse(argc, argv, commandLine)) return *done;
    lh::DesktopPlatform platform;
    return runGame(commandLine, platform);
}

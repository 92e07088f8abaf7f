// SPDX-License-Identifier: MIT
// Runs the game a command line asks for on a platform; returns the program's exit status.
#pragma once

#include "app/CommandLine.h"

namespace lh {
class Platform;
}

int runGame(CommandLine commandLine, lh::Platform& platform);

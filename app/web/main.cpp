// SPDX-License-Identifier: MIT
// TRIAL: the same command line, on the browser-like platform.
#include <optional>

#include "app/CommandLine.h"
#include "app/RunGame.h"
#include "engine/web/WebPlatform.h"

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (const std::optional<int> done = CommandLine::parse(argc, argv, commandLine)) return *done;
    lh::WebPlatform platform;
    return runGame(commandLine, platform);
}

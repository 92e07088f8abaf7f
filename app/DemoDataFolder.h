// SPDX-License-Identifier: MIT
// Where a demo keeps what it plays: the autopilot's drives (`--autopilot`, and `./run` without a
// display) write their unlocks, stars, best times, replays and ghosts into a temporary data
// folder of their own, removed when the program ends, so a demo never changes the player's save.
#pragma once

#include <filesystem>
#include <string>

class DemoDataFolder {
public:
    DemoDataFolder() = default;
    ~DemoDataFolder();
    DemoDataFolder(const DemoDataFolder&) = delete;
    DemoDataFolder& operator=(const DemoDataFolder&) = delete;

    // Makes the folder (readable by us alone) under the system's temporary folder; false with
    // `error` set when it cannot be made.
    bool make(std::string& error);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

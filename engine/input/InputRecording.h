// SPDX-License-Identifier: MIT
// A run recorded as the driving input of each fixed step, with what it was recorded on (the
// level, the level data's version, the game's version). Played back step by step, it drives the
// same physics steps whatever the frame rate. On disk it is a short text file: a header, runs of
// equal steps ("count steer throttle brake handbrake", numbers in hexadecimal floating point so
// they read back exactly) and a closing checksum line (engine/data/ChecksummedFile.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/DrivingAxes.h"

namespace lh {

class InputRecording {
public:
    int level = 0;
    std::string levelVersion;  // what the level's data was when it was recorded
    std::string gameVersion;
    std::vector<DrivingInput> steps;

    // Writes the file (to a temporary name, then renamed, so a crash leaves the old one whole);
    // returns "" or what went wrong.
    std::string save(const std::filesystem::path& file) const;
    // Reads a file; returns "" or one line naming the file and what is wrong with it (not a
    // replay, damaged, cut short).
    std::string load(const std::filesystem::path& file);
    // "" when the recording was made on this level data and game, otherwise why it cannot replay.
    std::string checkMatches(int level, const std::string& levelVersion, const std::string& gameVersion) const;

    // Starts recording every fixed step of `axes` into this recording (from empty); returns the
    // tap to remove from `axes` when the recording ends or goes away.
    int record(DrivingAxes& axes);
    // Feeds the recorded steps to `axes`, one per fixed step, from the first.
    void play(DrivingAxes& axes);

    std::string text() const;  // the file's whole text

private:
    std::string body() const;  // the file's text between its first line and its check line
};

}  // namespace lh

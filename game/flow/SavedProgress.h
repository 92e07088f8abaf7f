// SPDX-License-Identifier: MIT
// The player's saved progress, and the only code that writes it: the unlock keys "Level2" …
// "Level15" (1: open), each finished level's best under keys of its own ("Stars<N>", 1 to 3, and
// "BestTime<N>" in milliseconds) and, in the data folder beside them, the best run's replay and
// the path its ghost drives. The store writes through, so whatever a call here has written is on
// disk when it returns; a kill right after a finish loses nothing.
#pragma once

#include <filesystem>
#include <string>

namespace lh {
class Engine;
class InputRecording;
class Prefs;
}  // namespace lh

namespace game {

class GhostTrack;

class SavedProgress {
public:
    // A level's best as the store holds it.
    struct Best {
        int stars = 0;         // 0: never finished
        int bestTimeMs = 0;    // 0: never finished
        bool newBest = false;  // set by recordFinish: this run beat the stored time (or was the first)
    };

    explicit SavedProgress(lh::Engine& engine);

    // The unlock rule of the three finish zones: finishing level `levelNo` writes "Level<N+1>" = 1
    // when 1 <= levelNo <= lastLevel (14 for the general finish, 10 for the garage and the
    // carrier), and nothing otherwise; an existing key is simply written again with 1. Returns
    // whether a key was written.
    bool unlockNextLevel(int levelNo, int lastLevel);

    // What the store holds for the level; a missing or nonsensical value reads as none.
    Best best(int level) const;
    // A finished run of `level`: keeps the better of the stored and this run's stars and time,
    // each written only when it improves. When the time improved (or is the level's first),
    // `replay` and `ghost` become the level's best run in the data folder; a file that cannot be
    // written is one error line and the record stands. Returns the best as stored now.
    Best recordFinish(int level, int stars, float seconds, const lh::InputRecording& replay, const GhostTrack& ghost);

    static std::string starsKey(int level) { return "Stars" + std::to_string(level); }
    static std::string bestTimeKey(int level) { return "BestTime" + std::to_string(level); }
    // The level's best run and its ghost, in the data folder.
    static std::filesystem::path replayFile(const std::filesystem::path& dataDir, int level);
    static std::filesystem::path ghostFile(const std::filesystem::path& dataDir, int level);

private:
    lh::Prefs& prefs_;
    std::filesystem::path dataDir_;
};

}  // namespace game

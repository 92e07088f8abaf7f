// SPDX-License-Identifier: MIT
// The player's saved progress, and the only code that writes it: the unlock keys "Level2" …
// "Level15" (1: open), each finished level's best under keys of its own ("Stars<N>", 1 to 3, and
// "BestTime<N>" in milliseconds) and, in the data folder beside them, the best run's replay and
// the path its ghost drives. The store writes through, so whatever a call here has written is on
// disk when it returns; a kill right after a finish loses nothing.
//
// A finish is written as one unit: the new best run's replay and ghost go to "….new" files
// first, then one transaction of the store records the better stars and time together with a
// note ("BestRunPending<N>") that those files are the best run's, then the files are moved into
// place and the note goes. Killed at any moment, the store and the files are the old run's or
// (once the next start has finished the moves) the new one's, never a mix. Stars and time are
// each the better one ever reached, so they may come from two runs; the replay and the ghost are
// always the best time's.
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
    SavedProgress(lh::Prefs& prefs, std::filesystem::path dataDir);

    // The unlock rule of the three finish zones: finishing level `levelNo` writes "Level<N+1>" = 1
    // when 1 <= levelNo <= lastLevel (14 for the general finish, 10 for the garage and the
    // carrier), and nothing otherwise; an existing key is simply written again with 1. Returns
    // whether a key was written.
    bool unlockNextLevel(int levelNo, int lastLevel);

    // What the store holds for the level; a missing or nonsensical value reads as none.
    Best best(int level) const;
    // A finished run of `level`: keeps the better of the stored and this run's stars and time,
    // each written only when it improves. When the time improved (or is the level's first),
    // `replay` and `ghost` become the level's best run in the data folder, in the same unit as
    // the time; when they cannot be written (one error line) the best time has no replay or ghost
    // rather than the old run's. A store that lives in memory only leaves the files on disk alone.
    // Returns the best as stored now.
    Best recordFinish(int level, int stars, float seconds, const lh::InputRecording& replay, const GhostTrack& ghost);

    // As the game starts: completes the moves of a finish that was stopped after its record was
    // written, and removes what one stopped before it left behind (its "….new" and "….part"
    // files), so the best run's files are the best time's again.
    void settleInterruptedFinishes();

    static std::string starsKey(int level) { return "Stars" + std::to_string(level); }
    static std::string bestTimeKey(int level) { return "BestTime" + std::to_string(level); }
    // 1: the level's "….new" files are its best run, to be moved into place; 2: its best run has
    // no files (they could not be written), the old ones are to go.
    static std::string pendingKey(int level) { return "BestRunPending" + std::to_string(level); }
    // The level's best run and its ghost, in the data folder.
    static std::filesystem::path replayFile(const std::filesystem::path& dataDir, int level);
    static std::filesystem::path ghostFile(const std::filesystem::path& dataDir, int level);

private:
    bool writeNewBestRun(int level, const lh::InputRecording& replay, const GhostTrack& ghost);
    bool settle(int level, int pending);

    lh::Prefs& prefs_;
    std::filesystem::path dataDir_;
};

}  // namespace game

// SPDX-License-Identifier: MIT
// The log is the unlock's receipt: "unlock: Level5 saved" is written only once the store has the
// key on disk.
#include "game/flow/SavedProgress.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/input/InputRecording.h"
#include "engine/store/Prefs.h"
#include "game/level/GhostTrack.h"

namespace game {

namespace {

// Appends to the whole name, so level3.replay becomes level3.replay.new. Replacing the extension
// instead would give the replay and the ghost the same name, level3.new.
std::filesystem::path newFile(const std::filesystem::path& file) {
    std::filesystem::path p = file;
    p += ".new";
    return p;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the sizes are unsigned: for a 3-letter name and the tail
    // ".new", 3 - 4 would wrap to a huge offset and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SavedProgress::SavedProgress(lh::Engine& engine) : SavedProgress(engine.prefs(), engine.config().dataDir) {}

// The store is held by reference, so it must outlive this object; the folder path is the object's
// own.
SavedProgress::SavedProgress(lh::Prefs& prefs, std::filesystem::path dataDir)
    : prefs_(prefs), dataDir_(std::move(dataDir)) {}

bool SavedProgress::unlockNextLevel(int levelNo, int lastLevel) {
    // With lastLevel 14, finishing level 14 opens "Level15", while level 0, the launch value of
    // LevelsController::LevelNo, writes nothing.
    if (levelNo < 1 || levelNo > lastLevel) return false;
    const std::string key = "Level" + std::to_string(levelNo + 1);
    if (prefs_.setInt(key, 1)) prefs_.log().info("unlock: " + key + " saved");
    return true;
}

// Stars and time are checked separately, so a bad value in one does not lose the other: stars 7
// with time 60000 reads as 0 stars and 60000 ms.
SavedProgress::Best SavedProgress::best(int level) const {
    Best b;
    const int stars = prefs_.getInt(starsKey(level), 0);
    const int ms = prefs_.getInt(bestTimeKey(level), 0);
    b.stars = stars >= 1 && stars <= 3 ? stars : 0;
    b.bestTimeMs = ms > 0 ? ms : 0;
    return b;
}

SavedProgress::Best SavedProgress::recordFinish(int level, int stars, float seconds, const lh::InputRecording& replay,
                                                const GhostTrack& ghost) {
    Best b = best(level);
    // The cap of 2,000,000 s gives 2,000,000,000 ms, which still fits a 32-bit int. The floor of 1
    // matters because 0 stands for no time: a run of 0.0002 s rounds to 0 and is stored as 1.
    const int ms = std::max(1, static_cast<int>(std::lround(std::min(seconds, 2.0e6f) * 1000.0f)));
    const bool moreStars = stars > b.stars;
    const bool faster = b.bestTimeMs == 0 || ms < b.bestTimeMs;
    // An equal time is not faster, so a tie keeps the earlier run with its replay and ghost.
    if (!moreStars && !faster) return b;
    std::vector<lh::Prefs::Change> record;
    if (moreStars) {
        b.stars = std::clamp(stars, 1, 3);
        record.push_back({starsKey(level), b.stars});
    }
    // Stays 0 when only the stars improve. With 2 stars and 60000 ms stored, a 65 s run with 3
    // stars writes the stars alone and leaves the 60 s run's files as they are.
    int pending = 0;
    if (faster) {
        b.bestTimeMs = ms;
        b.newBest = true;
        record.push_back({bestTimeKey(level), ms});
        // A store in memory only forgets this run: the files on disk stay those of the record on disk.
        if (prefs_.isPersistent()) {
            // The files are written before the note that vouches for them is recorded; the other
            // way round, a kill in between would leave a note pointing at files that do not exist.
            pending = writeNewBestRun(level, replay, ghost) ? 1 : 2;
            record.push_back({pendingKey(level), pending});
        }
    }
    if (!prefs_.writeTogether(record)) {
        // Not recorded: the new files are no best run's.
        for (const auto& f : {replayFile(dataDir_, level), ghostFile(dataDir_, level)})
            lh::PrivateFiles::removeLeftover(newFile(f));
        return b;
    }
    // The result can be ignored: a failed move leaves the note in the store, and
    // settleInterruptedFinishes tries again.
    if (pending != 0) settle(level, pending);
    return b;
}

// Both files or neither: the ghost is saved only after the replay succeeded, and a failure of
// either removes both new files. An empty string from save means success.
bool SavedProgress::writeNewBestRun(int level, const lh::InputRecording& replay, const GhostTrack& ghost) {
    const std::filesystem::path r = newFile(replayFile(dataDir_, level)), g = newFile(ghostFile(dataDir_, level));
    std::string error = replay.save(r);
    if (!error.empty()) {
        prefs_.log().error("replay: " + error + "; the best time is kept without its replay and ghost");
    } else if (error = ghost.save(g); !error.empty()) {
        prefs_.log().error("ghost: " + error + "; the best time is kept without its replay and ghost");
    }
    // The ghost's result was assigned to this same variable inside the else-if, so the test covers
    // both saves.
    if (error.empty()) return true;
    lh::PrivateFiles::removeLeftover(r);
    lh::PrivateFiles::removeLeftover(g);
    return false;
}

// Can be repeated after a kill at any step: with pending 1, a new file that is gone counts as
// moved, so a second call moves just the one still waiting.
bool SavedProgress::settle(int level, int pending) {
    bool done = true;
    for (const auto& file : {replayFile(dataDir_, level), ghostFile(dataDir_, level)}) {
        const std::filesystem::path fresh = newFile(file);
        if (pending != 1) {
            lh::PrivateFiles::removeLeftover(file);
            lh::PrivateFiles::removeLeftover(fresh);
            continue;
        }
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(fresh, ec))) continue;  // moved already
        if (const std::string why = lh::PrivateFiles::replace(fresh, file); !why.empty()) {
            prefs_.log().error("best run: cannot move " + fresh.string() + " into place (" + why +
                               "); tried again at the next start");
            done = false;
        }
    }
    // The note goes last, and only when both files are settled. Dropped earlier, a kill between
    // the two moves would leave a new replay beside an old ghost with nothing to say so.
    if (done) prefs_.writeTogether({{pendingKey(level), std::nullopt}});
    return done;
}

void SavedProgress::settleInterruptedFinishes() {
    const std::string prefix = "BestRunPending";
    std::set<int> unsettled;
    for (const std::string& key : prefs_.keys()) {
        if (key.rfind(prefix, 0) != 0) continue;
        const std::string number = key.substr(prefix.size());
        // Accepts one to six digits, so stoi cannot throw or overflow: "BestRunPending7" gives 7,
        // while "BestRunPending-1" is passed over and its key left alone.
        if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int level = std::stoi(number);
        const int pending = prefs_.getInt(key, 0);
        // Any other value does not say what to do with the files, so only the note is dropped; the
        // sweep below then clears the level's new files.
        if (pending != 1 && pending != 2) {
            prefs_.writeTogether({{key, std::nullopt}});
            continue;
        }
        // When a move failed, the new file may be the only copy of the recorded best run, so the
        // sweep has to spare it.
        if (!settle(level, pending)) unsettled.insert(level);
    }
    // Whatever else an interrupted write left: a finish stopped before its record, a file cut
    // off halfway.
    std::error_code ec;
    // With the error code given, a folder that does not exist yet yields an empty walk instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_ / "replays", ec)) {
        const std::string name = entry.path().filename().string();
        const bool part = endsWith(name, ".part");
        if (!part && !endsWith(name, ".new")) continue;
        bool keep = false;
        for (int level : unsettled)
            keep = keep || entry.path() == newFile(replayFile(dataDir_, level)) ||
                   entry.path() == newFile(ghostFile(dataDir_, level));
        // Only ".new" names are compared above, so a ".part" file goes even for an unsettled
        // level.
        if (!keep && lh::PrivateFiles::removeLeftover(entry.path()))
            prefs_.log().info("best run: removed " + name + ", left by a write that was stopped");
    }
}

// Level 3 gives replays/level3.replay. The sweep walks this same folder, so files kept elsewhere
// would miss the clean-up.
std::filesystem::path SavedProgress::replayFile(const std::filesystem::path& dataDir, int level) {
    return dataDir / "replays" / ("level" + std::to_string(level) + ".replay");
}

std::filesystem::path SavedProgress::ghostFile(const std::filesystem::path& dataDir, int level) {
    return dataDir / "replays" / ("level" + std::to_string(level) + ".ghost");
}

}  // namespace game

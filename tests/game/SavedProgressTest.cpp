// SPDX-License-Identifier: MIT
// A finish is written as one unit: whatever moment the game was stopped at, the next start
// leaves the best time with its own run's replay and ghost (moving them into place when the
// record was written, removing them when it was not) and nothing half written in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "engine/store/Prefs.h"
#include "game/flow/SavedProgress.h"
#include "game/level/GhostTrack.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using game::SavedProgress;
using lhtest::readFile;
using lhtest::writeFile;

// A run told apart by its version word.
void writeRun(const fs::path& replay, const fs::path& ghost, const std::string& which) {
    lh::InputRecording r;
    r.level = 2;
    r.levelVersion = which;
    r.steps.resize(3);
    ASSERT_EQ(r.save(replay), "");
    game::GhostTrack g;
    g.level = 2;
    g.levelVersion = which;
    g.poses.resize(2);
    ASSERT_EQ(g.save(ghost), "");
}

// Which run the level's best-run files are ("old", "new"), "-" for none, "?" for a mix.
std::string bestRun(const fs::path& data) {
    lh::InputRecording r;
    game::GhostTrack g;
    const bool haveReplay = r.load(SavedProgress::replayFile(data, 2)).empty();
    const bool haveGhost = g.load(SavedProgress::ghostFile(data, 2)).empty();
    if (!haveReplay && !haveGhost) return "-";
    if (haveReplay != haveGhost || r.levelVersion != g.levelVersion) return "?";
    return r.levelVersion;
}

std::vector<std::string> leftovers(const fs::path& data) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data / "replays", ec)) {
        const std::string name = e.path().filename().string();
        if (name != "level2.replay" && name != "level2.ghost") found.push_back(name);
    }
    return found;
}

TEST(SavedProgressUnit, TheNextStartLeavesTheBestTimeWithItsOwnRun) {
    struct Case {
        const char* what;
        int pending;        // the note in the store, 0: none
        int newFiles;       // of the new run's two files (replay, then ghost), how many were written
        int moved;          // and how many of them moved into place already
        bool parts;         // half-written files beside them
        const char* after;  // the best run afterwards
    };
    const Case cases[] = {
        {"stopped after the record, before the moves", 1, 2, 0, false, "new"},
        {"stopped between the two moves", 1, 2, 1, false, "new"},
        {"stopped after the moves, before the note went", 1, 2, 2, false, "new"},
        {"stopped before the record", 0, 2, 0, true, "old"},
        {"stopped while writing the new files", 0, 1, 0, true, "old"},
        {"the new files could not be written", 2, 0, 0, false, "-"},
        {"an earlier version's files, nothing pending", 0, 0, 0, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lhtest::TempDir dir;
        const fs::path files[2] = {SavedProgress::replayFile(dir.path, 2), SavedProgress::ghostFile(dir.path, 2)};
        lh::Log log;
        log.setEcho(false);
        lh::Prefs prefs(dir.path / "prefs.db", log);
        writeRun(files[0], files[1], "old");
        writeRun(files[0].string() + ".new", files[1].string() + ".new", "new");
        for (int i = c.newFiles; i < 2; ++i) fs::remove(files[i].string() + ".new");
        for (int i = 0; i < c.moved; ++i) fs::rename(files[i].string() + ".new", files[i]);
        if (c.parts) {
            writeFile(files[0].string() + ".new.part", "longhaul-replay 1\nlevel 2\n");
            writeFile(files[1].string() + ".part", "longhaul-gh");
        }
        if (c.pending) prefs.setInt(SavedProgress::pendingKey(2), c.pending);

        SavedProgress progress(prefs, dir.path);
        progress.settleInterruptedFinishes();
        EXPECT_EQ(bestRun(dir.path), c.after);
        EXPECT_FALSE(prefs.hasKey(SavedProgress::pendingKey(2)));
        EXPECT_TRUE(leftovers(dir.path).empty()) << leftovers(dir.path).front();
    }
}

// Each finish that improves the time moves its own replay and ghost in with the record; one
// whose files cannot be written keeps its time without the old run's files.
TEST(SavedProgressUnit, ARecordThatCannotKeepItsRunKeepsNoOtherRun) {
    lhtest::TempDir dir;
    lh::Log log;
    log.setEcho(false);
    lh::Prefs prefs(dir.path / "prefs.db", log);
    SavedProgress progress(prefs, dir.path);
    lh::InputRecording run;
    run.level = 2;
    run.levelVersion = "first";
    run.steps.resize(10);
    game::GhostTrack ghost;
    ghost.level = 2;
    ghost.levelVersion = "first";
    ghost.poses.resize(3);
    EXPECT_TRUE(progress.recordFinish(2, 1, 30, run, ghost).newBest);
    EXPECT_EQ(bestRun(dir.path), "first");
    // A ghost the reader would refuse is not written, and neither is its replay.
    run.levelVersion = ghost.levelVersion = "second";
    ghost.poses.clear();
    EXPECT_TRUE(progress.recordFinish(2, 1, 20, run, ghost).newBest);
    EXPECT_EQ(prefs.getInt("BestTime2"), 20000);
    EXPECT_EQ(bestRun(dir.path), "-");
    EXPECT_EQ(log.countContaining("error: ghost: "), 1);
    EXPECT_TRUE(leftovers(dir.path).empty());
    EXPECT_FALSE(prefs.hasKey(SavedProgress::pendingKey(2)));
}

}  // namespace

// SPDX-License-Identifier: MIT
// Replays from the command line: level 1 driven to its finish on the keyboard at 60 frames a
// second and recorded, then `longhaul --headless --replay` at other frame rates prints the same
// result line and the bit-identical final pose without touching the records; the level's best
// run is kept in the data folder; a damaged or foreign replay is refused with one line.
#include <gtest/gtest.h>

#include <sys/stat.h>  // mkfifo

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputRecording.h"
#include "engine/physics/RoadLine.h"
#include "engine/physics/VehicleController.h"
#include "engine/store/Prefs.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"
#include "game/level/LevelRun.h"
#include "game/level/LevelSession.h"
#include "tests/TempDir.h"
#include "tests/TestEngine.h"

namespace {

struct Output {
    std::string text;
    int status = -1;
};

Output runGame(const std::string& args) {
    Output out;
    const std::string command = std::string("'") + LONGHAUL_BINARY + "' " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out.text += buf;
    out.status = pclose(p);
    return out;
}

class ReplayCommand : public ::testing::Test {
public:
    void TearDown() override { game::LevelsController::LevelNo = 0; }
    lhtest::TempDir dir;
};

TEST_F(ReplayCommand, ADriveRecordedAtSixtyReplaysIdenticallyAtOtherRates) {
    const auto file = dir.path / "drive.replay";
    std::string result, pose;
    {
        lhtest::TestEngine te;
        te->subsystem<game::LevelSession>()->recordFile = file;
        ASSERT_TRUE(te->launch());
        te.frames(1);
        game::LevelsController::LevelNo = 1;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(1);
        lh::Object* truck = te.find("/Truck");
        auto* run = te.find("/LevelRun")->getComponent<game::LevelRun>();
        // The level's road line with its careful speeds: a clean drive, every log kept.
        const auto* line = te.find("/Levels/Level01/RoadLine")->getComponent<lh::RoadLine>();
        const std::vector<lh::Vec3>& pts = line->points;
        lh::Input& in = te->input();
        size_t next = 0;
        // Steers for the next point of the road ahead and holds its careful speed (at most 40 km/h),
        // as a player would.
        for (int f = 0; f < 150 * 60 && !run->ended(); ++f) {
            const lh::Vec3 p = truck->worldPosition(), fw = truck->worldRotation().rotate({0, 0, 1});
            while (next < pts.size()) {
                const lh::Vec3 d = pts[next] - p;
                if (std::hypot(d.x, d.z) > 7 && d.x * fw.x + d.z * fw.z > 0) break;
                ++next;
            }
            const lh::Vec3 target = next < pts.size() ? pts[next] : p + fw * 20.0f;
            const float err =
                std::remainder(std::atan2(target.x - p.x, target.z - p.z) - std::atan2(fw.x, fw.z), 2 * lh::kPi) *
                lh::kRadToDeg;
            const float kmh = std::fabs(truck->getComponent<lh::VehicleController>()->speedKmh());
            in.setKey("Right", err > 2);
            in.setKey("Left", err < -2);
            in.setKey("Up", kmh < std::min(40.0f, next < line->speeds.size() ? line->speeds[next] : 40.0f));
            te.frames(1);
        }
        for (const char* k : {"Up", "Left", "Right"}) in.setKey(k, false);
        ASSERT_EQ(run->phase(), game::LevelRun::Phase::Won) << run->resultLine();
        result = run->resultLine();
        pose = run->poseLine();
        EXPECT_EQ(result.rfind("level 1: won in ", 0), 0u) << result;
        // The first finish is the level's best: its run is kept in the data folder.
        lh::InputRecording best;
        EXPECT_EQ(best.load(game::SavedProgress::replayFile(te.dataDir(), 1)), "");
        EXPECT_EQ(best.steps.size(), run->recording().steps.size());
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    for (int fps : {30, 50, 60, 144, 240}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        const Output o = runGame("--headless --quiet --data-dir '" + (dir.path / "play").string() + "' --replay '" +
                                 file.string() + "' --fps " + std::to_string(fps));
        EXPECT_EQ(o.status, 0);
        // Another process, another frame rate: the same result and the same pose, to the last digit.
        EXPECT_EQ(o.text, result + "\n" + pose + "\n");
    }
    // Replaying finishes the level by its rules (the unlock), but the records stay the player's own.
    lh::Log log;
    lh::Prefs prefs(dir.path / "play" / "prefs.db", log);
    EXPECT_EQ(prefs.getInt("Level2", 0), 1);
    EXPECT_FALSE(prefs.hasKey("Stars1"));
    EXPECT_FALSE(prefs.hasKey("BestTime1"));
    EXPECT_FALSE(std::filesystem::exists(game::SavedProgress::replayFile(dir.path / "play", 1)));
}

// The autopilot's recorded drive, won or given up, ends with the lines its replay prints.
TEST_F(ReplayCommand, AnAutopilotRecordingPrintsWhatItsReplayPrints) {
    const struct {
        const char* level;
        const char* mode;
    } drives[] = {{"3", ""}, {"1", " reckless"}};
    for (const auto& d : drives) {
        SCOPED_TRACE(std::string("level ") + d.level + d.mode);
        const auto file = dir.path / (std::string("auto") + d.level + ".replay");
        const Output recorded = runGame("--headless --quiet --data-dir '" + (dir.path / "rec").string() + "' --level " +
                                        d.level + " --autopilot" + d.mode + " --record '" + file.string() + "'");
        ASSERT_NE(recorded.text.find("\nfinal pose "), std::string::npos) << recorded.text;
        const Output replayed = runGame("--headless --quiet --data-dir '" + (dir.path / "play").string() +
                                        "' --replay '" + file.string() + "' --fps 50");
        EXPECT_EQ(replayed.status, 0);
        EXPECT_EQ(replayed.text, recorded.text);
    }
}

TEST_F(ReplayCommand, ADamagedOrForeignReplayIsRefusedWithOneLine) {
    const auto file = dir.path / "short.replay";
    const Output rec = runGame("--headless --quiet --data-dir '" + (dir.path / "rec").string() +
                               "' --level 3 --frames 30 --record '" + file.string() + "'");
    ASSERT_EQ(rec.status, 0) << rec.text;
    EXPECT_EQ(rec.text.rfind("level 3: not finished after ", 0), 0u) << rec.text;
    lh::InputRecording good;
    ASSERT_EQ(good.load(file), "");

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string damaged = text.str();
    damaged[damaged.find("steps ") + 6] = '9';
    const auto damagedFile = dir.path / "damaged.replay";
    std::ofstream(damagedFile, std::ios::binary) << damaged;
    lh::InputRecording foreign = good;
    foreign.levelVersion = "0123456789abcdef";
    const auto foreignFile = dir.path / "foreign.replay";
    ASSERT_EQ(foreign.save(foreignFile), "");

    struct Case {
        std::filesystem::path file;
        const char* says;
    };
    for (const Case& c : {Case{damagedFile, "damaged"}, Case{foreignFile, "another version of level 3"}}) {
        SCOPED_TRACE(c.file.string());
        const Output o = runGame("--headless --quiet --data-dir '" + (dir.path / "play").string() + "' --replay '" +
                                 c.file.string() + "'");
        EXPECT_NE(o.status, 0);
        EXPECT_EQ(o.text.rfind("longhaul: replay refused: ", 0), 0u) << o.text;
        EXPECT_NE(o.text.find(c.says), std::string::npos) << o.text;
        EXPECT_EQ(std::count(o.text.begin(), o.text.end(), '\n'), 1) << o.text;
    }
}

// Every refusal is one line of ordinary length naming the file and why: a folder, a pipe or a
// device is not taken for a foreign file (nor waited on, nor read without end), and a version
// that differs is named with the file, quoted in part however long it is.
TEST_F(ReplayCommand, ARefusedReplaySaysWhichFileAndWhy) {
    lh::InputRecording long_;
    long_.level = 3;
    long_.levelVersion = game::LevelRun::levelDataVersion(lh::defaultAssetsDir());
    long_.gameVersion = std::string(2 << 20, '7');
    ASSERT_EQ(long_.save(dir.path / "long.replay"), "");
    lh::InputRecording other = long_;
    other.gameVersion = game::LevelRun::gameVersion();
    other.level = 4;
    other.levelVersion = "0123456789abcdef";
    ASSERT_EQ(other.save(dir.path / "other.replay"), "");
    std::filesystem::create_directory(dir.path / "folder.replay");
    ASSERT_EQ(::mkfifo((dir.path / "pipe.replay").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path / "zero.replay");
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"folder.replay", "cannot be read (it is a folder)"},
        {"pipe.replay", "cannot be read (it is a named pipe, not a file)"},
        {"zero.replay", "cannot be read (it is a device, not a file)"},
        {"long.replay", "the replay was recorded with another game version (7777777777"},
        {"other.replay", "the replay was recorded on another version of level 4's data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = (dir.path / c.file).string();
        const Output o =
            runGame("--headless --quiet --data-dir '" + (dir.path / "play").string() + "' --replay '" + file + "'");
        EXPECT_NE(o.status, 0);
        EXPECT_EQ(o.text.rfind("longhaul: replay refused: " + file + ": " + c.says, 0), 0u) << o.text.substr(0, 300);
        EXPECT_EQ(std::count(o.text.begin(), o.text.end(), '\n'), 1);
        EXPECT_LT(o.text.size(), 300u);
    }
}

}  // namespace

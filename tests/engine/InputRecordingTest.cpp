// SPDX-License-Identifier: MIT
// Replay files: what is saved reads back step for step, in little room; a damaged, cut or
// foreign file is refused with one line saying why.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputRecording.h"
#include "tests/TempDir.h"

namespace {

// Builds one fixed run of driving steps and puts it through save and load on disk. The first test
// compares the reloaded steps, header values, file size and permissions with the original. The
// second derives broken texts from a good file and expects load to refuse each with a message and
// leave its object unchanged, then tries checkMatches with one differing value at a time.
lh::InputRecording sample() {
    lh::InputRecording r;
    r.level = 3;
    r.levelVersion = "a1b2c3";
    r.gameVersion = "dev";
    for (int i = 0; i < 3000; ++i) {  // a minute of steps: gas, a swerve, an odd pad value
        lh::DrivingInput in;
        in.throttle = i < 2000 ? 1.0f : 0.0f;
        // Steer is -1 for steps 500 to 559 and a third at step 900 alone, so the 3000 steps form
        // seven runs of equal input, one of them a single step long.
        in.steer = i >= 500 && i < 560 ? -1.0f : (i >= 900 && i < 901 ? 0.3333333f : 0.0f);
        in.brake = i >= 2000 ? 0.75f : 0.0f;
        in.handbrake = i >= 2990;
        r.steps.push_back(in);
    }
    return r;
}

using lhtest::readFile;
using lhtest::writeFile;

TEST(InputRecording, SavesAndReadsBackEveryStepExactly) {
    lhtest::TempDir dir;
    const lh::InputRecording r = sample();
    // The replays folder does not exist yet, so save has to create it.
    const auto file = dir.path / "replays" / "level3.replay";
    ASSERT_EQ(r.save(file), "");
    lh::InputRecording back;
    ASSERT_EQ(back.load(file), "");
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.levelVersion, "a1b2c3");
    EXPECT_EQ(back.gameVersion, "dev");
    // Stops here on a length mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(back.steps.size(), r.steps.size());
    for (size_t i = 0; i < r.steps.size(); ++i) {
        // Compared with exact equality, not a tolerance: 0.3333333f must survive the trip through
        // text bit for bit.
        ASSERT_EQ(back.steps[i].steer, r.steps[i].steer) << i;
        ASSERT_EQ(back.steps[i].throttle, r.steps[i].throttle) << i;
        ASSERT_EQ(back.steps[i].brake, r.steps[i].brake) << i;
        ASSERT_EQ(back.steps[i].handbrake, r.steps[i].handbrake) << i;
    }
    // 3000 steps in under 1000 bytes rules out even one byte per step.
    EXPECT_LT(std::filesystem::file_size(file), 1000u) << "a minute of held keys is a handful of lines";
    EXPECT_EQ(back.checkMatches(3, "a1b2c3", "dev"), "");
    // The player's own: the folder it made and the file are readable by their owner only.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(InputRecording, RefusesDamagedCutAndForeignFiles) {
    lhtest::TempDir dir;
    const auto file = dir.path / "run.replay";
    ASSERT_EQ(sample().save(file), "");
    const std::string good = readFile(file);

    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    std::string flipped = good;
    // Relies on save writing 1.0 as the hex float 0x1p+0; the edit gives 1x1p+0, so the length
    // stays the same.
    flipped[flipped.find("0x1p+0")] = '1';  // a changed step, checksum left as it was
    const Case cases[] = {
        {"a step changed", flipped, "checksum does not match"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"not a replay", "{\"name\": \"menu\"}\n", "not a Longhaul replay"},
        {"empty", "", "not a Longhaul replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, c.text);
        lh::InputRecording r;
        // 9 differs from the 3 stored in the file, so a partly applied load would show.
        r.level = 9;
        const std::string error = r.load(file);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find(file.string()), 0u) << "the line names the file";
        EXPECT_EQ(r.level, 9) << "a refused file changes nothing";
    }
    EXPECT_NE(lh::InputRecording().load(dir.path / "missing.replay").find("cannot be read"), std::string::npos);

    lh::InputRecording r = sample();
    EXPECT_NE(r.checkMatches(4, "a1b2c3", "dev").find("level 3, not level 4"), std::string::npos);
    EXPECT_NE(r.checkMatches(3, "ffff", "dev").find("another version"), std::string::npos);
    EXPECT_NE(r.checkMatches(3, "a1b2c3", "2.0").find("another game version"), std::string::npos);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The same drive at different frame rates: a key timeline played on level 1 at 30, 50, 60 and 144
// frames a second, and with uneven frame times, ends with the truck in the same place, because
// every physics step drives on its own input and a level's set-up always comes before the first
// step; and a recording of the drive replays to the bit-identical pose at any frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/input/DrivingAxes.h"
#include "engine/input/InputRecording.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelRun.h"
#include "tests/TestEngine.h"

namespace {

struct KeyEvent {
    double at;  // seconds after the gameplay scene opened
    const char* key;
    bool down;
};

// Gas from half a second on, a swerve left and one right, then a brake: eight seconds in all.
const std::vector<KeyEvent> kTimeline = {
    {0.5, "Up", true},     {2.0, "Left", true}, {3.0, "Left", false}, {4.0, "Right", true},
    {4.5, "Right", false}, {6.0, "Up", false},  {6.0, "Down", true},  {8.0, "Down", false},
};

struct Pose {
    lh::Vec3 position;
    lh::Vec3 euler;
};

// Plays the timeline on level 1 with frames of 1/fps seconds (`jitter` varies them by up to that
// share, while every key still lands on its own time), and returns the truck's pose at 8 s.
Pose drive(int fps, float jitter = 0, lh::InputRecording* recordInto = nullptr) {
    lhtest::TestEngine te;
    EXPECT_TRUE(te->launch());
    te.frames(1);
    game::LevelsController::LevelNo = 1;
    EXPECT_TRUE(te->scenes().loadNow(2));
    const int tap = recordInto ? recordInto->record(*te->subsystem<lh::DrivingAxes>()) : 0;
    const double frame = 1.0 / fps;
    double now = 0;
    unsigned seed = 12345;
    for (const KeyEvent& k : kTimeline) {
        while (k.at - now > 1e-9) {
            seed = seed * 1103515245u + 12345u;
            const double wobble = jitter * frame * ((static_cast<double>(seed >> 16 & 0x7fff) / 32767.0) * 2 - 1);
            const double dt = std::min(frame + wobble, k.at - now);
            te->frame(static_cast<float>(dt));
            now += static_cast<float>(dt);
        }
        te->input().setKey(k.key, k.down);
    }
    te->subsystem<lh::DrivingAxes>()->removeStepTap(tap);
    lh::Object* truck = te.find("/Truck");
    EXPECT_NE(truck, nullptr);
    game::LevelsController::LevelNo = 0;
    if (!truck) return {};
    return {truck->worldPosition(), truck->worldRotation().eulerAngles()};
}

TEST(FrameRate, TheSameKeysEndInTheSamePlaceAtEveryFrameRate) {
    const Pose at60 = drive(60);
    ASSERT_GT(std::hypot(at60.position.x, at60.position.z), 1.0f) << "the truck should have driven off";
    struct Rate {
        int fps;
        float jitter;
    };
    for (Rate r : {Rate{30, 0}, Rate{50, 0}, Rate{144, 0}, Rate{60, 0.6f}}) {
        SCOPED_TRACE(std::to_string(r.fps) + " fps, jitter " + std::to_string(r.jitter));
        const Pose p = drive(r.fps, r.jitter);
        EXPECT_EQ(p.position.x, at60.position.x);
        EXPECT_EQ(p.position.y, at60.position.y);
        EXPECT_EQ(p.position.z, at60.position.z);
        EXPECT_EQ(p.euler.y, at60.euler.y);
    }
}

struct Replayed {
    Pose pose;
    float seconds = 0;
};

// Plays `rec` on level 1 at `fps` (jittered by up to `jitter` of a frame) and returns the pose and
// the run's time just after its last step.
Replayed replay(const lh::InputRecording& rec, int fps, float jitter = 0) {
    lhtest::TestEngine te;
    EXPECT_TRUE(te->launch());
    te.frames(1);
    game::LevelsController::LevelNo = rec.level;
    EXPECT_TRUE(te->scenes().loadNow(2));
    auto& axes = *te->subsystem<lh::DrivingAxes>();
    lh::InputRecording copy = rec;
    copy.play(axes);
    lh::Object* truck = te.find("/Truck");
    auto* run = te.find("/LevelRun")->getComponent<game::LevelRun>();
    size_t step = 0;
    Replayed out;
    bool done = false;
    // The step after the last recorded one sees the pose the recording ended in.
    axes.addStepTap([&](const lh::DrivingInput&) {
        if (++step == rec.steps.size() + 1) {
            out = {{truck->worldPosition(), truck->worldRotation().eulerAngles()}, run->elapsedSeconds()};
            done = true;
        }
    });
    unsigned seed = 777;
    for (int f = 0; !done && f < 100000; ++f) {
        seed = seed * 1103515245u + 12345u;
        const double wobble = jitter * ((static_cast<double>(seed >> 16 & 0x7fff) / 32767.0) * 2 - 1);
        te->frame(static_cast<float>((1 + wobble) / fps));
    }
    EXPECT_TRUE(done);
    game::LevelsController::LevelNo = 0;
    return out;
}

TEST(FrameRate, AReplayEndsInTheBitIdenticalPoseAtAnyFrameRate) {
    lh::InputRecording rec;
    rec.level = 1;
    drive(60, 0, &rec);
    ASSERT_GT(rec.steps.size(), 390u);
    const Replayed want = replay(rec, 60);
    ASSERT_GT(std::hypot(want.pose.position.x, want.pose.position.z), 1.0f);
    EXPECT_FLOAT_EQ(want.seconds, static_cast<float>(rec.steps.size() + 1) * 0.02f);
    struct Rate {
        int fps;
        float jitter;
    };
    for (Rate r : {Rate{30, 0}, Rate{50, 0}, Rate{144, 0}, Rate{240, 0}, Rate{60, 0.7f}, Rate{144, 0.5f}}) {
        SCOPED_TRACE(std::to_string(r.fps) + " fps, jitter " + std::to_string(r.jitter));
        const Replayed got = replay(rec, r.fps, r.jitter);
        EXPECT_EQ(got.pose.position.x, want.pose.position.x);
        EXPECT_EQ(got.pose.position.y, want.pose.position.y);
        EXPECT_EQ(got.pose.position.z, want.pose.position.z);
        EXPECT_EQ(got.pose.euler.x, want.pose.euler.x);
        EXPECT_EQ(got.pose.euler.y, want.pose.euler.y);
        EXPECT_EQ(got.pose.euler.z, want.pose.euler.z);
        EXPECT_EQ(got.seconds, want.seconds);
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The scenery animators: the four fixed-angle turns per rendered frame against BirdRotate's
// turn per second of game time, at two frame rates and in a pause, about the right axes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "game/world/BirdRotate.h"
#include "tests/TestEngine.h"

namespace {

using lh::Quat;
using lh::Vec3;

// Rotations equal up to sign (q and -q turn alike).
::testing::AssertionResult sameRotation(Quat a, Quat b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    if (d > 1 - 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << 2 * std::acos(std::fmin(d, 1.0f)) * lh::kRadToDeg
                                         << " degrees";
}

// Each animator on its own object, all starting tilted so that a local turn and a world turn differ.
const char* kScenery = R"({"name": "scenery", "objects": [
    {"name": "Spinner", "position": [3, 4, 5], "rotation": [30, 0, 0], "components": [{"type": "Rotation"}]},
    {"name": "Rotor", "rotation": [30, 0, 0], "components": [{"type": "rotaterotor"}]},
    {"name": "Helipad", "rotation": [30, 0, 0], "components": [{"type": "rotateHelipad"}]},
    {"name": "TailRotor", "rotation": [30, 0, 0], "components": [{"type": "rotateyellowonerotor"}]},
    {"name": "Bird", "rotation": [30, 0, 0], "components": [{"type": "BirdRotate"}]},
    {"name": "StillBird", "rotation": [30, 0, 0], "components": [{"type": "BirdRotate", "Rotates": 0}]}
  ]})";

struct Turn {
    const char* path;
    Vec3 axis;
    bool world;
    float perFrame;   // degrees per rendered frame (fixed-angle animators)
    float perSecond;  // degrees per second of game time (BirdRotate)
};
const Turn kTurns[] = {
    {"/Spinner", {0, 1, 0}, true, 1.0f, 0},  {"/Rotor", {0, 1, 0}, false, 3.2f, 0},
    {"/Helipad", {0, 0, 1}, false, 0.3f, 0}, {"/TailRotor", {1, 0, 0}, false, 1.2f, 0},
    {"/Bird", {0, 1, 0}, false, 0, -30},     {"/StillBird", {0, 1, 0}, false, 0, 0},
};

Quat expected(const Turn& t, int frames, float gameSeconds) {
    const Quat start = Quat::euler(30, 0, 0);
    const Quat turn = Quat::axisAngle(t.axis, t.perFrame * frames + t.perSecond * gameSeconds);
    return t.world ? turn * start : start * turn;
}

TEST(WorldAnimators, OneSecondAtThirtyAndSixtyFramesAndInAPause) {
    struct Case {
        const char* name;
        int fps;
        float timeScale;
    };
    const Case cases[] = {{"30 fps", 30, 1}, {"60 fps", 60, 1}, {"paused at 60 fps", 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lhtest::TestEngine te;
        ASSERT_EQ(te.loadScene(kScenery), "");
        te.frames(1, 0);  // starts delivered; a frame of no time turns the fixed ones once
        for (const Turn& t : kTurns) te.find(t.path)->setWorldRotation(Quat::euler(30, 0, 0));
        te->time().setScale(c.timeScale);
        te.frames(c.fps, 1.0f / static_cast<float>(c.fps));
        for (const Turn& t : kTurns) {
            SCOPED_TRACE(t.path);
            EXPECT_TRUE(sameRotation(te.find(t.path)->worldRotation(), expected(t, c.fps, c.timeScale)));
        }
    }
}

TEST(WorldAnimators, RotorTurnsNinetySixOrOneNinetyTwoDegreesASecond) {
    for (int fps : {30, 60}) {
        lhtest::TestEngine te;
        ASSERT_EQ(
            te.loadScene(R"({"name": "r", "objects": [{"name": "Rotor", "components": [{"type": "rotaterotor"}]}]})"),
            "");
        te.frames(fps, 1.0f / static_cast<float>(fps));
        // The rotor blade's tip: +x turned about y.
        Vec3 tip = te.find("/Rotor")->worldRotation().rotate({1, 0, 0});
        float degrees = std::atan2(-tip.z, tip.x) * lh::kRadToDeg;
        EXPECT_NEAR(degrees, fps == 30 ? 96.0f : 192.0f - 360.0f, 1e-3f) << fps << " fps";
    }
}

TEST(WorldAnimators, RotationSpinsOnTheSpotAndHidingStopsAndResumesTheTurn) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(kScenery), "");
    te.frames(100);
    lh::Object* spinner = te.find("/Spinner");
    EXPECT_EQ(spinner->worldPosition(), (Vec3{3, 4, 5}));
    const Quat before = spinner->worldRotation();
    spinner->setActive(false);
    te.frames(10);
    EXPECT_TRUE(sameRotation(spinner->worldRotation(), before));
    spinner->setActive(true);
    te.frames(1);
    EXPECT_TRUE(sameRotation(spinner->worldRotation(), Quat::axisAngle({0, 1, 0}, 1) * before));
}

TEST(WorldAnimators, BirdRateComesFromTheScene) {
    lhtest::TestEngine te;
    ASSERT_EQ(
        te.loadScene(
            R"({"name": "b", "objects": [{"name": "Bird", "components": [{"type": "BirdRotate", "Rotates": 90}]}]})"),
        "");
    te.frames(1, 0);
    te.run(1.0f);
    EXPECT_TRUE(sameRotation(te.find("/Bird")->worldRotation(), Quat::axisAngle({0, 1, 0}, 90)));
    EXPECT_FLOAT_EQ(te.find("/Bird")->getComponent<game::BirdRotate>()->Rotates, 90);
}

}  // namespace

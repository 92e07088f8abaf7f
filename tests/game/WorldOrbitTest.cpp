// SPDX-License-Identifier: MIT
// Drag to rotate: angles measured from the point the drag began, the once-only wraps, the yaw's
// sign flip while the pitch is past the vertical, and which finger counts. The screen is
// 1280 × 720, so 128 pixels across are 18 degrees of yaw and 72 pixels up are -9 of pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "game/world/TouchOrbit.h"
#include "tests/TestEngine.h"

namespace {

using lh::Touch;
using lh::TouchPhase;
using lh::Vec2;

class WorldOrbit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(te.loadScene(R"({"name": "orbit", "objects": [
            {"name": "Truck", "rotation": [10, 20, 30], "components": [{"type": "TouchOrbit"}]}]})"),
                  "");
        te.frames(1);
        orbit = te.find("/Truck")->getComponent<game::TouchOrbit>();
        truck = te.find("/Truck");
    }
    void frame(std::vector<Touch> touches) {
        te->input().setTouches(std::move(touches));
        te.frames(1);
        te->input().clearTouches();
    }
    void touch(TouchPhase phase, float x, float y, int id = 0) { frame({Touch{id, Vec2{x, y}, phase}}); }
    // One finger down at `from`, moved to `to`, still held.
    void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from.x, from.y);
        touch(TouchPhase::Moved, to.x, to.y);
    }
    void expectAngles(float yaw, float pitch) {
        EXPECT_FLOAT_EQ(orbit->xAngle, yaw);
        EXPECT_FLOAT_EQ(orbit->yAngle, pitch);
        // The object faces pitch about x, then yaw about y.
        lh::Quat want = lh::Quat::euler(pitch, yaw, 0), got = truck->worldRotation();
        float d = std::fabs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w);
        EXPECT_NEAR(d, 1.0f, 1e-5f);
    }

    lhtest::TestEngine te;
    game::TouchOrbit* orbit = nullptr;
    lh::Object* truck = nullptr;
};

TEST_F(WorldOrbit, TheFirstMoveSnapsToTheDragAloneAndATapChangesNothing) {
    const lh::Quat scene = truck->worldRotation();
    touch(TouchPhase::Began, 600, 300);
    touch(TouchPhase::Stationary, 600, 300);
    touch(TouchPhase::Ended, 600, 300);
    EXPECT_EQ(truck->worldRotation().w, scene.w);
    EXPECT_EQ(truck->worldRotation().x, scene.x);
    // The began frame itself never turns, even when it lands somewhere new.
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(truck->worldRotation().y, scene.y);
    touch(TouchPhase::Moved, 228, 172);
    expectAngles(18, 351);
}

TEST_F(WorldOrbit, AnglesAreMeasuredFromTheDragStartAndKeptBetweenDrags) {
    drag({100, 100}, {228, 100});
    touch(TouchPhase::Moved, 356, 100);  // two steps of the same drag: 36, not 18 + 36
    expectAngles(36, 0);
    touch(TouchPhase::Ended, 356, 100);
    drag({500, 500}, {564, 500});  // the next drag adds to where the last one left off
    expectAngles(45, 0);
    touch(TouchPhase::Moved, 500, 500);  // back to its start point: the angles it began with
    expectAngles(36, 0);
}

TEST_F(WorldOrbit, AFullHeightUpwardDragFromThirtyWrapsToThreeHundredAndYawKeepsItsSign) {
    orbit->yAngle = 30;
    drag({0, 0}, {0, 720});
    expectAngles(0, 300);
    touch(TouchPhase::Ended, 0, 720);
    drag({0, 0}, {128, 0});
    expectAngles(18, 300);
}

TEST_F(WorldOrbit, YawReversesOnlyStrictlyBetweenNinetyAndTwoSeventy) {
    struct Row {
        float pitch, yaw;
    };
    const Row rows[] = {{0, 18},    {89, 18},  {90, 18},  {91, -18 + 360}, {180, 342},
                        {269, 342}, {270, 18}, {300, 18}, {360, 18}};
    for (const Row& r : rows) {
        SCOPED_TRACE("pitch " + std::to_string(r.pitch));
        orbit->xAngle = 0;
        orbit->yAngle = r.pitch;
        drag({640, 360}, {768, 360});
        expectAngles(r.yaw, r.pitch);
        touch(TouchPhase::Ended, 768, 360);
    }
}

TEST_F(WorldOrbit, EachAngleWrapsOnceAndThreeSixtyStays) {
    struct Row {
        float startYaw, fromX, toX, yaw;
    };
    const Row rows[] = {
        {342, 0, 128, 360},   // exactly 360 is kept
        {350, 0, 128, 8},     // just past 360
        {10, 640, 512, 352},  // just below 0
        {300, 0, 1280, 120},  // 480 wraps once
        {0, 640, 640, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("from " + std::to_string(r.startYaw) + " by " + std::to_string(r.toX - r.fromX));
        orbit->xAngle = r.startYaw;
        orbit->yAngle = 0;
        drag({r.fromX, 360}, {r.toX, 360});
        EXPECT_FLOAT_EQ(orbit->xAngle, r.yaw);
        touch(TouchPhase::Ended, 0, 0);
    }
    orbit->yAngle = 0;
    drag({0, 720}, {0, 0});  // a full-height drag down from 0: +90
    EXPECT_FLOAT_EQ(orbit->yAngle, 90);
}

TEST_F(WorldOrbit, OnlyTheFirstPlaceOfTheTouchListCounts) {
    drag({100, 100}, {228, 100});
    expectAngles(18, 0);
    // A second finger beginning and moving while the first rests changes nothing.
    frame({Touch{0, {228, 100}, TouchPhase::Stationary}, Touch{1, {900, 600}, TouchPhase::Began}});
    frame({Touch{0, {228, 100}, TouchPhase::Stationary}, Touch{1, {1000, 100}, TouchPhase::Moved}});
    expectAngles(18, 0);
    // The first lifts; the second comes to the first place without a began phase, and its moves
    // count against the first drag's start point (100, 100) and start angles (0, 0).
    frame({Touch{0, {228, 100}, TouchPhase::Ended}, Touch{1, {1000, 100}, TouchPhase::Stationary}});
    frame({Touch{1, {1000, 172}, TouchPhase::Moved}});
    expectAngles(126.5625f, 351);
}

TEST_F(WorldOrbit, NoTouchesOrNoScreenLeaveTheObjectAlone) {
    drag({100, 100}, {228, 100});
    te.frames(5);
    expectAngles(18, 0);
    te->input().screenWidth = 0;
    te->input().screenHeight = 0;
    touch(TouchPhase::Moved, 900, 600);
    expectAngles(18, 0);
}

}  // namespace

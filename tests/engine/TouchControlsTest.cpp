// SPDX-License-Identifier: MIT
// On-screen driving controls: a finger held on a pedal or arrow drives its axis, letting go
// stops it, two controls held together both count, and a hidden control does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/OnScreenControl.h"
#include "tests/TestEngine.h"

namespace {

using lh::Touch;
using lh::TouchPhase;

// Four 100 × 100 buttons along the bottom of a 1280 × 720 screen, at x 0, 200, 400 and 600.
const char* kControls =
    R"({"name": "controls", "objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Gas", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [100, 100]},
        {"type": "UiImage"}, {"type": "UiButton"}, {"type": "OnScreenControl", "axis": "throttle"}]},
    {"name": "Brake", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [200, 0], "offsetMax": [300, 100]},
        {"type": "UiImage"}, {"type": "UiButton"}, {"type": "OnScreenControl", "axis": "brake", "amount": 0.5}]},
    {"name": "Left", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [400, 0], "offsetMax": [500, 100]},
        {"type": "UiImage"}, {"type": "UiButton"}, {"type": "OnScreenControl", "axis": "left"}]},
    {"name": "Handbrake", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [600, 0], "offsetMax": [700, 100]},
        {"type": "UiImage"}, {"type": "UiButton"}, {"type": "OnScreenControl", "axis": "handbrake"}]}]}]})";

// Filled by position in hold() and in the rows: steer, throttle, brake, handbrake. A row of {-1,
// 0, 0, false} means full left steering with everything else at rest.
struct Axes {
    float steer, throttle, brake;
    bool handbrake;
};

class TouchControls : public ::testing::Test {
protected:
    void SetUp() override {
        // gtest skips the test body when an ASSERT fails in SetUp, so no test goes on with a scene
        // that did not load.
        ASSERT_EQ(te.loadScene(kControls), "");
        te.frames(1);
    }
    // Two frames with these fingers: the UI marks the buttons held, the axes take them next frame.
    Axes hold(std::vector<Touch> fingers) {
        for (int i = 0; i < 2; ++i) {
            te->input().setTouches(fingers);
            te.frames(1);
            // The vector is this call's own copy, so the phases can be changed in place. A finger
            // begins in one frame only; sending Began again in the second pass would look like a
            // new press.
            for (Touch& t : fingers)
                if (t.phase == TouchPhase::Began) t.phase = TouchPhase::Stationary;
        }
        const lh::Input& in = te->input();
        return {in.steer, in.throttle, in.brake, in.handbrake};
    }
    lhtest::TestEngine te;
};

TEST_F(TouchControls, EachControlDrivesItsAxisWhileHeld) {
    struct Row {
        const char* what;
        float x;
        Axes want;
    };
    // Each x is tried at y 50. Gas spans 0..100, so 50 is its middle, and 250 is the middle of
    // Brake, whose amount of 0.5 is what the axis must read. The "left" control shares the steer
    // axis and pulls it to -1. 150 lies in the gap between 100 and 200.
    const Row rows[] = {
        {"gas", 50, {0, 1, 0, false}},
        {"brake at half", 250, {0, 0, 0.5f, false}},
        {"left", 450, {-1, 0, 0, false}},
        {"handbrake", 650, {0, 0, 0, true}},
        {"between the buttons", 150, {0, 0, 0, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The rows share one engine and reuse finger 0, so a row starts from rest only because the
        // row before it ended with the lift below.
        Axes a = hold({Touch{0, {r.x, 50}, TouchPhase::Began}});
        EXPECT_FLOAT_EQ(a.steer, r.want.steer);
        EXPECT_FLOAT_EQ(a.throttle, r.want.throttle);
        EXPECT_FLOAT_EQ(a.brake, r.want.brake);
        EXPECT_EQ(a.handbrake, r.want.handbrake);
        // Lifted: the axis is back to rest.
        Axes off = hold({});
        // The lift was an empty touch list with no Ended phase in it, so a finger that simply
        // disappears must release its control too.
        EXPECT_FLOAT_EQ(off.throttle + off.brake + off.steer, 0);
        EXPECT_FALSE(off.handbrake);
    }
}

TEST_F(TouchControls, TwoFingersOnTwoControlsBothCount) {
    // The fingers need different ids to count as two. They sit on Gas (0..100) and Left
    // (400..500), which drive different axes.
    Axes a = hold({Touch{0, {50, 50}, TouchPhase::Began}, Touch{1, {450, 50}, TouchPhase::Began}});
    EXPECT_FLOAT_EQ(a.throttle, 1);
    EXPECT_FLOAT_EQ(a.steer, -1);
}

TEST_F(TouchControls, AHiddenControlDoesNothing) {
    // Hidden after SetUp has already run a frame with the control showing, so the change has to
    // take effect on a live scene.
    te.find("/Canvas/Gas")->setActive(false);
    Axes a = hold({Touch{0, {50, 50}, TouchPhase::Began}});
    EXPECT_FLOAT_EQ(a.throttle, 0);
}

TEST(TouchControlsSetup, AControlWithoutAButtonSaysSoOnce) {
    lhtest::TestEngine te;
    ASSERT_EQ(
        te.loadScene(R"({"name": "c", "objects": [{"name": "Pedal", "components": [{"type": "OnScreenControl"}]}]})"),
        "");
    // Three frames, so that a message written on each update would be counted three times.
    te.frames(3);
    EXPECT_EQ(te->log().countContaining("OnScreenControl on /Pedal has no UiButton"), 1);
}

TEST(TouchControlsSetup, AnUnknownAxisFailsTheSceneNamingTheField) {
    lhtest::TestEngine te;
    // loadScene returns the error text, and an empty string on success, so the text is kept here
    // to be searched.
    std::string err = te.loadScene(
        R"({"name": "c", "objects": [{"name": "Pedal", "components": [{"type": "OnScreenControl", "axis": "nitro"}]}]})");
    EXPECT_NE(err.find("OnScreenControl.axis"), std::string::npos) << err;
    // The message has to list axis names that would have worked, not just reject "nitro".
    EXPECT_NE(err.find("\"throttle\""), std::string::npos) << err;
}

}  // namespace

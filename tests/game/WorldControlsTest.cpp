// SPDX-License-Identifier: MIT
// The control-switch button: what each press shows and hides, the flag cleared at scene start and
// shared between buttons, and a control list that is too short. The draining fill: its rate in
// game time, the pause, the empty bar, and a missing image.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiImage.h"
#include "game/world/sliderScript.h"
#include "game/world/switchcontrols.h"
#include "tests/TestEngine.h"

namespace {

using game::switchcontrols;

// Both buttons list the same two objects in the same order, so any difference between pressing A
// and pressing B can only come from state kept outside the lists.
const char* kTwoButtons = R"({"name": "controls", "objects": [
    {"name": "Pedals"}, {"name": "Steering"},
    {"name": "SwitchA", "components": [{"type": "switchcontrols", "controls": ["/Pedals", "/Steering"]}]},
    {"name": "SwitchB", "components": [{"type": "switchcontrols", "controls": ["/Pedals", "/Steering"]}]}
  ]})";

class WorldControls : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and outlives each scene. Starting from true is what makes the
        // clearing at scene start observable; from false, a start that did nothing would look the
        // same.
        switchcontrols::flag = true;  // whatever an earlier scene left
        ASSERT_EQ(te.loadScene(kTwoButtons), "");
        // The start callback runs in this frame and clears the flag. Without it the first press
        // would find true and show the pedals instead of hiding them.
        te.frames(1);
    }
    // As the bound button does: by name through the registry, inside a callback boundary.
    void press(const char* button) {
        auto* c = te.find(button)->getComponent<switchcontrols>();
        // The name given to the guard is the one that log messages end with, as in "(in
        // buttonPress)".
        te->guard(c, "buttonPress", [&] { te->registry().call(*c, "buttonPress", std::nullopt); });
    }
    bool shown(const char* path) { return te.find(path)->activeSelf(); }

    lhtest::TestEngine te;
};

TEST_F(WorldControls, PressesAlternateTheFirstControlAndAlwaysHideTheSecond) {
    EXPECT_FALSE(switchcontrols::flag);  // cleared when the scene started
    struct Row {
        bool pedals, steering, flag;
    };
    // Each press acts on the flag it finds and then flips it: false hides the pedals and leaves
    // true, true shows them and leaves false. Four presses cover the cycle twice.
    const Row afterPress[] = {{false, false, true}, {true, false, false}, {false, false, true}, {true, false, false}};
    // The steering is shown again by hand before every press: the button hides it each time.
    for (const Row& r : afterPress) {
        // Otherwise the steering would stay hidden from the first press on, and the later rows
        // would pass even if a press never touched it.
        te.find("/Steering")->setActive(true);
        press("/SwitchA");
        EXPECT_EQ(shown("/Pedals"), r.pedals);
        EXPECT_EQ(shown("/Steering"), r.steering);
        EXPECT_EQ(switchcontrols::flag, r.flag);
    }
}

TEST_F(WorldControls, TwoButtonsShareTheOneFlag) {
    press("/SwitchA");
    EXPECT_FALSE(shown("/Pedals"));
    press("/SwitchB");  // B's first press shows, because A's press moved the common state on
    EXPECT_TRUE(shown("/Pedals"));
    // This press hides the pedals and sets the flag; A's next one shows them and clears it, so
    // after four presses in all the flag is back at false.
    press("/SwitchB");
    press("/SwitchA");
    EXPECT_TRUE(shown("/Pedals"));
    EXPECT_FALSE(switchcontrols::flag);
}

TEST_F(WorldControls, AButtonStartingLaterClearsTheFlagAgain) {
    press("/SwitchA");
    ASSERT_TRUE(switchcontrols::flag);
    lh::Object* late = te->scenes().active().createObject("LateSwitch");
    // This button has no controls and is never pressed, so only its start can change the flag.
    late->addComponent<switchcontrols>();
    te.frames(1);
    EXPECT_FALSE(switchcontrols::flag);
}

TEST(WorldControlsSetup, AMissingControlListIsNamedInTheError) {
    lhtest::TestEngine te;
    // Leaving the list out is no load error; the fault appears only when a press reads element 0.
    ASSERT_EQ(te.loadScene(
                  R"({"name": "none", "objects": [{"name": "Switch", "components": [{"type": "switchcontrols"}]}]})"),
              "");
    te.frames(1);
    auto* c = te.find("/Switch")->getComponent<switchcontrols>();
    te->guard(c, "buttonPress", [&] { c->buttonPress(); });
    EXPECT_EQ(te->log().countContaining(
                  "MissingReference: switchcontrols.controls[0] is out of range (length 0) (in buttonPress)"),
              1);
    // Start left the flag false, and the press failed before reaching the flip.
    EXPECT_FALSE(switchcontrols::flag);
}

TEST(WorldControlsSetup, AShortControlListStopsAtTheMissingElementAndKeepsTheFlag) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(R"({"name": "short", "objects": [{"name": "Pedals"},
        {"name": "Switch", "components": [{"type": "switchcontrols", "controls": ["/Pedals"]}]}]})"),
              "");
    te.frames(1);
    auto* c = te.find("/Switch")->getComponent<switchcontrols>();
    te->guard(c, "buttonPress", [&] { c->buttonPress(); });
    EXPECT_FALSE(te.find("/Pedals")->activeSelf());  // element 0 was already hidden
    EXPECT_FALSE(switchcontrols::flag);
    EXPECT_EQ(te->log().countContaining(
                  "MissingReference: switchcontrols.controls[1] is out of range (length 1) (in buttonPress)"),
              1);
}

// The script sits on the same object as the image it drains and still names it by path.
std::string fillScene(float start) {
    return R"({"name": "fill", "objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Bar", "components": [{"type": "UiImage", "filled": true, "fillAmount": )" +
           std::to_string(start) + R"(},
                                      {"type": "sliderScript", "progress": "/Canvas/Bar"}]}]}]})";
}

TEST(WorldFill, DrainsOneBarPerSecondOfGameTimeAndStopsAtEmpty) {
    struct Row {
        const char* what;
        float start, timeScale, seconds, left;
    };
    // What is left is start minus timeScale times seconds, never below 0: at half speed 1 - 0.5 *
    // 1 = 0.5, and after five seconds 1 - 5 stops at 0.
    const Row rows[] = {
        {"a full bar in one second", 1, 1, 1, 0},
        {"half a second", 1, 1, 0.5f, 0.5f},
        {"a quarter bar in a quarter second", 0.25f, 1, 0.25f, 0},
        {"paused", 0.8f, 0, 2, 0.8f},
        {"half speed", 1, 0.5f, 1, 0.5f},
        {"long after empty", 1, 1, 5, 0},
        {"already empty", 0, 1, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        lhtest::TestEngine te;
        ASSERT_EQ(te.loadScene(fillScene(r.start)), "");
        // Set before the first frame, so that no step drains at full speed; the paused bar must
        // keep all of its 0.8.
        te->time().setScale(r.timeScale);
        // Adding a half rounds to the nearest whole frame before the cast cuts off the fraction:
        // 0.25 seconds gives 15 frames.
        te.frames(static_cast<int>(r.seconds * 60 + 0.5f));
        auto* bar = te.find("/Canvas/Bar")->getComponent<lh::UiImage>();
        EXPECT_NEAR(bar->fillAmount(), r.left, 1e-4f);
        // The tolerance above would accept a fill slightly below zero, so the lower bound is
        // checked exactly.
        EXPECT_GE(bar->fillAmount(), 0.0f);
    }
}

TEST(WorldFill, AMissingImageIsReportedEachFrame) {
    lhtest::TestEngine te;
    ASSERT_EQ(
        te.loadScene(R"({"name": "fill", "objects": [{"name": "Bar", "components": [{"type": "sliderScript"}]}]})"),
        "");
    // Two frames must give two reports: the first error does not stop the component from being
    // updated again.
    te.frames(2);
    EXPECT_EQ(te->log().countContaining("MissingReference: sliderScript.progress is empty (in update)"), 2);
}

}  // namespace

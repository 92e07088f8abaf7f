// SPDX-License-Identifier: MIT
// The retained UI: anchored layout at different screen sizes, fill amounts kept within 0..1,
// presses reaching only the top-most button under the pointer, buttons that refuse while hidden,
// held state for on-screen pedals, and the checks the scene loader makes on button bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/MissingReference.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/TestEngine.h"

namespace {

// Records the operations its buttons call, in order.
class Probe : public lh::Component {
public:
    // Static, so a test can read it without finding the component, and so it outlives the engine
    // of one test. SetUp has to empty it for that reason.
    static std::vector<std::string> calls;
    lh::ObjectRef empty;  // never set: "boom" fails on it
    void hit() { calls.push_back("hit"); }
    void take(int i) { calls.push_back("take " + std::to_string(i)); }
    void boom() {
        // Recorded before the failure, so the list shows that the operation was reached.
        calls.push_back("boom");
        empty->setActive(false);
    }
    // The names given here are the ones scene files use. take() has an int parameter, so a binding
    // to it must carry an "arg", and a binding to hit() must not.
    static void reflect(lh::TypeBuilder<Probe>& t) {
        t.field("empty", &Probe::empty).op("hit", &Probe::hit).op("take", &Probe::take).op("boom", &Probe::boom);
    }
};
std::vector<std::string> Probe::calls;

// A button (or any UI object) of a given size anchored at a point of its parent.
std::string at(float ax, float ay, float x0, float y0, float x1, float y1) {
    // Both anchors are the same point, so the size comes from the offsets alone: anchored at 0, 0
    // the offsets are simply the corners of the rectangle on a 1280 × 720 screen.
    auto n = [](float v) { return std::to_string(v); };
    return R"({"type": "UiRect", "anchorMin": [)" + n(ax) + "," + n(ay) + R"(], "anchorMax": [)" + n(ax) + "," + n(ay) +
           R"(], "offsetMin": [)" + n(x0) + "," + n(y0) + R"(], "offsetMax": [)" + n(x1) + "," + n(y1) + "]}";
}

std::string clickTo(const std::string& op, const std::string& arg = "") {
    // The argument is pasted in as raw JSON, so "1" becomes the number 1. An empty one leaves the
    // key out altogether, which an operation without a parameter requires. The target /Probe is
    // the object load() puts into the scene.
    return R"({"type": "UiButton", "onClick": [{"target": "/Probe", "component": "Probe", "operation": ")" + op + "\"" +
           (arg.empty() ? "" : ", \"arg\": " + arg) + "}]}";
}

class Ui : public ::testing::Test {
protected:
    void SetUp() override {
        // The type has to be registered before a scene that names it is loaded.
        te->registry().add<Probe>("Probe", &Probe::reflect);
        Probe::calls.clear();
    }
    // Takes the objects as a comma-separated run of JSON without the outer brackets, because they
    // are added to a list that already starts with the Probe object.
    void load(const std::string& objects) {
        ASSERT_EQ(
            te.loadScene(
                R"({"name": "ui", "objects": [{"name": "Probe", "components": [{"type": "Probe", "empty": null}]}, )" +
                objects + "]}"),
            "");
        te.frames(1);
    }
    lh::UiSystem& ui() { return *te->subsystem<lh::UiSystem>(); }
    lh::ScreenRect rectOf(const std::string& path) {
        // The tests call this straight after screen() with no frame between, so layout() has to
        // answer for the size set at that moment.
        const lh::UiLayout& l = ui().layout();
        int i = l.find(*te.find(path));
        EXPECT_GE(i, 0) << path << " is not laid out";
        // find() gives -1 for an object that is not laid out. The failure is already reported, so
        // an empty rectangle is returned instead of using -1 as an index.
        return i >= 0 ? l.nodes()[static_cast<size_t>(i)].rect : lh::ScreenRect{};
    }
    void screen(int w, int h) {
        te->input().screenWidth = w;
        te->input().screenHeight = h;
    }
    // One tap at a screen point: a frame with the touch beginning there, one with it ending.
    void tap(float x, float y) { press(x, y, lh::TouchPhase::Began), press(x, y, lh::TouchPhase::Ended); }
    void press(float x, float y, lh::TouchPhase phase) {
        // Replaces the whole list, so other fingers from an earlier call are gone without an Ended
        // phase.
        te->input().setTouches({lh::Touch{0, {x, y}, phase}});
        te.frames(1);
        // Keeps the touch from being seen again by a frame the test runs later. What the UI
        // remembers of the press stays, which is how a Began and an Ended from two calls make one
        // tap.
        te->input().clearTouches();
    }

    lhtest::TestEngine te;
};

TEST_F(Ui, AnchorsAndOffsetsFollowTheScreenSize) {
    // Full has no UiRect and fills its parent. Inner stretches over the left half of Centre: at
    // the reference size that is 540..640, and its offsets of 10 and 0 make it 550..640.
    load(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Full"},
        {"name": "Corner", "components": [)" +
         at(1, 1, -110, -110, -10, -10) + R"(]},
        {"name": "Centre", "components": [)" +
         at(0.5f, 0.5f, -100, -50, 100, 50) + R"(], "children": [
            {"name": "Inner", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                               "offsetMin": [10, 10], "offsetMax": [0, -10]}]}]},
        {"name": "Band", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                          "offsetMin": [0, 20], "offsetMax": [0, 80]}]}]})");
    // The scale is the smaller of width / 1280 and height / 720. At 2560 × 1080 that is 1.5, so
    // Corner's offsets of -110 and -10 become -165 and -15 from the top right: 2395..2545 across
    // and 915..1065 up. At 720 × 1280 it is 0.5625, so Centre is 112.5 wide around x 360, from
    // 303.75 to 416.25.
    struct Row {
        int w, h;
        const char* path;
        float x0, y0, x1, y1;
    };
    // 1280 × 720 is the reference; 2560 × 1440 doubles everything; an ultra-wide 2560 × 1080 scales
    // by its height (1.5) and only widens what stretches.
    const Row rows[] = {
        {1280, 720, "/Canvas/Full", 0, 0, 1280, 720},
        {1280, 720, "/Canvas/Corner", 1170, 610, 1270, 710},
        {1280, 720, "/Canvas/Centre", 540, 310, 740, 410},
        {1280, 720, "/Canvas/Centre/Inner", 550, 320, 640, 400},
        {1280, 720, "/Canvas/Band", 0, 20, 1280, 80},
        {2560, 1440, "/Canvas/Corner", 2340, 1220, 2540, 1420},
        {2560, 1440, "/Canvas/Centre/Inner", 1100, 640, 1280, 800},
        {2560, 1080, "/Canvas/Corner", 2395, 915, 2545, 1065},
        {2560, 1080, "/Canvas/Centre", 1130, 465, 1430, 615},
        {2560, 1080, "/Canvas/Band", 0, 30, 2560, 120},
        {720, 1280, "/Canvas/Centre", 303.75f, 611.875f, 416.25f,
         668.125f},  // a portrait window: the width limits the scale
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.path) + " at " + std::to_string(r.w) + "x" + std::to_string(r.h));
        // The scene is loaded once and only the screen changes, so the rows also check that an
        // existing layout follows a resize.
        screen(r.w, r.h);
        lh::ScreenRect got = rectOf(r.path);
        EXPECT_FLOAT_EQ(got.x0, r.x0);
        EXPECT_FLOAT_EQ(got.y0, r.y0);
        EXPECT_FLOAT_EQ(got.x1, r.x1);
        EXPECT_FLOAT_EQ(got.y1, r.y1);
    }
}

TEST_F(Ui, HiddenObjectsAndObjectsOutsideACanvasAreNotLaidOut) {
    load(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Hidden", "active": false, "children": [{"name": "Child"}]},
        {"name": "Shown"}]},
        {"name": "Loose", "components": [{"type": "UiImage"}]})");
    const lh::UiLayout& l = ui().layout();
    EXPECT_GE(l.find(*te.find("/Canvas/Shown")), 0);
    EXPECT_EQ(l.find(*te.find("/Canvas/Hidden")), -1);
    // Child is active itself; it is left out because its parent is not.
    EXPECT_EQ(l.find(*te.find("/Canvas/Hidden/Child")), -1);
    // Loose has an image but no canvas above it, and without a canvas there is nothing to lay it
    // out in.
    EXPECT_EQ(l.find(*te.find("/Loose")), -1);
}

TEST_F(Ui, FillAmountStaysWithinZeroAndOne) {
    load(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Bar", "components": [{"type": "UiImage", "filled": true, "fillAmount": 1.5}]},
        {"name": "Plain"}]})");
    auto* bar = te.find("/Canvas/Bar")->getComponent<lh::UiImage>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);  // the scene's value is read within the range too
    struct Row {
        float set, read;
    };
    // NaN needs a row of its own because its comparisons with 0 and 1 are both false, so a plain
    // clamp would let it through. It has to read as empty.
    const Row rows[] = {{0.25f, 0.25f}, {-0.5f, 0}, {0, 0},
                        {1, 1},         {7, 1},     {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.set);
        bar->setFillAmount(r.set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), r.read);
        // The scenario hook must report the stored amount after clamping, the same as the
        // component does.
        EXPECT_FLOAT_EQ(*te->hooks().fill(*te.find("/Canvas/Bar")), r.read);
    }
    // Draining past the end stops at empty.
    bar->setFillAmount(0.1f);
    // 0.1 - 0.3 is -0.2, which is stored as 0.
    bar->setFillAmount(bar->fillAmount() - 0.3f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    // An object without an image has no fill at all, which the hook keeps apart from a fill of 0.
    EXPECT_FALSE(te->hooks().fill(*te.find("/Canvas/Plain")).has_value());
}

TEST_F(Ui, ATapReachesOnlyTheTopMostButton) {
    // Back and Front overlap in 600..680; Cover is a panel backdrop (an image, no button) over
    // Covered; Label is text on Labelled and lets the press through to it.
    load(R"({"name": "Low", "components": [{"type": "UiCanvas", "sortOrder": 5}], "children": [
        {"name": "Back", "components": [)" +
         at(0, 0, 500, 100, 680, 200) + "," + clickTo("take", "1") + R"(]},
        {"name": "Front", "components": [)" +
         at(0, 0, 600, 100, 780, 200) + "," + clickTo("take", "2") + R"(]},
        {"name": "Covered", "components": [)" +
         at(0, 0, 100, 400, 300, 500) + "," + clickTo("take", "3") + R"(]},
        {"name": "Cover", "components": [)" +
         at(0, 0, 0, 350, 400, 720) + R"(, {"type": "UiImage"}]},
        {"name": "Labelled", "components": [)" +
         at(0, 0, 900, 100, 1100, 200) + "," + clickTo("take", "4") + R"(],
         "children": [{"name": "Label", "components": [{"type": "UiText", "text": "GO", "raycastTarget": true}]}]}]},
      {"name": "High", "components": [{"type": "UiCanvas", "sortOrder": 9}], "children": [
        {"name": "Overlay", "components": [)" +
         at(0, 0, 1000, 600, 1280, 720) + "," + clickTo("take", "5") + R"(]}]},
      {"name": "Under", "components": [{"type": "UiCanvas", "sortOrder": 1}], "children": [
        {"name": "Beneath", "components": [)" +
         at(0, 0, 1000, 600, 1280, 720) + "," + clickTo("take", "6") + R"(]}]})");
    struct Row {
        float x, y;
        const char* calls;
    };
    // Label has no UiRect, so it covers all of Labelled, and a press at 1000, 150 meets the text
    // first. It goes on to the button because that is the label's parent. Cover has no button on
    // it or above it, so it stops the press.
    const Row rows[] = {
        {550, 150, "take 1"},                   // Back alone
        {640, 150, "take 2"},                   // the overlap: Front, the later sibling, is on top
        {750, 150, "take 2"},  {200, 450, ""},  // the cover takes the press meant for Covered
        {1000, 150, "take 4"},                  // through the label to its button
        {1100, 650, "take 5"},                  // High sorts above Beneath, though Beneath comes later in the scene
        {50, 50, ""},                           // nothing there
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        // The list is shared by the rows, so it is emptied before each tap.
        Probe::calls.clear();
        tap(r.x, r.y);
        std::string got;
        // Joined with ";" so that a press reaching two buttons would show up as, say, "take 1;take
        // 2" and not match.
        for (auto& c : Probe::calls) got += (got.empty() ? "" : ";") + c;
        EXPECT_EQ(got, r.calls);
    }
}

TEST_F(Ui, APressMustBeginAndEndOnTheSameButton) {
    load(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "A", "components": [)" +
         at(0, 0, 0, 0, 200, 100) + "," + clickTo("take", "1") + R"(]},
        {"name": "B", "components": [)" +
         at(0, 0, 300, 0, 500, 100) + "," + clickTo("take", "2") + R"(]}]})");
    // A spans 0..200 and B 300..500, so 400 lies on the other button and 700 on neither.
    press(100, 50, lh::TouchPhase::Began);
    press(400, 50, lh::TouchPhase::Ended);  // slid from A onto B
    press(700, 50, lh::TouchPhase::Began);
    press(100, 50, lh::TouchPhase::Ended);  // began on nothing
    press(100, 50, lh::TouchPhase::Began);
    // The finger is still on A, where it began; only the phase differs from a finished tap, and a
    // cancelled press must not click.
    press(100, 50, lh::TouchPhase::Canceled);
    EXPECT_TRUE(Probe::calls.empty());
    press(100, 50, lh::TouchPhase::Began);
    // The finger may wander as long as it stays on the button: 100, 50 to 120, 60 to 150, 40 all
    // lie within A.
    press(120, 60, lh::TouchPhase::Moved);
    EXPECT_TRUE(Probe::calls.empty());  // nothing until the finger lifts
    press(150, 40, lh::TouchPhase::Ended);
    EXPECT_EQ(Probe::calls, std::vector<std::string>{"take 1"});
}

TEST_F(Ui, AButtonWorksOnlyWhileActiveEnabledAndInteractable) {
    load(
        R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Panel", "active": false, "children": [
            {"name": "Hidden", "components": [)" +
        at(0, 0, 0, 0, 200, 100) + "," + clickTo("hit") + R"(]}]},
        {"name": "Greyed", "components": [)" +
        at(0, 0, 300, 0, 500, 100) +
        R"(, {"type": "UiButton", "interactable": false, "onClick": [{"target": "/Probe", "component": "Probe", "operation": "hit"}]}]},
        {"name": "Off", "components": [)" +
        at(0, 0, 600, 0, 800, 100) + R"(,
            {"type": "UiButton", "enabled": false, "onClick": [{"target": "/Probe", "component": "Probe", "operation": "hit"}]}]},
        {"name": "Text", "components": [{"type": "UiText", "text": "no button"}]}]})");
    // The middles of Hidden, Greyed and Off, which refuse for three different reasons: an inactive
    // parent, a button that is not interactable, and a disabled component.
    for (float x : {100.0f, 400.0f, 700.0f}) tap(x, 50);
    EXPECT_TRUE(Probe::calls.empty());
    // The hook returns the reason for a refusal, or nothing when the click went through.
    // value_or("") turns an unexpected success into an empty text, so the comparison fails instead
    // of reading an empty optional.
    auto& click = te->hooks().click;
    // Hidden is active itself, and the reason speaks of the hierarchy because it is Panel that is
    // switched off.
    EXPECT_EQ(click(*te.find("/Canvas/Panel/Hidden")).value_or(""), "not active in the hierarchy");
    EXPECT_EQ(click(*te.find("/Canvas/Text")).value_or(""), "has no button");
    EXPECT_EQ(click(*te.find("/Canvas/Greyed")).value_or(""), "its button is not interactable");
    EXPECT_EQ(click(*te.find("/Canvas/Off")).value_or(""), "its button is disabled");
    EXPECT_TRUE(Probe::calls.empty());

    te.find("/Canvas/Panel")->setActive(true);
    // The frame after activation comes first, so that Hidden is part of the running UI before it
    // is clicked and tapped.
    te.frames(1);
    EXPECT_FALSE(click(*te.find("/Canvas/Panel/Hidden")).has_value());
    tap(100, 50);
    // One "hit" from the hook and one from the tap, so both ways run the same bindings.
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"hit", "hit"}));
}

TEST_F(Ui, HeldWhileAPointerIsDownOverTheButton) {
    load(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Gas", "components": [)" +
         at(1, 0, -200, 0, 0, 200) + R"(, {"type": "UiButton"}]},
        {"name": "Brake", "components": [)" +
         at(1, 0, -400, 0, -200, 200) + R"(, {"type": "UiButton"}]}]})");
    // The pointers are used to the end of the test, which holds because the scene is not loaded
    // again and neither object is destroyed.
    auto* gas = te.find("/Canvas/Gas")->getComponent<lh::UiButton>();
    auto* brake = te.find("/Canvas/Brake")->getComponent<lh::UiButton>();
    EXPECT_FALSE(gas->held());
    press(1180, 100, lh::TouchPhase::Began);
    // press() has already cleared the touches here, so held() tells what the last frame found and
    // keeps it until the next one. Gas is anchored to the bottom right corner and spans
    // 1080..1280; Brake spans 880..1080.
    EXPECT_TRUE(gas->held());
    press(1180, 100, lh::TouchPhase::Stationary);
    EXPECT_TRUE(gas->held());
    EXPECT_FALSE(brake->held());
    // Two fingers: one on each pedal.
    te->input().setTouches(
        {lh::Touch{0, {1180, 100}, lh::TouchPhase::Stationary}, lh::Touch{1, {980, 100}, lh::TouchPhase::Began}});
    // Finger 0 stays on Gas while finger 1 lands on Brake. The buttons are judged separately, so
    // the new press does not take the hold away from the first.
    te.frames(1);
    EXPECT_TRUE(gas->held());
    EXPECT_TRUE(brake->held());
    // The list now holds only finger 0, at a point between no pedals, and finger 1 is gone without
    // an Ended phase. Gas lets go because its finger moved off, Brake because its finger vanished.
    press(600, 100, lh::TouchPhase::Moved);  // slid off both
    EXPECT_FALSE(gas->held());
    EXPECT_FALSE(brake->held());
    // The finger slides back with no new Began, and the pedal is held again. A click is stricter
    // about where the press began.
    press(1180, 100, lh::TouchPhase::Moved);
    EXPECT_TRUE(gas->held());
    // An ending touch is still in the list and over the button in this frame, but it no longer
    // counts as down.
    press(1180, 100, lh::TouchPhase::Ended);
    EXPECT_FALSE(gas->held());
    // The touch lands where Gas used to be; an inactive button must not be marked as held.
    te.find("/Canvas/Gas")->setActive(false);
    press(1180, 100, lh::TouchPhase::Began);
    EXPECT_FALSE(gas->held());
}

TEST_F(Ui, BindingsRunInOrderAndAFailingOneDoesNotStopTheRest) {
    load(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Multi", "components": [{"type": "UiButton", "onClick": [
            {"target": "/Probe", "component": "Probe", "operation": "take", "arg": 3},
            {"target": "/Probe", "component": "Probe", "operation": "boom"},
            {"target": "/Gone", "component": "Probe", "operation": "hit"},
            {"target": "/Probe", "component": "Probe", "operation": "take", "arg": -7}]}]}]},
        {"name": "Gone", "components": [{"type": "Probe"}]})");
    // The object has to exist while the scene loads, since a binding to a missing target is a load
    // error. Destroying it afterwards leaves the button with a dead target, and the click follows
    // at once with no frame between.
    te->destroyObject(*te.find("/Gone"));
    // The click itself was accepted, so the hook gives no reason; failures inside the bindings go
    // to the log instead.
    EXPECT_FALSE(te->hooks().click(*te.find("/Canvas/Multi")).has_value());
    // "boom" is listed because it records itself before it fails. The third binding leaves
    // nothing, as its target is gone, and the fourth still runs with its own argument.
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"take 3", "boom", "take -7"}));
    int missing = 0;
    for (auto& l : te->log().lines()) {
        // The two failures are told apart by what they name. In boom it is the Probe's empty field
        // and the operation; for the dead target it is the button's own field, with the binding
        // counted from 0, so the third is onClick[2].
        if (l.find("MissingReference: Probe.empty is empty (in boom)") != std::string::npos) ++missing;
        if (l.find("MissingReference: UiButton.onClick[2].target has been destroyed (in onClick)") != std::string::npos)
            ++missing;
    }
    EXPECT_EQ(missing, 2);
}

TEST_F(Ui, BadBindingsFailTheSceneLoadNamingTheField) {
    struct Row {
        const char* binding;
        const char* error;
    };
    // The key named in front depends on what is wrong. MainUI is a known type that /Probe does not
    // carry, so the target is blamed, while no type is called Prob, so the component is. take() is
    // tried both with no argument and with 1.5, which is a number but not an integer.
    const Row rows[] = {
        {R"({"target": "/Probe", "component": "Probe", "operation": "hitt"})",
         "operation: Probe has no operation \"hitt\""},
        {R"({"target": "/Probe", "component": "Probe", "operation": "take"})",
         "arg: Probe.take needs an integer argument"},
        {R"({"target": "/Probe", "component": "Probe", "operation": "hit", "arg": 2})",
         "arg: Probe.hit takes no argument"},
        {R"({"target": "/Probe", "component": "Probe", "operation": "take", "arg": 1.5})", "arg: expected an integer"},
        {R"({"target": "/Nowhere", "component": "Probe", "operation": "hit"})", "target: no object at \"/Nowhere\""},
        {R"({"target": "/Probe", "component": "MainUI", "operation": "onPlay"})",
         "target: object \"/Probe\" has no MainUI"},
        {R"({"target": "/Probe", "component": "Prob", "operation": "hit"})",
         "component: unknown component type \"Prob\""},
        {R"({"target": "/Probe", "component": "Probe", "operation": "hit", "args": 1})", "unknown key \"args\""},
        {R"("hit")", "expected a binding"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.binding);
        // Goes around load(), which asserts success, because these scenes have to fail and the
        // text is needed.
        std::string err =
            te.loadScene(std::string(R"({"name": "ui", "objects": [{"name": "Probe", "components": [{"type": "Probe"}]},
            {"name": "Button", "components": [{"type": "UiButton", "onClick": [)") +
                         r.binding + "]}]}]}");
        // Together these checks ask for the full path to the mistake: the file, the object, the
        // field with the element, and then the reason.
        EXPECT_NE(err.find("test-scene.json"), std::string::npos) << err;
        EXPECT_NE(err.find("/Button"), std::string::npos) << err;
        EXPECT_NE(err.find("UiButton.onClick: element 0: "), std::string::npos) << err;
        EXPECT_NE(err.find(r.error), std::string::npos) << err;
    }
}

TEST_F(Ui, NamedEnumsAndColoursAreChecked) {
    struct Row {
        const char* component;
        const char* error;
    };
    // The number 2 is refused for fillMethod, so an enum has to be written by name. The two
    // colours fail for different reasons: the first has five numbers, the second has the right
    // count but a value above 1.
    const Row rows[] = {
        {R"({"type": "UiText", "align": "middle"})", R"(UiText.align: expected one of "left", "center", "right")"},
        {R"({"type": "UiImage", "fillMethod": 2})",
         R"(UiImage.fillMethod: expected one of "horizontal", "vertical", "radial")"},
        {R"({"type": "UiImage", "color": [1, 0, 0, 1, 1]})",
         "UiImage.color: expected an array of three or four numbers"},
        {R"({"type": "UiImage", "color": [255, 0, 0]})",
         "UiImage.color: expected an array of three or four numbers from 0 to 1"},
        {R"({"type": "UiRect", "anchorMin": [0, 0, 0]})", "UiRect.anchorMin: expected an array of two numbers"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.component);
        std::string err = te.loadScene(std::string(R"({"name": "ui", "objects": [{"name": "X", "components": [)") +
                                       r.component + "]}]}");
        EXPECT_NE(err.find(r.error), std::string::npos) << err;
    }
    // The same engine must load a correct scene after the failed ones.
    ASSERT_EQ(te.loadScene(R"({"name": "ui", "objects": [{"name": "X", "components": [
        {"type": "UiImage", "fillMethod": "radial", "color": [1, 0.5, 0]}, {"type": "UiText", "align": "right"}]}]})"),
              "");
    auto* img = te.find("/X")->getComponent<lh::UiImage>();
    EXPECT_EQ(img->fillMethod, lh::UiFillMethod::Radial);
    // The colour was given as three numbers, so alpha has to be filled in as fully opaque.
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
}

}  // namespace

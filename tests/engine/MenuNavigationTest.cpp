// SPDX-License-Identifier: MIT
// Menus by keyboard and gamepad: the focus moves to the nearest button in the arrow's direction
// and through the menu in order with Tab, skips what a finger could not press (hidden, not
// interactable, covered by a panel above), presses as a click does, goes back with Escape only
// where the menu has a back button, and leaves the keys alone where there is no menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "tests/TestEngine.h"

namespace {

class Presses : public lh::Component {
public:
    static std::vector<std::string> calls;
    void a() { calls.emplace_back("a"); }
    void b() { calls.emplace_back("b"); }
    void c() { calls.emplace_back("c"); }
    void d() { calls.emplace_back("d"); }
    void back() { calls.emplace_back("back"); }
    static void reflect(lh::TypeBuilder<Presses>& t) {
        t.op("a", &Presses::a)
            .op("b", &Presses::b)
            .op("c", &Presses::c)
            .op("d", &Presses::d)
            .op("back", &Presses::back);
    }
};
std::vector<std::string> Presses::calls;

// Counts the Escape presses that reach the game's own components (as the pause key would).
class EscapeReader : public lh::Component {
public:
    static int seen;
    void update() override { seen += engine().input().keyPressedThisFrame("Escape") ? 1 : 0; }
    static void reflect(lh::TypeBuilder<EscapeReader>&) {}
};
int EscapeReader::seen = 0;

std::string button(const std::string& name, int x, int y, const std::string& op, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", )" + extra + R"("components": [{"type": "UiRect", "anchorMin": [0, 0],
      "anchorMax": [0, 0], "offsetMin": [)" +
           std::to_string(x) + "," + std::to_string(y) + "], \"offsetMax\": [" + std::to_string(x + 100) + "," +
           std::to_string(y + 60) + R"(]}, {"type": "UiImage"},
      {"type": "UiButton", "onClick": [{"target": "/P", "component": "Presses", "operation": ")" +
           op + R"("}]}]})";
}

// A 2 × 2 grid of buttons A B / C D (A top left), a back button, on one menu.
class MenuNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        te->registry().add<Presses>("Presses", &Presses::reflect);
        te->registry().add<EscapeReader>("EscapeReader", &EscapeReader::reflect);
        Presses::calls.clear();
        EscapeReader::seen = 0;
    }
    void load(const std::string& extraPanels = "") {
        const std::string scene =
            R"({"name": "m", "objects": [{"name": "P", "components": [{"type": "Presses"}, {"type": "EscapeReader"}]},
          {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Menu", "components": [{"type": "UiMenu", "back": "/Canvas/Menu/Back"}], "children": [)" +
            button("A", 100, 400, "a") + "," + button("B", 400, 420, "b") + "," + button("C", 100, 200, "c") + "," +
            button("D", 400, 200, "d") + "," + button("Back", 100, 20, "back") + "]}" + extraPanels + "]}]}";
        ASSERT_EQ(te.loadScene(scene), "");
        te.frames(1);
    }
    void key(const std::string& k) {
        te->input().setKey(k, true);
        te.frames(1);
        te->input().setKey(k, false);
    }
    std::string focused() {
        const auto& f = te->subsystem<lh::UiSystem>()->focus();
        return f.shown() ? f.focused()->object().name() : "";
    }
    lhtest::TestEngine te;
};

TEST_F(MenuNavigation, ArrowsAndTabMoveTheFocusAndEnterPresses) {
    load();
    EXPECT_EQ(focused(), "");  // nothing drawn until a key asks for it
    struct Step {
        const char* key;
        const char* focus;
    };
    const Step steps[] = {
        {"Down", "A"},                    // the first key shows the focus where it starts
        {"Right", "B"},  {"Right", "B"},  // nothing further right: it stays
        {"Down", "D"},   {"Left", "C"},  {"Up", "A"}, {"GamepadDpadDown", "C"}, {"GamepadStickRight", "D"},
        {"Tab", "Back"}, {"Tab", "A"},  // round again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        key(s.key);
        EXPECT_EQ(focused(), s.focus);
    }
    te->input().setKey("Left Shift", true);
    key("Tab");
    te->input().setKey("Left Shift", false);
    EXPECT_EQ(focused(), "Back");
    key("Up");
    key("Return");
    key("Right");
    key("Space");
    key("GamepadA");
    EXPECT_EQ(Presses::calls, (std::vector<std::string>{"c", "d", "d"}));
}

TEST_F(MenuNavigation, EscapeAndBPressTheBackButtonAndTakeTheKey) {
    load();
    key("Escape");
    key("GamepadB");
    EXPECT_EQ(Presses::calls, (std::vector<std::string>{"back", "back"}));
    // Taken by the menu: the game's components do not see the press (it would pause a level too).
    EXPECT_EQ(EscapeReader::seen, 0);
}

TEST_F(MenuNavigation, ButtonsAFingerCouldNotPressAreSkipped) {
    // D is not interactable; a dialog above covers C; B is hidden after the first frame.
    load(R"(, {"name": "Cover", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
               "offsetMin": [50, 150], "offsetMax": [250, 300]}, {"type": "UiImage"}]})");
    te.find("/Canvas/Menu/D")->getComponent<lh::UiButton>()->interactable = false;
    te.find("/Canvas/Menu/B")->setActive(false);
    key("Down");
    EXPECT_EQ(focused(), "A");
    key("Down");  // C is under the cover and D cannot be pressed: the back button is next down
    EXPECT_EQ(focused(), "Back");
    key("Right");
    EXPECT_EQ(focused(), "Back");
    key("Tab");
    EXPECT_EQ(focused(), "A");
    // The focused button hidden: the focus goes to the nearest one left.
    te.find("/Canvas/Menu/B")->setActive(true);
    key("Right");
    EXPECT_EQ(focused(), "B");
    te.find("/Canvas/Menu/B")->setActive(false);
    te.frames(1);
    EXPECT_EQ(focused(), "A");
}

TEST_F(MenuNavigation, TheTopMostMenuHasTheFocusAndATapHidesIt) {
    load(R"(, {"name": "Dialog", "components": [{"type": "UiMenu"}, {"type": "UiRect", "anchorMin": [0, 0],
               "anchorMax": [1, 1]}, {"type": "UiImage"}], "children": [)" +
         button("Yes", 600, 300, "a") + "]}");
    key("Down");
    EXPECT_EQ(focused(), "Yes");
    key("Escape");  // this dialog has no back button: Escape is left for others
    EXPECT_TRUE(Presses::calls.empty());
    EXPECT_EQ(EscapeReader::seen, 1);
    te.find("/Canvas/Dialog")->setActive(false);
    te.frames(1);
    EXPECT_EQ(focused(), "A");  // a new menu: its first button, still shown
    te->input().setTouches({lh::Touch{0, {900, 600}, lh::TouchPhase::Began}});
    te.frames(1);
    te->input().clearTouches();
    EXPECT_EQ(focused(), "");
}

TEST_F(MenuNavigation, WithoutAMenuTheKeysAreLeftAlone) {
    ASSERT_EQ(te.loadScene(R"({"name": "m", "objects": [{"name": "P", "components": [{"type": "Presses"},
      {"type": "EscapeReader"}]}, {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [)" +
                           button("A", 100, 400, "a") + "]}]}"),
              "");
    for (const char* k : {"Up", "Return", "Space", "Escape"}) key(k);
    EXPECT_TRUE(Presses::calls.empty());
    EXPECT_EQ(EscapeReader::seen, 1);
    EXPECT_EQ(focused(), "");
}

}  // namespace

// SPDX-License-Identifier: MIT
// The menus and the level interface fit every screen from 4:3 to 21:9 and phone sizes: over a table
// of sizes and every panel a player can open, no two buttons a finger could press overlap, none
// hangs off the screen, and the banner covers none of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/LevelsController.h"
#include "tests/TestEngine.h"

namespace {

struct Size {
    int w, h;
};
// 4:3, 16:9 and 16:10 monitors, 21:9, and landscape phones from small to tall.
const Size kSizes[] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1366, 768}, {1440, 900},
                       {1920, 1080}, {2560, 1080}, {3440, 1440}, {568, 320},   {854, 480},  {960, 540},
                       {1334, 750},  {1600, 720},  {2340, 1080}, {2400, 1080}, {2778, 1284}};

// Panels shown over the scene's own start, by object path; the rest keep the scene's state.
struct Screen {
    const char* name;
    int scene;
    std::vector<const char*> show, hide;
};
const Screen kScreens[] = {
    {"main menu", 1, {}, {}},
    {"exit question", 1, {"/MenuCanvas/ExitPanel"}, {}},
    {"garage", 1, {"/MenuCanvas/ColorPanel"}, {"/MenuCanvas/MainPanel"}},
    {"level selection", 1, {"/MenuCanvas/LevelSelectionPanel"}, {"/MenuCanvas/MainPanel"}},
    {"options", 1, {"/OptionsUI/Options"}, {}},
    {"key bindings", 1, {"/OptionsUI/Bindings"}, {}},
    {"controls help", 1, {"/OptionsUI/Help"}, {}},
    {"driving", 2, {}, {}},
    {"paused", 2, {"/LevelUI/PausePanel"}, {}},
    {"level complete", 2, {"/LevelUI/LevelCompletePanel"}, {}},
    {"level failed", 2, {"/LevelUI/LevelFailPanel"}, {}},
    {"options over the pause", 2, {"/LevelUI/PausePanel", "/OptionsUI/Options"}, {}},
};

bool overlap(const lh::ScreenRect& a, const lh::ScreenRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string describe(const lh::ScreenRect& r) {
    return "[" + std::to_string(static_cast<int>(r.x0)) + "," + std::to_string(static_cast<int>(r.y0)) + " .. " +
           std::to_string(static_cast<int>(r.x1)) + "," + std::to_string(static_cast<int>(r.y1)) + "]";
}

TEST(LayoutFit, NoButtonOverlapsAnotherOrTheBannerAtAnySize) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.run(1.5f);  // the banner has loaded
    auto& ui = *te->subsystem<lh::UiSystem>();
    ASSERT_TRUE(ui.bannerArea && ui.bannerArea()) << "no banner on screen to lay out around";
    game::LevelsController::LevelNo = 1;
    int loaded = -1;
    for (const Screen& s : kScreens) {
        if (s.scene != loaded) {
            ASSERT_TRUE(te->scenes().loadNow(s.scene));
            te.frames(1);
            loaded = s.scene;
        }
        for (const char* p : s.show) te.find(p)->setActive(true);
        for (const char* p : s.hide) te.find(p)->setActive(false);
        for (const Size& z : kSizes) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(z.w) + "x" + std::to_string(z.h));
            te->input().screenWidth = z.w;
            te->input().screenHeight = z.h;
            const lh::UiLayout& layout = ui.layout();
            const auto banner = ui.bannerArea();
            ASSERT_TRUE(banner);
            std::vector<const lh::UiNode*> pressable;
            for (const lh::UiNode& n : layout.nodes()) {
                if (!n.button || !n.button->usable()) continue;
                const lh::Vec2 centre{(n.rect.x0 + n.rect.x1) / 2, (n.rect.y0 + n.rect.y1) / 2};
                if (layout.buttonAt(centre) == n.button) pressable.push_back(&n);
            }
            EXPECT_FALSE(pressable.empty());
            for (size_t i = 0; i < pressable.size(); ++i) {
                const lh::UiNode& a = *pressable[i];
                const std::string name = a.object->path() + " " + describe(a.rect);
                EXPECT_FALSE(overlap(a.rect, *banner)) << name << " is under the banner " << describe(*banner);
                EXPECT_TRUE(a.rect.x0 >= 0 && a.rect.y0 >= 0 && a.rect.x1 <= static_cast<float>(z.w) &&
                            a.rect.y1 <= static_cast<float>(z.h))
                    << name << " is off the screen";
                for (size_t j = i + 1; j < pressable.size(); ++j)
                    EXPECT_FALSE(overlap(a.rect, pressable[j]->rect))
                        << name << " overlaps " << pressable[j]->object->path() << " " << describe(pressable[j]->rect);
            }
        }
        for (const char* p : s.show) te.find(p)->setActive(false);
        for (const char* p : s.hide) te.find(p)->setActive(true);
    }
}

// On a wide screen the banner fits between the controls: nothing moves from where the touch
// scenarios and players' thumbs expect it.
TEST(LayoutFit, AtSixteenByNineTheControlsStayWhereTheyWere) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.run(1.5f);
    game::LevelsController::LevelNo = 1;
    ASSERT_TRUE(te->scenes().loadNow(2));
    te.frames(1);
    // Driving and paused alike: a dialog shown must not make the controls under it jump.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "driving");
        te.find("/LevelUI/PausePanel")->setActive(paused);
        const lh::UiLayout& layout = te->subsystem<lh::UiSystem>()->layout();
        const int i = layout.find(*te.find("/LevelUI/Controls/Pedals/GasButton"));
        ASSERT_GE(i, 0);
        const lh::ScreenRect r = layout.nodes()[static_cast<size_t>(i)].rect;
        EXPECT_FLOAT_EQ(r.x0, 1100);
        EXPECT_FLOAT_EQ(r.y0, 25);
    }
    // At 4:3 the same pedal sits above the banner.
    te->input().screenWidth = 800;
    te->input().screenHeight = 600;
    const lh::UiLayout& small = te->subsystem<lh::UiSystem>()->layout();
    const auto banner = te->subsystem<lh::UiSystem>()->bannerArea();
    ASSERT_TRUE(banner);
    const int j = small.find(*te.find("/LevelUI/Controls/Steering/RightButton"));
    ASSERT_GE(j, 0);
    EXPECT_GE(small.nodes()[static_cast<size_t>(j)].rect.y0, banner->y1);
}

}  // namespace

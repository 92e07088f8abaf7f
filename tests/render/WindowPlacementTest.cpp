// SPDX-License-Identifier: MIT
// The window's place is kept as its frame's: saved and asked for again, it opens where it was,
// whether or not the window manager had told the borders by then, with no creep start after start.
#include <gtest/gtest.h>

#include "engine/window/WindowPlacement.h"

namespace {

using lh::WindowBorders;
using lh::WindowPlacement;
using lh::WindowPoint;

TEST(WindowPlacement, TheFrameIsTheInnerCornerLessTheBorders) {
    const WindowBorders deco{20, 1, 1, 1, true};
    EXPECT_EQ(WindowPlacement::frameOf({101, 120}, deco), (WindowPoint{100, 100}));
    // No window manager, or one that has not said: the inside is the frame.
    EXPECT_EQ(WindowPlacement::frameOf({101, 120}, WindowBorders{}), (WindowPoint{101, 120}));
}

// A window manager that takes a request for a window it has not framed yet as the frame's place,
// and one whose borders SDL knows (it then asks for the inner corner): five starts each.
TEST(WindowPlacement, StartAfterStartTheWindowStaysPut) {
    const WindowBorders deco{20, 1, 1, 1, true};
    for (bool knownAtOpen : {false, true}) {
        SCOPED_TRACE(knownAtOpen ? "borders known when the window opens" : "borders told after it opens");
        WindowPoint saved{101, 100};
        for (int start = 0; start < 5; ++start) {
            WindowBorders atOpen = knownAtOpen ? deco : WindowBorders{};
            const WindowPoint asked = WindowPlacement::requestFor(saved, atOpen);
            // Where the inside ends up: a request before the borders are known places the frame.
            const WindowPoint inner = knownAtOpen ? asked : WindowPoint{asked.x + deco.left, asked.y + deco.top};
            saved = WindowPlacement::frameOf(inner, deco);
            EXPECT_EQ(saved, (WindowPoint{101, 100})) << "start " << start;
        }
    }
}

TEST(WindowPlacement, OnlyTwoWholeNumbersAreAPlace) {
    EXPECT_EQ(WindowPlacement::parse("40,60"), (WindowPoint{40, 60}));
    EXPECT_EQ(WindowPlacement::parse("-1280,0"), (WindowPoint{-1280, 0}));
    for (const char* bad : {"", "40", "40,", "a,b", "40,60,7", "40,60x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WindowPlacement::parse(bad));
    }
    EXPECT_EQ(WindowPlacement::format({-5, 7}), "-5,7");
}

}  // namespace

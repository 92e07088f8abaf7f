// SPDX-License-Identifier: MIT
// Where the player left the window, kept as the place of its frame (the window manager's title
// bar and borders), not of the picture inside it: a window manager places a new window by its
// frame, so a start that asked for the inner corner would open one border lower and further
// right each time. Pure arithmetic, so it is tested without a window manager.
#pragma once

#include <optional>
#include <string>

namespace lh {

struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool known = false;  // the window manager has said how wide they are
};

struct WindowPoint {
    int x = 0, y = 0;
    bool operator==(const WindowPoint&) const = default;
};

class WindowPlacement {
public:
    // The frame's corner of a window whose inner corner is at `inner`.
    static WindowPoint frameOf(WindowPoint inner, const WindowBorders& borders);
    // What to ask SDL for so the frame lands at `frame`: before the window manager has told the
    // borders, a request is taken as the frame's place; once it has, SDL takes the inner corner.
    static WindowPoint requestFor(WindowPoint frame, const WindowBorders& borders);
    // "x,y" as the options keep it, and back; nullopt for anything else.
    static std::string format(WindowPoint p);
    static std::optional<WindowPoint> parse(const std::string& text);
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// The window's place between its frame and its inside.
#include "engine/window/WindowPlacement.h"

#include <cstdio>

namespace lh {

// Converts between the window's inner corner and its frame's corner by subtracting or adding the
// left and top borders, passing points through unchanged while these are unknown.
WindowPoint WindowPlacement::frameOf(WindowPoint inner, const WindowBorders& borders) {
    if (!borders.known) return inner;
    return {inner.x - borders.left, inner.y - borders.top};
}

WindowPoint WindowPlacement::requestFor(WindowPoint frame, const WindowBorders& borders) {
    if (!borders.known) return frame;
    return {frame.x + borders.left, frame.y + borders.top};
}

std::string WindowPlacement::format(WindowPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::optional<WindowPoint> WindowPlacement::parse(const std::string& text) {
    WindowPoint p;
    char rest = 0;
    // The extra %c catches trailing text: "10,20" fills two fields and passes, "10,20x" fills
    // three and is refused.
    if (std::sscanf(text.c_str(), "%d,%d%c", &p.x, &p.y, &rest) != 2) return std::nullopt;
    return p;
}

}  // namespace lh

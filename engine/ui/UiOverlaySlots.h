// SPDX-License-Identifier: MIT
// Where the overlays the window draws itself go, so they keep clear of the level's display: the
// frame-time panel (F3) sits at the left edge, below the brief and above the steering buttons,
// where a level shows nothing of its own. In ImGui's pixels from the top-left corner.
#pragma once

namespace lh {

class UiOverlaySlots {
public:
    struct Rect {
        float x0, y0, x1, y1;
    };
    // The frame-time panel's room on a screen of `width` × `height` pixels.
    static Rect frameStats(float width, float height);
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// Where a UI object sits inside its parent's rectangle: anchors as fractions of the parent
// (0,0 bottom-left, 1,1 top-right) and offsets from those anchor points in reference pixels of the
// canvas. An object without a UiRect fills its parent.
//
//     {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
//      "offsetMin": [-120, 40], "offsetMax": [120, 120]}     // 240 × 80, centred, 40 up from the bottom
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiFields.h"

namespace lh {

// A rectangle in screen pixels from the bottom-left corner (the coordinates of touches).
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

class UiRect : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};

    // This object's rectangle inside `parent`, with `scale` screen pixels per reference pixel.
    ScreenRect place(const ScreenRect& parent, float scale) const;

    static void reflect(TypeBuilder<UiRect>& t) {
        t.field("anchorMin", &UiRect::anchorMin)
            .field("anchorMax", &UiRect::anchorMax)
            .field("offsetMin", &UiRect::offsetMin)
            .field("offsetMax", &UiRect::offsetMax);
    }
};

}  // namespace lh

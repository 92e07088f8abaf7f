// SPDX-License-Identifier: MIT
// Anchored placement of UI rectangles.
#include "engine/ui/UiRect.h"

namespace lh {

ScreenRect UiRect::place(const ScreenRect& parent, float scale) const {
    ScreenRect r;
    r.x0 = parent.x0 + anchorMin.x * parent.width() + offsetMin.x * scale;
    r.y0 = parent.y0 + anchorMin.y * parent.height() + offsetMin.y * scale;
    r.x1 = parent.x0 + anchorMax.x * parent.width() + offsetMax.x * scale;
    r.y1 = parent.y0 + anchorMax.y * parent.height() + offsetMax.y * scale;
    // Offsets larger than the parent turn a rectangle inside out: it collapses instead.
    if (r.x1 < r.x0) r.x1 = r.x0 = (r.x0 + r.x1) / 2;
    if (r.y1 < r.y0) r.y1 = r.y0 = (r.y0 + r.y1) / 2;
    return r;
}

}  // namespace lh

// SPDX-License-Identifier: MIT
// The root of a tree of retained UI objects: it covers the whole screen and scales its children
// from a reference size (1280 × 720) so a layout reads the same on a phone and a large monitor.
// Canvases draw in ascending sortOrder (scene order among equals); a higher one takes the pointer.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class UiCanvas : public Component {
public:
    int sortOrder = 0;
    float referenceWidth = 1280;
    float referenceHeight = 720;

    // Screen pixels per reference pixel: the reference area always fits inside the screen, so a
    // wider or taller window only adds room at the sides or the top and bottom.
    float scaleFor(float screenWidth, float screenHeight) const;

    static void reflect(TypeBuilder<UiCanvas>& t) {
        t.field("sortOrder", &UiCanvas::sortOrder)
            .field("referenceWidth", &UiCanvas::referenceWidth)
            .field("referenceHeight", &UiCanvas::referenceHeight);
    }
};

}  // namespace lh

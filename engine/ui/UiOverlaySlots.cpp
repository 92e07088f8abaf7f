// SPDX-License-Identifier: MIT
// The overlays' places, in proportion to the level interface's (laid out on a 1280 × 720 canvas
// that scales with the screen's height).
#include "engine/ui/UiOverlaySlots.h"

#include <algorithm>

namespace lh {

UiOverlaySlots::Rect UiOverlaySlots::frameStats(float width, float height) {
    // Between the brief banner (down to 265 of 720) and the steering buttons (from 550).
    const float s = height / 720.0f;
    return {8.0f, 290.0f * s, 8.0f + std::min(460.0f, width * 0.45f), 530.0f * s};
}

}  // namespace lh

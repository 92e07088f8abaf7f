// SPDX-License-Identifier: MIT
// The canvas scale: reference pixels to screen pixels.
#include "engine/ui/UiCanvas.h"

#include <algorithm>

namespace lh {

float UiCanvas::scaleFor(float screenWidth, float screenHeight) const {
    if (referenceWidth <= 0 || referenceHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    return std::min(screenWidth / referenceWidth, screenHeight / referenceHeight);
}

}  // namespace lh

// SPDX-License-Identifier: MIT
// Image fill clamping and its scene fields.
#include "engine/ui/UiImage.h"
#include "engine/scene/AssetFields.h"

#include <algorithm>
#include <cmath>

namespace lh {

// Keeps an image's fill share within 0..1 and lists its scene fields; NaN is tested first because
// std::clamp would let it through.
static float clampFill(float a) { return std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

float UiImage::fillAmount() const { return clampFill(fillAmount_); }

void UiImage::setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

void UiImage::reflect(TypeBuilder<UiImage>& t) {
    // fillAmount binds the raw member, so a loaded value bypasses setFillAmount and is clamped
    // when fillAmount() reads it.
    t.field("color", &UiImage::color)
        .field("texture", &UiImage::texture)
        .field("cornerRadius", &UiImage::cornerRadius)
        .field("raycastTarget", &UiImage::raycastTarget)
        .field("filled", &UiImage::filled)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillAmount", &UiImage::fillAmount_);
}

}  // namespace lh

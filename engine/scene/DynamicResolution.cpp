// SPDX-License-Identifier: MIT
// The dynamic-resolution controller: a window of frame times, its 90th percentile against the
// budget, and a step of the scale sized by how far off it was.
#include "engine/scene/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace lh::gfx {

DynamicResolution::DynamicResolution(float start, float minScale, float maxScale, float budgetMs)
    : scale_(std::clamp(start, minScale, maxScale)), min_(minScale), max_(maxScale), budgetMs_(budgetMs) {}

bool DynamicResolution::addFrame(float frameMs) {
    if (!(frameMs >= 0) || !std::isfinite(frameMs)) return false;  // a broken clock says nothing
    frames_[static_cast<std::size_t>(count_++)] = frameMs;
    if (count_ < kWindow) return false;
    count_ = 0;
    std::array<float, kWindow> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    const float p90 = sorted[static_cast<std::size_t>(kWindow * 9 / 10)];
    const float before = scale_;
    if (p90 > budgetMs_ * kOver) {
        // Pixel work goes with the square of the scale: aim straight at the budget, a little under.
        const float aim = scale_ * std::sqrt(budgetMs_ * 0.85f / p90);
        scale_ = std::max(min_, std::min(aim, scale_ - 0.05f));
    } else if (p90 < budgetMs_ * kUnder) {
        scale_ = std::min(max_, scale_ + 0.05f);
    }
    // Steps are kept to a twentieth so the offscreen target is remade at a few sizes only.
    scale_ = std::clamp(std::round(scale_ * 20.0f) / 20.0f, min_, max_);
    return scale_ != before;
}

}  // namespace lh::gfx

// SPDX-License-Identifier: MIT
#include "engine/scene/TerrainHeights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/TerrainData.h"

namespace lh {

// Sizes the grid to resolution squared zeros, then shapes it by the named generator, so an unknown
// name still leaves a flat grid behind.
bool generateHeights(TerrainData& td, const std::string& generator, float amplitude, int seed) {
    const int n = td.resolution;
    td.heights.assign(static_cast<size_t>(n) * n, 0.0f);
    if (generator == "flat") return true;
    if (generator != "hills") return false;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Dividing by n - 1 puts the last sample at exactly one full turn, where it equals the
            // first.
            float u = static_cast<float>(x) / (n - 1) * 2 * kPi, v = static_cast<float>(z) / (n - 1) * 2 * kPi;
            // The weights 0.25, 0.15 and 0.1 add up to 0.5, so h stays in 0..1.
            float h = 0.5f + 0.25f * std::sin(u + seed) * std::cos(v * 2 + seed * 0.5f) +
                      0.15f * std::sin(u * 3 + v + seed * 1.7f) + 0.1f * std::cos(u * 5 - v * 4);
            td.heights[static_cast<size_t>(z) * n + x] = std::clamp(h, 0.0f, 1.0f) * amplitude;
        }
    return true;
}

}  // namespace lh

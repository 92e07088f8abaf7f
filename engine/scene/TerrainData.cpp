// SPDX-License-Identifier: MIT
// Height look-up on terrain data.
#include "engine/scene/TerrainData.h"

#include <algorithm>

namespace lh {

// Blends the four samples around a local point, clamped to the tile, and scales by size.y; an
// unusable grid gives 0.
float TerrainData::heightAt(float localX, float localZ) const {
    if (heights.empty() || resolution < 2 || size.x <= 0 || size.z <= 0) return 0;
    float fx = std::clamp(localX / size.x, 0.0f, 1.0f) * (resolution - 1);
    float fz = std::clamp(localZ / size.z, 0.0f, 1.0f) * (resolution - 1);
    // Keeps x0 + 1 inside the grid: at the far edge of 65 samples fx is 64, x0 is 63 and tx is 1.
    int x0 = std::min(static_cast<int>(fx), resolution - 2), z0 = std::min(static_cast<int>(fz), resolution - 2);
    float tx = fx - x0, tz = fz - z0;
    float h00 = sample(x0, z0), h10 = sample(x0 + 1, z0), h01 = sample(x0, z0 + 1), h11 = sample(x0 + 1, z0 + 1);
    float h = (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
    return h * size.y;
}

}  // namespace lh

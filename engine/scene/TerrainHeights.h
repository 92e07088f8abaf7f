// SPDX-License-Identifier: MIT
// The ground's height generators, by the name scene files give in "heights": "flat", and "hills"
// (sums of whole sine periods across the tile, so opposite edges match and tiles join). The level
// generator asks for the same grid through tools/terrain_heights, so this is the only formula.
#pragma once

#include <string>

namespace lh {

struct TerrainData;

// Fills td.heights (td.resolution squared samples, 0..amplitude); false for an unknown generator.
bool generateHeights(TerrainData& td, const std::string& generator, float amplitude, int seed);

}  // namespace lh

// SPDX-License-Identifier: MIT
// Prints the height grid a scene's terrain data would get, as JSON, for the level generator:
//
//     terrain_heights hills 65 0.1 1
//
// prints {"resolution": 65, "heights": [...]} with resolution squared samples (0..amplitude),
// row-major along z then x, exactly as the engine builds them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scene/TerrainData.h"
#include "engine/scene/TerrainHeights.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: terrain_heights GENERATOR RESOLUTION AMPLITUDE SEED\n");
        return 2;
    }
    lh::TerrainData td;
    char* end = nullptr;
    const long resolution = std::strtol(argv[2], &end, 10);
    if (*end || resolution < 2 || resolution > 1025) {
        std::fprintf(stderr, "terrain_heights: RESOLUTION must be a whole number from 2 to 1025\n");
        return 2;
    }
    const float amplitude = std::strtof(argv[3], &end);
    if (*end) {
        std::fprintf(stderr, "terrain_heights: AMPLITUDE must be a number\n");
        return 2;
    }
    const long seed = std::strtol(argv[4], &end, 10);
    if (*end) {
        std::fprintf(stderr, "terrain_heights: SEED must be a whole number\n");
        return 2;
    }
    td.resolution = static_cast<int>(resolution);
    if (!lh::generateHeights(td, argv[1], amplitude, static_cast<int>(seed))) {
        std::fprintf(stderr, "terrain_heights: unknown generator \"%s\" (flat, hills)\n", argv[1]);
        return 2;
    }
    std::printf("{\"resolution\": %ld, \"heights\": [", resolution);
    for (size_t i = 0; i < td.heights.size(); ++i)
        std::printf("%s%.9g", i ? ", " : "", static_cast<double>(td.heights[i]));
    std::printf("]}\n");
    return 0;
}

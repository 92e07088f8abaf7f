// SPDX-License-Identifier: MIT
// The meshes a level's own ground is drawn with: its grid cut into square pieces of at most
// kChunkCells cells a side, each a mesh of its own so the renderer leaves out the pieces outside
// the view. Normals come from the whole grid, so the pieces meet without a seam in the light; the
// vertex colours carry the look (layer weights, and wetness in alpha).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/MeshData.h"

namespace lh {

struct GroundGrid;

class GroundMesh {
public:
    static constexpr int kChunkCells = 32;
    // Detail levels: every sample, every second, every fourth. A piece far from the eye is drawn
    // with fewer; a skirt hanging from its edges hides where it meets a neighbour drawn finer.
    static constexpr int kDetails = 3;
    static constexpr float kSkirt = 1.5f;  // metres

    struct Chunk {
        gfx::MeshData mesh[kDetails];  // detail 0 (every sample) to kDetails - 1
        Vec3 corner;                   // of the piece, from the patch's corner
        Vec3 centre;                   // of its samples, from the patch's corner
    };
    // Every piece of the grid laid over sizeX by sizeZ metres; none for a grid under 2 x 2.
    static std::vector<Chunk> chunks(const GroundGrid& grid, float sizeX, float sizeZ);
    // The detail to draw a piece at, `distance` metres from the eye.
    static int detailAt(float distance) { return distance < 75 ? 0 : distance < 170 ? 1 : 2; }
};

}  // namespace lh

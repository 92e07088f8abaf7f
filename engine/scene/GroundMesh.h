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

    struct Chunk {
        gfx::MeshData mesh;
        Vec3 corner;  // of the piece, from the patch's corner
    };
    // Every piece of the grid laid over sizeX by sizeZ metres; none for a grid under 2 x 2.
    static std::vector<Chunk> chunks(const GroundGrid& grid, float sizeX, float sizeZ);
};

}  // namespace lh

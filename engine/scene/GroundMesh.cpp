// SPDX-License-Identifier: MIT
// A level's own ground cut into pieces.
#include "engine/scene/GroundMesh.h"

#include <algorithm>

#include "engine/scene/GroundPatch.h"
#include "engine/scene/RenderMath.h"

namespace lh {

std::vector<GroundMesh::Chunk> GroundMesh::chunks(const GroundGrid& g, float sizeX, float sizeZ) {
    std::vector<Chunk> out;
    const int cols = g.columns, rows = g.rows;
    if (cols < 2 || rows < 2 || g.heights.size() != static_cast<size_t>(cols) * static_cast<size_t>(rows)) return out;
    const bool haveLook = g.look.size() == g.heights.size() * 4;
    const float dx = sizeX / static_cast<float>(cols - 1), dz = sizeZ / static_cast<float>(rows - 1);
    auto h = [&](int c, int r) { return g.at(std::clamp(c, 0, cols - 1), std::clamp(r, 0, rows - 1)); };
    for (int r0 = 0; r0 < rows - 1; r0 += kChunkCells)
        for (int c0 = 0; c0 < cols - 1; c0 += kChunkCells) {
            const int c1 = std::min(c0 + kChunkCells, cols - 1), r1 = std::min(r0 + kChunkCells, rows - 1);
            Chunk chunk;
            chunk.corner = Vec3{static_cast<float>(c0) * dx, 0, static_cast<float>(r0) * dz};
            const int w = c1 - c0 + 1;
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    gfx::MeshVertex v;
                    v.position = Vec3{static_cast<float>(c - c0) * dx, h(c, r), static_cast<float>(r - r0) * dz};
                    const float sx = (h(c + 1, r) - h(c - 1, r)) /
                                     (static_cast<float>(std::min(c + 1, cols - 1) - std::max(c - 1, 0)) * dx);
                    const float sz = (h(c, r + 1) - h(c, r - 1)) /
                                     (static_cast<float>(std::min(r + 1, rows - 1) - std::max(r - 1, 0)) * dz);
                    v.normal = gfx::normalize(Vec3{-sx, 1, -sz});
                    v.u = static_cast<float>(c) / static_cast<float>(cols - 1);
                    v.v = static_cast<float>(r) / static_cast<float>(rows - 1);
                    const size_t i = (static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)) * 4;
                    if (haveLook) {
                        v.r = g.look[i];
                        v.g = g.look[i + 1];
                        v.b = g.look[i + 2];
                        v.a = g.look[i + 3];
                    } else {
                        v.r = 255;
                        v.g = v.b = v.a = 0;
                    }
                    chunk.mesh.vertices.push_back(v);
                }
            // Each cell cut from its corner of greatest x and least z to the opposite one, as the
            // physics cuts it.
            for (int r = 0; r < r1 - r0; ++r)
                for (int c = 0; c < c1 - c0; ++c) {
                    const auto v00 = static_cast<std::uint32_t>(r * w + c);
                    const auto v10 = v00 + 1;
                    const auto v01 = v00 + static_cast<std::uint32_t>(w);
                    const auto v11 = v01 + 1;
                    chunk.mesh.indices.insert(chunk.mesh.indices.end(), {v00, v01, v10, v10, v01, v11});
                }
            out.push_back(std::move(chunk));
        }
    return out;
}

}  // namespace lh

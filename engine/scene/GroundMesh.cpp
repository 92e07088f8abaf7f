// SPDX-License-Identifier: MIT
// A level's own ground cut into pieces, each at three details.
#include "engine/scene/GroundMesh.h"

#include <algorithm>

#include "engine/scene/GroundPatch.h"
#include "engine/scene/RenderMath.h"

namespace lh {

namespace {

// One piece at one detail: the samples every `step` from (c0, r0) to (c1, r1) (the last row and
// column always taken), and a skirt down from its four edges.
gfx::MeshData piece(const GroundGrid& g, float dx, float dz, int c0, int r0, int c1, int r1, int step) {
    const int cols = g.columns, rows = g.rows;
    // Clamped so the slopes below can ask for a neighbour beyond the grid's border and get the
    // border sample itself.
    auto h = [&](int c, int r) { return g.at(std::clamp(c, 0, cols - 1), std::clamp(r, 0, rows - 1)); };
    std::vector<int> cs, rs;
    // Ends on c1 even where step does not divide the width: 96 to 99 at step 2 gives 96, 98, 99.
    // The next piece starts on that same column, so the two share a border.
    for (int c = c0; c < c1; c += step) cs.push_back(c);
    cs.push_back(c1);
    for (int r = r0; r < r1; r += step) rs.push_back(r);
    rs.push_back(r1);
    const bool haveLook = g.look.size() == g.heights.size() * 4;
    gfx::MeshData m;
    auto vertex = [&](int c, int r, float drop) {
        gfx::MeshVertex v;
        // x and z count from the piece's corner, which chunks() keeps in Chunk::corner; the height
        // is the grid's own, so that corner has y 0.
        v.position = Vec3{static_cast<float>(c - c0) * dx, h(c, r) - drop, static_cast<float>(r - r0) * dz};
        // Taken from the samples one cell away whatever the step, so a sample gets the same normal
        // in both pieces that share it and at each detail. The run is two cells inside the grid
        // but one at its border, matching the clamp in h.
        const float sx =
            (h(c + 1, r) - h(c - 1, r)) / (static_cast<float>(std::min(c + 1, cols - 1) - std::max(c - 1, 0)) * dx);
        const float sz =
            (h(c, r + 1) - h(c, r - 1)) / (static_cast<float>(std::min(r + 1, rows - 1) - std::max(r - 1, 0)) * dz);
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
        m.vertices.push_back(v);
        return static_cast<std::uint32_t>(m.vertices.size() - 1);
    };
    const int w = static_cast<int>(cs.size());
    // The surface goes in first, row by row, because the cell loop finds its corners as j * w + i;
    // skirt vertices must come after.
    for (int r : rs)
        for (int c : cs) vertex(c, r, 0);
    // Each cell cut from its corner of greatest x and least z to the opposite one, as the
    // physics cuts it.
    for (int j = 0; j + 1 < static_cast<int>(rs.size()); ++j)
        for (int i = 0; i + 1 < w; ++i) {
            const auto v00 = static_cast<std::uint32_t>(j * w + i);
            const auto v10 = v00 + 1;
            const auto v01 = v00 + static_cast<std::uint32_t>(w);
            const auto v11 = v01 + 1;
            m.indices.insert(m.indices.end(), {v00, v01, v10, v10, v01, v11});
        }
    // The skirt: along each edge a strip hanging straight down, facing out.
    auto skirt = [&](const std::vector<std::pair<int, int>>& edge, bool flip) {
        for (size_t k = 0; k + 1 < edge.size(); ++k) {
            const auto [ca, ra] = edge[k];
            const auto [cb, rb] = edge[k + 1];
            // Each segment adds four vertices of its own, lit and coloured like the ground at its
            // top. A 32-cell piece at step 4 has 9 x 9 = 81 surface vertices and 4 x 8 x 4 = 128
            // in its skirt.
            const std::uint32_t a = vertex(ca, ra, 0), b = vertex(cb, rb, 0);
            const std::uint32_t a2 = vertex(ca, ra, GroundMesh::kSkirt), b2 = vertex(cb, rb, GroundMesh::kSkirt);
            if (flip) m.indices.insert(m.indices.end(), {a, b, a2, b, b2, a2});
            else m.indices.insert(m.indices.end(), {a, a2, b, b, a2, b2});
        }
    };
    std::vector<std::pair<int, int>> south, north, west, east;
    for (int c : cs) {
        south.emplace_back(c, r0);
        north.emplace_back(c, r1);
    }
    for (int r : rs) {
        west.emplace_back(c0, r);
        east.emplace_back(c1, r);
    }
    // The edges run towards greater x or z, so opposite sides need opposite winding to face out.
    skirt(south, true);
    skirt(north, false);
    skirt(west, false);
    skirt(east, true);
    return m;
}

}  // namespace

std::vector<GroundMesh::Chunk> GroundMesh::chunks(const GroundGrid& g, float sizeX, float sizeZ) {
    std::vector<Chunk> out;
    const int cols = g.columns, rows = g.rows;
    // Fewer than two samples a side would divide by zero below, and a height count that does not
    // match would let at() read past the end.
    if (cols < 2 || rows < 2 || g.heights.size() != static_cast<size_t>(cols) * static_cast<size_t>(rows)) return out;
    const float dx = sizeX / static_cast<float>(cols - 1), dz = sizeZ / static_cast<float>(rows - 1);
    for (int r0 = 0; r0 < rows - 1; r0 += kChunkCells)
        for (int c0 = 0; c0 < cols - 1; c0 += kChunkCells) {
            // The last piece takes what is left: 100 columns are 99 cells, so pieces start at 0,
            // 32, 64 and 96, the last 3 cells wide.
            const int c1 = std::min(c0 + kChunkCells, cols - 1), r1 = std::min(r0 + kChunkCells, rows - 1);
            Chunk chunk;
            chunk.corner = Vec3{static_cast<float>(c0) * dx, 0, static_cast<float>(r0) * dz};
            chunk.centre = Vec3{(static_cast<float>(c0 + c1) / 2) * dx, g.at((c0 + c1) / 2, (r0 + r1) / 2),
                                (static_cast<float>(r0 + r1) / 2) * dz};
            for (int d = 0; d < kDetails; ++d) chunk.mesh[d] = piece(g, dx, dz, c0, r0, c1, r1, 1 << d);
            out.push_back(std::move(chunk));
        }
    return out;
}

}  // namespace lh

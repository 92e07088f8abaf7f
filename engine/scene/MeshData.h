// SPDX-License-Identifier: MIT
// A mesh on the CPU side: the vertex layout every GL mesh of ours uses, and an indexed triangle
// list. Built by MeshBuilder or the glTF loader, uploaded by GlMesh.
#pragma once

#include <cstdint>  // uint8_t colour, uint32_t indices
#include <vector>

#include "engine/core/Math.h"  // Vec3

namespace lh::gfx {

// 36 bytes. For terrain tiles the colour holds the four layer weights (r = layer 0 … a = layer 3).
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles (a, b, c) wound so that cross(b - a, c - a) points out of the front face.
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace lh::gfx

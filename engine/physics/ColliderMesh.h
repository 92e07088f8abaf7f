// SPDX-License-Identifier: MIT
// Triangles of the built-in meshes for MeshCollider, in the same unit sizes MeshRenderer draws:
// each shape fills the unit cube centred on the object's origin (x, y, z in -0.5..0.5), so an
// object's scale gives its size in world units. A ramp rises from the bottom at -z to the top at +z.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lh {

struct ColliderMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle, counter-clockwise seen from outside
};

// The mesh for a built-in name; false for a name without one (model files, unknown names).
bool builtinColliderMesh(const std::string& name, ColliderMesh& out);

}  // namespace lh

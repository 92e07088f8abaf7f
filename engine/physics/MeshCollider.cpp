// SPDX-License-Identifier: MIT
// Mesh shape from a built-in mesh: exact triangles where Bullet can collide them (things that do
// not move by physics), the convex hull of the same points everywhere else.
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/ColliderMesh.h"

namespace lh {

BuiltShape MeshCollider::buildShape(Vec3 scale, bool allowConcave) const {
    BuiltShape s;
    ColliderMesh m;
    if (!builtinColliderMesh(mesh, m)) {
        if (!warned_) {
            warned_ = true;
            log().error("MeshCollider on " + object().path() + ": mesh \"" + mesh +
                        "\" has no collision mesh; using a unit box");
        }
        builtinColliderMesh("box", m);
    }
    if (convex || !allowConcave) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (Vec3 v : m.vertices) hull->addPoint(toBt(v.scaled(scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        s.shape = std::move(hull);
        return s;
    }
    s.mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto v = [&](size_t k) { return toBt(m.vertices[static_cast<size_t>(m.indices[i + k])].scaled(scale)); };
        s.mesh->addTriangle(v(0), v(1), v(2));
    }
    s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
    s.concave = true;
    return s;
}

}  // namespace lh

// SPDX-License-Identifier: MIT
// A collider made from one of the built-in meshes that MeshRenderer draws ("box", "ramp"…), scaled
// with the object. Concave (the exact triangles) on static and kinematic objects unless `convex`;
// always its convex hull on a moving body.
#pragma once

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace lh {

class MeshCollider : public Collider {
public:
    std::string mesh = "box";
    bool convex = false;

    BuiltShape buildShape(Vec3 scale, bool allowConcave) const override;

    static void reflect(TypeBuilder<MeshCollider>& t) {
        t.field("mesh", &MeshCollider::mesh)
            .field("convex", &MeshCollider::convex)
            .field("isTrigger", static_cast<bool MeshCollider::*>(&MeshCollider::isTrigger))
            .field("surface", static_cast<Surface MeshCollider::*>(&MeshCollider::surface));
    }

private:
    mutable bool warned_ = false;  // an unknown mesh name is reported once
};

}  // namespace lh

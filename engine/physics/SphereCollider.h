// SPDX-License-Identifier: MIT
// A sphere collider around `center`; the radius grows with the largest axis of the object's scale.
#pragma once

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace lh {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    BuiltShape buildShape(Vec3 scale, bool allowConcave) const override;

    static void reflect(TypeBuilder<SphereCollider>& t) {
        t.field("radius", &SphereCollider::radius)
            .field("center", static_cast<Vec3 SphereCollider::*>(&SphereCollider::center))
            .field("isTrigger", static_cast<bool SphereCollider::*>(&SphereCollider::isTrigger))
            .field("surface", static_cast<Surface SphereCollider::*>(&SphereCollider::surface));
    }
};

}  // namespace lh

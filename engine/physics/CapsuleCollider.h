// SPDX-License-Identifier: MIT
// An upright capsule collider (along the object's y): `height` is the whole length, caps included.
#pragma once

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace lh {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    BuiltShape buildShape(Vec3 scale, bool allowConcave) const override;

    static void reflect(TypeBuilder<CapsuleCollider>& t) {
        t.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("center", static_cast<Vec3 CapsuleCollider::*>(&CapsuleCollider::center))
            .field("isTrigger", static_cast<bool CapsuleCollider::*>(&CapsuleCollider::isTrigger))
            .field("surface", static_cast<Surface CapsuleCollider::*>(&CapsuleCollider::surface));
    }
};

}  // namespace lh

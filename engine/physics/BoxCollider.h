// SPDX-License-Identifier: MIT
// A box collider: `size` along the object's axes, around `center`, both scaled with the object.
#pragma once

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace lh {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    BuiltShape buildShape(Vec3 scale, bool allowConcave) const override;

    static void reflect(TypeBuilder<BoxCollider>& t) {
        t.field("size", &BoxCollider::size)
            .field("center", static_cast<Vec3 BoxCollider::*>(&BoxCollider::center))
            .field("isTrigger", static_cast<bool BoxCollider::*>(&BoxCollider::isTrigger))
            .field("surface", static_cast<Surface BoxCollider::*>(&BoxCollider::surface));
    }
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// Capsule shape along y. Bullet measures only the straight part, so the caps come off `height`.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/BulletShapes.h"

namespace lh {

BuiltShape CapsuleCollider::buildShape(Vec3 scale, bool) const {
    BuiltShape s;
    float r = std::max(0.001f, std::fabs(radius) * std::max(scale.x, scale.z));
    float straight = std::max(0.0f, std::fabs(height) * scale.y - 2 * r);
    s.shape = std::make_unique<btCapsuleShape>(r, straight);
    s.offset.setOrigin(toBt(center.scaled(scale)));
    return s;
}

}  // namespace lh

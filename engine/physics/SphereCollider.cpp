// SPDX-License-Identifier: MIT
// Sphere shape: a non-uniform object scale cannot stretch a sphere, so the largest axis wins.
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletShapes.h"

namespace lh {

BuiltShape SphereCollider::buildShape(Vec3 scale, bool) const {
    BuiltShape s;
    float r = std::max(0.001f, std::fabs(radius) * std::max({scale.x, scale.y, scale.z}));
    s.shape = std::make_unique<btSphereShape>(r);
    s.offset.setOrigin(toBt(center.scaled(scale)));
    return s;
}

}  // namespace lh

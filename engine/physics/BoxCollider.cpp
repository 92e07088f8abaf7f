// SPDX-License-Identifier: MIT
// Box shape: Bullet keeps its margin inside the box, so a resting box sits exactly on its faces.
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletShapes.h"

namespace lh {

BuiltShape BoxCollider::buildShape(Vec3 scale, bool) const {
    BuiltShape s;
    Vec3 half = absScale(size.scaled(scale)) * 0.5f;
    half = {std::max(half.x, 0.001f), std::max(half.y, 0.001f), std::max(half.z, 0.001f)};
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // A margin larger than a fifth of the thinnest side would round a thin plank's corners away.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    s.shape = std::move(box);
    s.offset.setOrigin(toBt(center.scaled(scale)));
    return s;
}

}  // namespace lh

// SPDX-License-Identifier: MIT
// Physics-internal: a Bullet shape built for one collider, with what it keeps alive, and the
// conversions between our math types and Bullet's. Only engine/physics sources include this.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace lh {

struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh;             // the triangles a concave shape reads
    std::unique_ptr<btCollisionShape> shape;          // declared after mesh: it goes first
    btTransform offset = btTransform::getIdentity();  // in the collider object's frame, world units
    bool concave = false;
};

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace lh

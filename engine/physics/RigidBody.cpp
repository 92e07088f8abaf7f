// SPDX-License-Identifier: MIT
// RigidBody: velocity and force calls go straight to the Bullet body once it exists; before that
// (the first step after the object is shown) they wait in the component.
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

void RigidBody::onEnable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->addBody(*this);
}

void RigidBody::onDisable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->removeBody(*this);
}

void RigidBody::setKinematic(bool k) {
    if (k == kinematic) return;
    kinematic = k;
    kinematicChanged = true;
    if (auto* w = object().scene() ? engine().subsystem<PhysicsWorld>() : nullptr) w->bodyChanged(*this);
}

Vec3 RigidBody::velocity() const { return body ? fromBt(body->getLinearVelocity()) : pendingVelocity; }

void RigidBody::setVelocity(Vec3 v) {
    if (body && !kinematic) {
        body->setLinearVelocity(toBt(v));
        body->activate(true);
    } else {
        pendingVelocity = v;
    }
}

void RigidBody::addForce(Vec3 f) {
    if (body && !kinematic) {
        body->applyCentralForce(toBt(f));
        body->activate(true);
    } else {
        pendingForce += f;
    }
}

void RigidBody::zeroVelocities() {
    pendingVelocity = pendingAngularVelocity = pendingForce = {};
    if (!body) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
}

}  // namespace lh

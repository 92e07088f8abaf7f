// SPDX-License-Identifier: MIT
// A body that physics moves: gravity, collisions and forces act on it, and its pose is written
// back to its object after every step. Its shape is the colliders on its object and on children
// without a body of their own. A kinematic body is moved by code (its object's pose each step) and
// pushes the bodies it meets without being pushed back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

class btRigidBody;

namespace lh {

class RigidBody : public Component {
public:
    float mass = 1;  // kg
    bool kinematic = false;
    bool useGravity = true;
    float linearDamping = 0.05f;  // share of the velocity lost per second
    float angularDamping = 0.1f;

    void onEnable() override;
    void onDisable() override;

    // Switching takes effect before the next physics step; a body that turns dynamic starts at rest.
    void setKinematic(bool k);
    bool isKinematic() const { return kinematic; }
    Vec3 velocity() const;  // world units per second
    void setVelocity(Vec3 v);
    void addForce(Vec3 newtons);  // applied through the next physics step, at the body's origin
    void zeroVelocities();

    static void reflect(TypeBuilder<RigidBody>& t) {
        t.field("mass", &RigidBody::mass)
            .field("kinematic", &RigidBody::kinematic)
            .field("useGravity", &RigidBody::useGravity)
            .field("linearDamping", &RigidBody::linearDamping)
            .field("angularDamping", &RigidBody::angularDamping);
    }

    // Physics world use: the Bullet body while it is in the world, and what waits for it.
    btRigidBody* body = nullptr;
    Vec3 pendingVelocity, pendingAngularVelocity, pendingForce;
    bool kinematicChanged = false;
};

}  // namespace lh

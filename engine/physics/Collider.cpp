// SPDX-License-Identifier: MIT
// Colliders tell the physics world when they come and go; the world rebuilds the affected body's
// shape before its next step.
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

void Collider::onEnable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->removeCollider(*this);
}

}  // namespace lh

// SPDX-License-Identifier: MIT
// Installs the physics world, registers its components and serves the scenario's `drop` and
// `place` commands.
#include "engine/physics/PhysicsModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PathMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RoadLine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleLights.h"
#include "engine/physics/VehicleRecovery.h"

namespace lh {

// Ties each component's type name to its reflect function, then adds the world and exposes two of
// its methods through the engine's hooks, so scenario code can measure and halt objects.
void installPhysics(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    // The string is the "type" a scene file gives, so changing one breaks the scenes that use it.
    r.add<RigidBody>("RigidBody", &RigidBody::reflect);
    r.add<BoxCollider>("BoxCollider", &BoxCollider::reflect);
    r.add<SphereCollider>("SphereCollider", &SphereCollider::reflect);
    r.add<CapsuleCollider>("CapsuleCollider", &CapsuleCollider::reflect);
    r.add<MeshCollider>("MeshCollider", &MeshCollider::reflect);
    r.add<VehicleController>("VehicleController", &VehicleController::reflect);
    r.add<PathMover>("PathMover", &PathMover::reflect);
    r.add<RoadLine>("RoadLine", &RoadLine::reflect);
    r.add<VehicleRecovery>("VehicleRecovery", &VehicleRecovery::reflect);
    r.add<VehicleLights>("VehicleLights", &VehicleLights::reflect);

    // Both hooks below capture this reference, so the world must outlive their last call.
    auto& world = engine.addSubsystem<PhysicsWorld>(engine);
    // Measured from the components, not from Bullet's objects, so no sync is needed first; nullopt
    // when nothing live and enabled under the object has bounds.
    engine.hooks().colliderBounds = [&world](Object& o) { return world.colliderBounds(o); };
    // Syncs before clearing, so a just-placed object's new pose reaches Bullet and a kinematic
    // body's jump pushes nothing.
    engine.hooks().zeroVelocities = [&world](Object& o) { world.zeroVelocities(o); };
}

}  // namespace lh

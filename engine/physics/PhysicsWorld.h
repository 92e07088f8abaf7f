// SPDX-License-Identifier: MIT
// The physics world (Bullet, gravity -9.81 along y), stepped by the engine at its fixed steps.
// Before each step it brings Bullet up to date with the scene: bodies and colliders that came or
// went, objects moved by code (teleported), kinematic bodies (follow their objects), terrain tiles
// (one heightfield per active Terrain, reading the shared heights in place, or a copy sunk out of
// reach where a level's own ground lies over it), levels' own ground (one heightfield per active
// GroundPatch) and vehicle controls.
// After the step it writes moving bodies back to their objects and delivers the step's reports:
// onTriggerEnter once per new trigger overlap and onCollisionStay for every touching pair of
// collider objects, to the components of both objects, in a fixed order, each through
// engine.guard. Hiding or destroying objects from a report is safe: later reports for them drop.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/ScenarioHooks.h"
#include "engine/core/Subsystem.h"

namespace lh {

class Collider;
class Engine;
class Object;
class RigidBody;
class VehicleController;

class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr float kGravity = -9.81f;

    void fixedStep(float dt) override;  // one step of dt scaled seconds, then its reports
    void afterUpdate() override;        // wheel objects follow their wheels
    void sceneLoaded(Scene& scene) override;
    void relaunch() override;

    // --- the physics components report their lifecycle here (engine/physics use) ---
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void bodyChanged(RigidBody& b);  // kinematic switched
    void addVehicle(VehicleController& v);
    void removeVehicle(VehicleController& v);

    // Brings Bullet up to date with the scene now (normally done before every step).
    void sync();

    // --- scenario support ---
    // World box around the enabled colliders (and terrain tiles) on `o` and its children, at the
    // objects' current poses; nothing when there is none.
    std::optional<ScenarioHooks::Bounds> colliderBounds(Object& o);
    // Stops the bodies of `o` and its children where their objects now stand, at once.
    void zeroVelocities(Object& o);

    // --- figures for tests and benchmarks ---
    int collisionObjectCount() const;  // in Bullet's world now
    long stepCount() const;
    int heightfieldCount() const;  // of terrain tiles
    // Bullet's own step of this world and nothing else (no sync, controls, write-back or reports):
    // the baseline the engine's step is measured against.
    void bareBulletStep(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lh

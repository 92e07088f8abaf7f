// SPDX-License-Identifier: MIT
#include "engine/physics/VehicleRecovery.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RoadLine.h"
#include "engine/physics/VehicleController.h"

namespace lh {

namespace {
constexpr float kTippedUp = 0.5f;  // the body's up axis this far from upright (60°) is tipped
constexpr float kStuckBelowKmh = 2.0f;
// The bed around the body's origin, in its own frame: cargo inside it rides along.
constexpr float kBedHalfWidth = 1.3f, kBedLow = 0.2f, kBedHigh = 3.0f, kBedBack = -3.5f, kBedFront = 1.4f;

}  // namespace

namespace {

void collectLines(const std::vector<std::shared_ptr<Object>>& objects, std::vector<RoadLine*>& out) {
    for (auto& o : objects) {
        if (!o->activeInHierarchy()) continue;
        std::vector<RoadLine*> lines;
        o->getComponentsInChildren(lines);
        for (RoadLine* l : lines)
            if (l->isActiveAndEnabled()) out.push_back(l);
    }
}
}  // namespace

bool VehicleRecovery::tipped() const { return vehicle.get().worldRotation().rotate({0, 1, 0}).y < kTippedUp; }

void VehicleRecovery::update() {
    float dt = engine().time().deltaTime();
    if (dt <= 0) return;
    const Input& in = engine().input();
    auto* vc = vehicle.get().getComponent<VehicleController>();
    float speed = vc ? std::fabs(vc->speedKmh()) : 0.0f;
    bool pedal = std::fabs(in.throttle) > 0.01f || in.brake > 0.01f;
    bool isTipped = tipped();
    tippedFor_ = isTipped ? tippedFor_ + dt : 0.0f;
    stuckFor_ = !isTipped && pedal && speed < kStuckBelowKmh ? stuckFor_ + dt : 0.0f;
    bool offer = tippedFor_ >= tippedSeconds || stuckFor_ >= stuckSeconds;
    // Once made, the offer stands until the truck drives off on its wheels: letting go of the
    // pedal to press the recover key must not take it back.
    if (offered_ && !offer) offer = isTipped || speed < kStuckBelowKmh * 2;
    if (offer != offered_) showPrompt(offer);
    offered_ = offer;
    if (offered_ && in.actionPressedThisFrame("recover")) recover();
}

void VehicleRecovery::onDisable() {
    if (offered_) showPrompt(false);
    offered_ = false;
    tippedFor_ = stuckFor_ = 0;
}

void VehicleRecovery::showPrompt(bool on) {
    if (Object* p = prompt.getIfAlive()) p->setActive(on);
}

void VehicleRecovery::recover() {
    Object& truck = vehicle.get();
    Vec3 here = truck.worldPosition();
    Quat rot = truck.worldRotation();

    // The nearest road line, and the spot on it behind the truck. A fallback route over open
    // ground counts only where the level has no road of its own to follow.
    std::vector<RoadLine*> lines;
    collectLines(engine().scenes().active().roots(), lines);
    const RoadLine* live = RoadLine::live(engine().scenes().active());
    const bool road = live && !live->fallback;
    std::optional<RoadLine::Spot> best;
    for (RoadLine* l : lines) {
        if (road && l->fallback) continue;
        if (auto s = l->behind(here, backMetres); s && (!best || s->distance < best->distance)) best = s;
    }
    Vec3 forward = rot.rotate({0, 0, 1});
    Vec3 flat = std::hypot(forward.x, forward.z) > 1e-3f ? Vec3{forward.x, 0, forward.z} : Vec3{0, 0, 1};
    Vec3 at = best ? best->position + Vec3{0, rideHeight, 0} : here + Vec3{0, rideHeight, 0};
    Vec3 facing = best ? best->direction : flat;

    // Cargo that has left the bed stays where it lies.
    struct Kept {
        Object* o;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Kept> fallen;
    std::vector<RigidBody*> bodies;
    truck.getComponentsInChildren(bodies);
    Quat inverse = rot.conjugate();
    for (RigidBody* b : bodies) {
        Object& o = b->object();
        if (&o == &truck || !o.activeInHierarchy()) continue;
        Vec3 local = inverse.rotate(o.worldPosition() - here);
        bool onBed = std::fabs(local.x) < kBedHalfWidth && local.y > kBedLow && local.y < kBedHigh &&
                     local.z > kBedBack && local.z < kBedFront;
        if (!onBed) fallen.push_back({&o, o.worldPosition(), o.worldRotation()});
    }

    truck.setWorldPosition(at);
    truck.setWorldRotation(lookRotation(facing));
    for (const Kept& k : fallen) {
        k.o->setWorldPosition(k.position);
        k.o->setWorldRotation(k.rotation);
    }
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->zeroVelocities(truck);
    ++recoveries;
    tippedFor_ = stuckFor_ = 0;
    if (offered_) showPrompt(false);
    offered_ = false;
}

}  // namespace lh

// SPDX-License-Identifier: MIT
// Driving: the axes become the gearbox's pull on the rear wheels, brakes on all four (the
// handbrake locks the rear pair) and a front-wheel angle that follows the steering at a limited
// rate, with less lock the faster the truck goes. Air drag and the ground's rolling resistance
// act on the body; the ground's grip scales each tyre's friction.
#include "engine/physics/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

namespace {
constexpr float kReverseBelowKmh = 2.0f;   // below this speed "brake" means reverse, "throttle" drives
constexpr float kCoastBrakeShare = 0.02f;  // engine braking with no pedal pressed
constexpr float kHoldBrakeShare = 0.5f;    // brakes that hold a stopped truck with no pedal pressed
constexpr float kDriveEfficiency = 0.9f;   // share of the engine's torque that reaches the wheels
constexpr float kAirDensity = 1.2f;        // kg/m³
constexpr float kRollingBelowMs = 0.5f;    // slower than this, rolling resistance holds instead of drags

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void VehicleController::onEnable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->addVehicle(*this);
}

void VehicleController::onDisable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->removeVehicle(*this);
}

float VehicleController::speedKmh() const { return vehicle ? vehicle->getCurrentSpeedKmHour() : 0.0f; }

float VehicleController::torqueAt(float rpm) const {
    // 70% at idle rising to the peak, then falling to 80% near the limit and to nothing at it.
    float knee = maxRpm * 0.92f;
    float share = rpm <= peakTorqueRpm ? lerp(0.7f, 1.0f, (rpm - idleRpm) / std::max(1.0f, peakTorqueRpm - idleRpm))
                  : rpm <= knee        ? lerp(1.0f, 0.8f, (rpm - peakTorqueRpm) / std::max(1.0f, knee - peakTorqueRpm))
                                       : lerp(0.8f, 0.0f, (rpm - knee) / std::max(1.0f, maxRpm - knee));
    return engineTorque * share;
}

float VehicleController::driveForce(float throttle, float forwardMs, bool reverse, float dt) {
    int gears = static_cast<int>(gearRatios.size());
    auto ratioOf = [&](int g) {
        if (g < 0) return std::fabs(reverseRatio);
        return gears > 0 ? std::fabs(gearRatios[static_cast<size_t>(std::clamp(g, 1, gears) - 1)]) : 1.0f;
    };
    auto rpmIn = [&](int g) {
        return std::fabs(forwardMs) / (2 * kPi * std::max(0.05f, wheelRadius)) * 60 * ratioOf(g) * finalDrive;
    };
    if (reverse) gear_ = -1;
    else if (gear_ < 1) gear_ = 1;
    if (shiftLeft_ > 0) shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
    // The box picks its gear by engine speed, one gear at a time, and not while it shifts.
    if (!reverse && shiftLeft_ <= 0) {
        float rpm = rpmIn(gear_);
        if (rpm > shiftUpRpm && gear_ < gears && throttle > 0) {
            ++gear_;
            shiftLeft_ = shiftSeconds;
        } else if (rpm < shiftDownRpm && gear_ > 1) {
            --gear_;
            shiftLeft_ = throttle > 0 ? shiftSeconds : 0.0f;
        }
    }
    rpm_ = std::max(idleRpm, rpmIn(gear_));
    if (throttle <= 0 || shiftLeft_ > 0) return 0;
    float force =
        throttle * torqueAt(rpm_) * ratioOf(gear_) * finalDrive * kDriveEfficiency / std::max(0.05f, wheelRadius);
    return reverse ? -force : force;
}

void VehicleController::applyControls(float dt, const Surface (&ground)[4], float waterDepth) {
    if (!vehicle) return;
    waterDepth_ = waterDepth;
    std::copy(std::begin(ground), std::end(ground), std::begin(ground_));
    float steer = 0, forward = 0, back = 0;
    bool handbrake = false;
    if (playerControlled) {
        const Input& in = engine().input();
        steer = std::clamp(in.steer, -1.0f, 1.0f);
        forward = std::clamp(in.throttle, 0.0f, 1.0f);
        back = std::max(std::clamp(in.brake, 0.0f, 1.0f), std::clamp(-in.throttle, 0.0f, 1.0f));
        handbrake = in.handbrake;
    }
    float speed = vehicle->getCurrentSpeedKmHour();
    float forwardMs = speed / 3.6f;
    float brake = 0;  // newtons over the four wheels
    float throttle = 0;
    bool reverse = gear_ < 0;
    if (forward > 0) {
        if (speed < -kReverseBelowKmh) brake = std::max(brake, brakeForce * forward);
        else {
            throttle = forward;
            reverse = false;
        }
    }
    if (back > 0) {
        if (speed > kReverseBelowKmh) brake = std::max(brake, brakeForce * back);
        else if (forward <= 0) {
            throttle = back;
            reverse = true;
        }
    }
    // No pedal: the engine brakes a rolling truck gently and holds a stopped one where it stands.
    if (forward <= 0 && back <= 0)
        brake = std::fabs(speed) < kReverseBelowKmh ? brakeForce * kHoldBrakeShare : brakeForce * kCoastBrakeShare;
    if (drowned()) throttle = 0;  // water in the air intake: the engine dies
    float force = driveForce(throttle, forwardMs, reverse, dt);

    // Rolling resistance of the ground under each wheel, and air drag.
    btRigidBody* body = vehicle->getRigidBody();
    float resist = 0;
    for (int i = 0; i < vehicle->getNumWheels() && i < 4; ++i) {
        // The wheel's spring force of the last step is its load (nothing in the air; posing the
        // wheels for drawing clears Bullet's own contact flag, so the force is what tells).
        float load = static_cast<float>(vehicle->getWheelInfo(i).m_wheelsSuspensionForce);
        if (load > 0 && load < 1e7f) resist += surfaceRecord(ground[i]).rolling * load;
    }
    btVector3 fwd = vehicle->getForwardVector();
    if (std::fabs(forwardMs) > kRollingBelowMs) {
        body->applyCentralForce(fwd * (forwardMs > 0 ? -resist : resist));
    } else {
        // Standing or creeping, the ground's resistance eats into the pull: deep mud can hold a
        // truck that has lost its momentum.
        force = force > 0 ? std::max(0.0f, force - resist) : std::min(0.0f, force + resist);
    }
    btVector3 v = body->getLinearVelocity();
    body->applyCentralForce(-v * (0.5f * kAirDensity * dragArea * v.length()));

    if (brake > 0) force = 0;  // Bullet lets a pulling wheel ignore its brake: braking wins
    if (handbrake) force = 0;
    // Bullet's brake is the most impulse a wheel's rolling friction may take in one step. No
    // tyre brakes or pulls harder than its grip on the ground allows (Bullet only limits that
    // when the wheel also slides sideways): on ice a locked wheel slides.
    float wheelBrake = brake / 4;
    float rearBrake = handbrake ? std::max(wheelBrake, brakeForce / 2) : wheelBrake;

    float lock = std::fabs(maxSteer);
    if (steerFadeKmh > 0) lock /= 1 + (speed / steerFadeKmh) * (speed / steerFadeKmh);
    float target = steer * lock;
    float maxTurn = std::fabs(steerSpeed) * dt;
    steerDegrees_ += std::clamp(target - steerDegrees_, -maxTurn, maxTurn);

    for (int i = 0; i < vehicle->getNumWheels() && i < 4; ++i) {
        bool front = i < 2;
        btWheelInfo& w = vehicle->getWheelInfo(i);
        w.m_frictionSlip = friction * surfaceRecord(ground[i]).grip;
        float load = static_cast<float>(w.m_wheelsSuspensionForce);
        float most = load > 0 && load < 1e7f ? static_cast<float>(w.m_frictionSlip) * load : 0.0f;
        float pull = front ? 0.0f : std::clamp(force / 2, -most, most);
        vehicle->setSteeringValue(front ? steerDegrees_ * kDegToRad : 0.0f, i);
        vehicle->applyEngineForce(pull, i);
        vehicle->setBrake(std::min(front ? wheelBrake : rearBrake, most) * dt, i);
        // The handbrake locks the rear wheels; the service brake is anti-locking (it brakes up to
        // the tyre's grip and no further), so firm braking leaves no marks.
        locked_[i] = !front && handbrake;
    }
}

void VehicleController::noteWheels(const float (&water)[4]) {
    if (!vehicle) return;
    const btRigidBody* body = vehicle->getRigidBody();
    for (int i = 0; i < 4; ++i) {
        WheelContact& c = contacts_[i];
        c = WheelContact{};
        c.ground = ground_[i];
        if (i >= vehicle->getNumWheels()) continue;
        const btWheelInfo& w = vehicle->getWheelInfo(i);
        if (!w.m_raycastInfo.m_isInContact) continue;
        c.onGround = true;
        c.water = water[i];
        c.point = fromBt(w.m_raycastInfo.m_contactPointWS);
        c.normal = fromBt(w.m_raycastInfo.m_contactNormalWS);
        // The tyre's velocity at the ground, split along the wheel's rolling direction and its axle:
        // sideways motion is sliding, and so is all of it once the wheel is locked.
        const btVector3 v =
            body->getVelocityInLocalPoint(w.m_raycastInfo.m_contactPointWS - body->getCenterOfMassPosition());
        const btVector3 n = w.m_raycastInfo.m_contactNormalWS;
        const btVector3 along = v - n * v.dot(n);
        c.velocity = fromBt(along);
        c.groundSpeed = static_cast<float>(along.length());
        // The axle as the wheel is steered (Bullet's own axle note is the unsteered one).
        const btVector3 axle = w.m_worldTransform.getBasis().getColumn(vehicle->getRightAxis()).normalized();
        const float side = std::fabs(static_cast<float>(along.dot(axle)));
        c.slip = locked_[i] ? c.groundSpeed : side;
        if (!std::isfinite(c.slip) || !std::isfinite(c.groundSpeed)) {
            c.slip = c.groundSpeed = 0;
            c.velocity = Vec3{};
        }
    }
}

void VehicleController::afterStep() {
    if (!vehicle) return;
    // Each wheel is posed in the body's own frame and set on the object where it stands now. The
    // two differ when the object was moved after the last step (a level puts the truck at its
    // start point in its first frame's update): posed in the world, the wheels would be drawn
    // where the body last was.
    const btTransform toBody = vehicle->getChassisWorldTransform().inverse();
    const btTransform here(toBt(object().worldRotation()), toBt(object().worldPosition()));
    for (int i = 0; i < vehicle->getNumWheels() && i < 4 && i < wheels.size(); ++i) {
        Object* w = wheels.items()[static_cast<size_t>(i)].getIfAlive();
        if (!w) continue;
        vehicle->updateWheelTransform(i, false);
        const btTransform t = here * (toBody * vehicle->getWheelInfo(i).m_worldTransform);
        w->setWorldPosition(fromBt(t.getOrigin()));
        w->setWorldRotation(fromBt(t.getRotation()));
    }
}

}  // namespace lh

// Driving: the axes become engine force on the rear wheels, brakes on all four (the handbrake
// locks the rear pair) and a front-wheel angle that follows the steering at a limited rate, so a
// key press turns the wheels over a few frames instead of at once.
#include "engine/physics/VehicleController.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace lh {

namespace {
constexpr float kReverseBelowKmh = 2.0f;   // below this speed "brake" means reverse, "throttle" drives
constexpr float kReverseShare = 0.6f;      // reverse gear pulls with this share of the engine
constexpr float kCoastBrakeShare = 0.05f;  // engine braking with no pedal pressed
constexpr float kSteerLocksPerSecond = 3.0f;
const char* const kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
}  // namespace

void VehicleController::onEnable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->addVehicle(*this);
}

void VehicleController::onDisable() {
    if (auto* w = engine().subsystem<PhysicsWorld>()) w->removeVehicle(*this);
}

float VehicleController::speedKmh() const { return vehicle ? vehicle->getCurrentSpeedKmHour() : 0.0f; }

void VehicleController::applyControls(float dt) {
    if (!vehicle) return;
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
    float force = 0, brake = 0;
    if (forward > 0) {
        if (speed < -kReverseBelowKmh) brake = std::max(brake, brakePower * forward);
        else force += enginePower * forward;
    }
    if (back > 0) {
        if (speed > kReverseBelowKmh) brake = std::max(brake, brakePower * back);
        else force -= enginePower * kReverseShare * back;
    }
    // No pedal: the engine brakes a rolling truck gently and holds a stopped one where it stands.
    if (forward <= 0 && back <= 0)
        brake = std::fabs(speed) < kReverseBelowKmh ? brakePower : brakePower * kCoastBrakeShare;
    if (brake > 0) force = 0;  // Bullet lets a pulling wheel ignore its brake: braking wins
    float rearBrake = handbrake ? std::max(brake, brakePower) : brake;
    if (handbrake) force = 0;

    float target = steer * maxSteer;
    float maxTurn = std::fabs(maxSteer) * kSteerLocksPerSecond * dt;
    steerDegrees_ += std::clamp(target - steerDegrees_, -maxTurn, maxTurn);

    for (int i = 0; i < vehicle->getNumWheels() && i < 4; ++i) {
        bool front = i < 2;
        vehicle->setSteeringValue(front ? steerDegrees_ * kDegToRad : 0.0f, i);
        vehicle->applyEngineForce(front ? 0.0f : force / 2, i);
        vehicle->setBrake(front ? brake : rearBrake, i);
    }
}

void VehicleController::afterStep() {
    if (!vehicle) return;
    for (int i = 0; i < vehicle->getNumWheels() && i < 4; ++i) {
        Object* w = object().findChild(kWheelNames[i]);
        if (!w) continue;
        vehicle->updateWheelTransform(i, true);
        const btTransform& t = vehicle->getWheelInfo(i).m_worldTransform;
        w->setWorldPosition(fromBt(t.getOrigin()));
        w->setWorldRotation(fromBt(t.getRotation()));
    }
}

}  // namespace lh

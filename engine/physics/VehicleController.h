// SPDX-License-Identifier: MIT
// A raycast vehicle on the RigidBody of the same object: four wheels at the corners of
// `trackWidth` × `wheelBase` around the body's origin (front toward +z), driven by the rear
// wheels and steered by the front ones. The player drives it through the driving axes; the objects
// `wheels` names (front left, front right, rear left, rear right) are posed from the wheels for
// drawing.
//
// The drive train is an engine with a torque curve behind an automatic gearbox: the rear wheels
// pull with the engine's torque at its present speed times the gear and final-drive ratios, the
// box shifts up and down by engine speed (pulling nothing for `shiftSeconds` while it shifts),
// and the engine's speed limit in top gear and in reverse gives the top speeds. Air drag and the
// rolling resistance of the ground under each wheel hold the truck back; the grip of that ground
// scales the tyres' friction (see engine/scene/Surface.h).
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Surface.h"

class btRaycastVehicle;

namespace lh {

class VehicleController : public Component {
public:
    // One wheel against the ground after the last physics step, for what the tyres leave behind
    // (dust, spray, marks) and what they sound like.
    struct WheelContact {
        bool onGround = false;
        Vec3 point;            // where the tyre touches the ground, world space
        Vec3 normal{0, 1, 0};  // the ground's normal there
        Surface ground = Surface::Default;
        Vec3 velocity;          // m/s of the tyre's contact point, along the ground
        float groundSpeed = 0;  // the length of that
        float slip = 0;         // m/s the tyre slides over the ground (sideways or locked)
        float water = 0;        // metres of water standing over the ground there
    };

    float engineTorque = 450;    // N·m at `peakTorqueRpm`, full throttle
    float idleRpm = 700;         // the engine never turns slower (the clutch slips below it)
    float peakTorqueRpm = 1400;  // the torque curve peaks here and falls towards `maxRpm`
    float maxRpm = 2600;         // the governor: no pull at or above this engine speed
    std::vector<float> gearRatios = {3.2f, 2.0f, 1.4f, 1.0f};
    float reverseRatio = 4.5f;
    float finalDrive = 5.44f;
    float shiftUpRpm = 2300;
    float shiftDownRpm = 1100;
    float shiftSeconds = 0.35f;
    float brakeForce = 20000;  // newtons over all four wheels at full brake
    float dragArea = 4.0f;     // drag coefficient times frontal area, m²
    float maxSteer = 32;       // degrees of the front wheels at full lock
    float steerSpeed = 96;     // degrees per second the front wheels turn at most
    float steerFadeKmh = 0;    // the lock halves at this speed and falls with its square (0: none)
    float wheelRadius = 0.5f;
    float suspensionRest = 0.45f;    // spring length at rest
    float suspensionStiffness = 28;  // per unit of the body's mass
    float suspensionDamping = 3.5f;
    float friction = 1.6f;       // tyre grip against the ground
    float rollInfluence = 0.1f;  // 0: the tyres' side forces act at the ground (full roll), 1: none
    float wheelBase = 4.2f;      // front to rear axle
    float trackWidth = 2.1f;     // left to right wheel
    float wheelHeight = 0;       // wheel attach height above the body's origin
    float wadingDepth = 1.1f;    // water deeper than this above the wheels' bottom drowns the engine
    bool playerControlled = true;
    ObjectList wheels;  // drawn wheels, FL, FR, RL, RR; a missing one is not posed

    void onEnable() override;
    void onDisable() override;
    void afterStep();  // physics world use: pose the wheel objects

    // Signed speed along the vehicle's forward axis, km/h (negative when reversing).
    float speedKmh() const;
    // Front-wheel angle now, degrees (positive: to the right).
    float steerAngle() const { return steerDegrees_; }
    // The gear engaged: 1 … gearRatios.size(), -1 for reverse.
    int gear() const { return gear_; }
    float engineRpm() const { return rpm_; }
    bool shifting() const { return shiftLeft_ > 0; }
    // Depth of water above the wheels' bottom (0 on dry ground), from the last physics step.
    float waterDepth() const { return waterDepth_; }
    // Metres of water over wheel `i`'s ground: water deep enough to reach the body, or a ford
    // that only wets the wheel.
    float waterAtWheel(int i) const { return std::max(waterDepth_, wheelContact(i).water); }
    // Water this deep over a wheel's ground splashes and keeps the tyre from squealing or marking.
    static constexpr float kWetDepth = 0.05f;
    bool drowned() const { return waterDepth_ > wadingDepth; }
    // Wheel `i` (FL, FR, RL, RR) against the ground after the last physics step.
    const WheelContact& wheelContact(int i) const { return contacts_[i >= 0 && i < 4 ? i : 0]; }
    // Engine torque at `rpm`, N·m, at full throttle.
    float torqueAt(float rpm) const;

    static void reflect(TypeBuilder<VehicleController>& t) {
        t.field("engineTorque", &VehicleController::engineTorque)
            .field("idleRpm", &VehicleController::idleRpm)
            .field("peakTorqueRpm", &VehicleController::peakTorqueRpm)
            .field("maxRpm", &VehicleController::maxRpm)
            .field("gearRatios", &VehicleController::gearRatios)
            .field("reverseRatio", &VehicleController::reverseRatio)
            .field("finalDrive", &VehicleController::finalDrive)
            .field("shiftUpRpm", &VehicleController::shiftUpRpm)
            .field("shiftDownRpm", &VehicleController::shiftDownRpm)
            .field("shiftSeconds", &VehicleController::shiftSeconds)
            .field("brakeForce", &VehicleController::brakeForce)
            .field("dragArea", &VehicleController::dragArea)
            .field("maxSteer", &VehicleController::maxSteer)
            .field("steerSpeed", &VehicleController::steerSpeed)
            .field("steerFadeKmh", &VehicleController::steerFadeKmh)
            .field("wheelRadius", &VehicleController::wheelRadius)
            .field("suspensionRest", &VehicleController::suspensionRest)
            .field("suspensionStiffness", &VehicleController::suspensionStiffness)
            .field("suspensionDamping", &VehicleController::suspensionDamping)
            .field("friction", &VehicleController::friction)
            .field("rollInfluence", &VehicleController::rollInfluence)
            .field("wheelBase", &VehicleController::wheelBase)
            .field("trackWidth", &VehicleController::trackWidth)
            .field("wheelHeight", &VehicleController::wheelHeight)
            .field("wadingDepth", &VehicleController::wadingDepth)
            .field("playerControlled", &VehicleController::playerControlled)
            .field("wheels", &VehicleController::wheels);
    }

    // Physics world use: the Bullet vehicle while it is in the world.
    btRaycastVehicle* vehicle = nullptr;
    bool reportedMissingBody = false;
    // Sets engine force, brakes, steering and the resisting forces for one step of `dt`, from the
    // driving axes and the ground under each wheel (from the last step; Default when in the air).
    void applyControls(float dt, const Surface (&ground)[4], float waterDepth);
    // Physics world use, after each step: notes where each wheel touched the ground, how it slid
    // and how deep the water stood over it (`water`, per wheel).
    void noteWheels(const float (&water)[4]);

private:
    float driveForce(float throttle, float forwardMs, bool reverse, float dt);

    float steerDegrees_ = 0;
    int gear_ = 1;
    float rpm_ = 0;
    float shiftLeft_ = 0;
    float waterDepth_ = 0;
    Surface ground_[4] = {};
    bool locked_[4] = {};  // the handbrake held the wheel this step: it slides, not rolls
    WheelContact contacts_[4] = {};
};

}  // namespace lh

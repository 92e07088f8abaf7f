// A raycast vehicle on the RigidBody of the same object: four wheels at the corners of
// `trackWidth` × `wheelBase` around the body's origin (front toward +z), driven by the rear
// wheels and steered by the front ones. The player drives it through the driving axes; wheel
// child objects "WheelFL", "WheelFR", "WheelRL", "WheelRR" are posed from the wheels for drawing.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

class btRaycastVehicle;

namespace lh {

class VehicleController : public Component {
public:
    float enginePower = 2500;  // driving force in newtons at full throttle
    float brakePower = 120;    // braking per wheel at full brake
    float maxSteer = 32;       // degrees of the front wheels at full lock
    float wheelRadius = 0.5f;
    float suspensionRest = 0.45f;    // spring length at rest
    float suspensionStiffness = 28;  // per unit of the body's mass
    float suspensionDamping = 3.5f;
    float friction = 1.6f;    // tyre grip against the ground
    float wheelBase = 4.2f;   // front to rear axle
    float trackWidth = 2.1f;  // left to right wheel
    float wheelHeight = 0;    // wheel attach height above the body's origin
    bool playerControlled = true;

    void onEnable() override;
    void onDisable() override;
    void afterStep();  // physics world use: pose the wheel objects

    // Signed speed along the vehicle's forward axis, km/h (negative when reversing).
    float speedKmh() const;
    // Front-wheel angle now, degrees (positive: to the right).
    float steerAngle() const { return steerDegrees_; }

    static void reflect(TypeBuilder<VehicleController>& t) {
        t.field("enginePower", &VehicleController::enginePower)
            .field("brakePower", &VehicleController::brakePower)
            .field("maxSteer", &VehicleController::maxSteer)
            .field("wheelRadius", &VehicleController::wheelRadius)
            .field("suspensionRest", &VehicleController::suspensionRest)
            .field("suspensionStiffness", &VehicleController::suspensionStiffness)
            .field("suspensionDamping", &VehicleController::suspensionDamping)
            .field("friction", &VehicleController::friction)
            .field("wheelBase", &VehicleController::wheelBase)
            .field("trackWidth", &VehicleController::trackWidth)
            .field("wheelHeight", &VehicleController::wheelHeight)
            .field("playerControlled", &VehicleController::playerControlled);
    }

    // Physics world use: the Bullet vehicle while it is in the world.
    btRaycastVehicle* vehicle = nullptr;
    bool reportedMissingBody = false;
    // Sets engine force, brakes and steering for one step of `dt` from the driving axes.
    void applyControls(float dt);

private:
    float steerDegrees_ = 0;
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// Which lamps a driver's pedals light: the same reading of the pedals as the vehicle's own
// (below walking pace "brake" means reverse).
#include "engine/physics/VehicleLights.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/VehicleController.h"

namespace lh {

namespace {
constexpr float kReverseBelowKmh = 2.0f;  // as the vehicle: below this "brake" backs up
constexpr float kPedal = 0.05f;           // a pedal touched, not resting

void show(const ObjectRef& lamps, bool on) {
    Object* o = lamps.getIfAlive();
    if (o && o->activeSelf() != on) o->setActive(on);
}
}  // namespace

void VehicleLights::fixedUpdate() {
    const auto* v = object().getComponent<VehicleController>();
    const bool driven = v && v->isActiveAndEnabled() && v->playerControlled;
    const float speed = v ? v->speedKmh() : 0.0f;
    float forward = 0, back = 0;
    bool handbrake = false;
    if (driven) {
        const Input& in = engine().input();
        forward = std::clamp(in.throttle, 0.0f, 1.0f);
        back = std::max(std::clamp(in.brake, 0.0f, 1.0f), std::clamp(-in.throttle, 0.0f, 1.0f));
        handbrake = in.handbrake;
    }
    braking_ =
        handbrake || (back > kPedal && speed > kReverseBelowKmh) || (forward > kPedal && speed < -kReverseBelowKmh);
    // In reverse: the pedal that backs the truck up is held. Rolling back down a slope is not.
    reversing_ = back > kPedal && speed <= kReverseBelowKmh;
    show(brakeLamps, braking_);
    show(reverseLamps, reversing_);
}

}  // namespace lh

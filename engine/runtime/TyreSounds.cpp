// SPDX-License-Identifier: MIT
#include "engine/runtime/TyreSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/VehicleController.h"
#include "engine/scene/Surface.h"

namespace lh {

namespace {
constexpr float kCrunchFullKmh = 50;  // rolling this fast on gravel all round crunches fully
constexpr float kSplashFromKmh = 3;   // slower than this the truck wades in without a splash
constexpr float kSkidFrom = 1.5f;     // m/s of sliding a tyre is heard at
constexpr float kSkidFull = 8.0f;     // m/s of sliding that sounds a full skid
}  // namespace

float TyreSounds::listen(const VehicleController& truck, WorldSound& sound, float dt) {
    const float speed = std::fabs(truck.speedKmh());
    float loose = 0;  // wheels' worth of gravel crunch (each ground's share of a full one)
    bool wetGround = false;
    float water = truck.waterDepth();  // the deepest water over a wheel
    float slide = 0;                   // m/s, the fastest heard slide of a tyre
    for (int i = 0; i < 4; ++i) {
        const VehicleController::WheelContact& c = truck.wheelContact(i);
        if (!c.onGround) continue;
        water = std::max(water, truck.waterAtWheel(i));
        const SurfaceRecord& ground = surfaceRecord(c.ground);
        if (ground.slideHeard) slide = std::max(slide, c.slip);
        loose += ground.crunch;
        wetGround = wetGround || ground.wet;
    }
    sound.gravel = loose > 0;
    sound.skid = water > VehicleController::kWetDepth
                     ? 0
                     : std::clamp((slide - kSkidFrom) / (kSkidFull - kSkidFrom), 0.0f, 1.0f);
    sound.crunch = loose > 0 ? std::clamp(loose / 4, 0.0f, 1.0f) * std::clamp(speed / kCrunchFullKmh, 0.0f, 1.0f) : 0;

    gap_ = std::max(0.0f, gap_ - std::max(dt, 0.0f));
    const bool wet = wetGround || water > VehicleController::kWetDepth;
    float splash = 0;
    if (wet && !wet_ && speed > kSplashFromKmh && gap_ <= 0) {
        splash = std::clamp(speed / 40.0f, 0.3f, 1.0f);
        gap_ = kSplashGap;
    }
    wet_ = wet;
    return splash;
}

}  // namespace lh

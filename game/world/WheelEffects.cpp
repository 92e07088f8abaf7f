// SPDX-License-Identifier: MIT
#include "game/world/WheelEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Surface.h"
#include "engine/scene/TyreMarks.h"

namespace game {

namespace {
constexpr float kEase = 5.0f;      // per second: how fast an effect follows the wheel
constexpr float kMarkJump = 6.0f;  // metres: a wheel that moved farther in a frame was put back
}  // namespace

WheelEffects::Spray WheelEffects::sprayFor(const lh::VehicleController::WheelContact& c, float waterDepth) {
    // Deeper than a puddle, a wheel throws up the water it is in, whatever its bed.
    const bool inWater = waterDepth > lh::VehicleController::kWetDepth;
    if (!inWater && !c.onGround) return {};
    const lh::SurfaceSpray& spray = lh::surfaceRecord(inWater ? lh::Surface::Water : c.ground).spray;
    if (!spray.kind) return {};
    return {lh::gfx::particleKind(*spray.kind).name, spray.rate(c.groundSpeed, c.slip)};
}

void WheelEffects::lateUpdate() {
    auto* truck = object().getComponent<lh::VehicleController>();
    if (!truck) return;
    const float dt = engine().time().deltaTime();
    const float ease = std::clamp(kEase * dt, 0.0f, 1.0f);
    lh::TyreMarks* tyreMarks = nullptr;
    if (lh::Object* m = marks.getIfAlive()) tyreMarks = m->getComponent<lh::TyreMarks>();
    const lh::ObjectRef* effects[4] = {&frontLeft, &frontRight, &rearLeft, &rearRight};
    for (int i = 0; i < 4; ++i) {
        const lh::VehicleController::WheelContact& c = truck->wheelContact(i);
        const float water = truck->waterAtWheel(i);
        if (lh::Object* o = effects[i]->getIfAlive()) {
            if (auto* fx = o->getComponent<lh::ParticleEffect>()) {
                const Spray want = sprayFor(c, water);
                // A new kind starts at once; an effect with nothing to throw fades out as it was.
                if (!want.kind.empty() && want.kind != fx->kind) fx->kind = want.kind;
                fx->rate += ((want.kind.empty() ? 0.0f : want.rate) - fx->rate) * ease;
                if (fx->rate < 0.01f) fx->rate = 0;
                fx->velocity = c.velocity;
                if (c.onGround) {
                    lh::Vec3 at = c.point;
                    // In water the splash is thrown up at the surface, not from the bed.
                    if (fx->kind == lh::gfx::particleKind(lh::gfx::ParticleKind::Splash).name)
                        at.y += std::min(water, 1.2f);
                    o->setWorldPosition(at);
                }
            }
        }
        Track& t = tracks_[i];
        const bool skid = c.onGround && c.slip > skidSlip && lh::surfaceRecord(c.ground).takesMarks &&
                          water <= lh::VehicleController::kWetDepth;
        if (!skid || !tyreMarks) {
            t.skidding = false;
            continue;
        }
        if (!t.skidding || lh::length(c.point - t.last) > kMarkJump) {
            t.skidding = true;
            t.last = c.point;
            continue;
        }
        if (lh::length(c.point - t.last) >= std::max(markStep, 0.05f)) {
            tyreMarks->lay(t.last, c.point, std::clamp(c.slip / 8.0f, 0.35f, 1.0f));
            t.last = c.point;
        }
    }
}

}  // namespace game

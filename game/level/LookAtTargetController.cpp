// SPDX-License-Identifier: MIT
// Without a live target the pointer keeps its rotation; standing on the target gives no direction
// to face, so the rotation is kept then too.
#include "game/level/LookAtTargetController.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void LookAtTargetController::lateUpdate() {
    lh::Object* target = Target.getIfAlive();
    if (!target) return;
    lh::Object& self = object();
    lh::Vec3 toTarget = target->worldPosition() - self.worldPosition();
    if (lh::length(toTarget) < 1e-6f) return;
    lh::Quat facing = lh::lookRotation(toTarget);
    if (smooth) self.setWorldRotation(lh::slerp(self.worldRotation(), facing, time().deltaTime() * damping));
    else self.setWorldRotation(facing);
}

void LookAtTargetController::reflect(lh::TypeBuilder<LookAtTargetController>& t) {
    t.field("Target", &LookAtTargetController::Target)
        .field("smooth", &LookAtTargetController::smooth)
        .field("damping", &LookAtTargetController::damping);
}

}  // namespace game

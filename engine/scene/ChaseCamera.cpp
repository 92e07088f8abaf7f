// SPDX-License-Identifier: MIT
// Following the truck.
#include "engine/scene/ChaseCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace lh {

namespace {
// Farther than this from where it should be (a level start, a restart), the camera jumps there.
constexpr float kSnapDistance = 60.0f;
}  // namespace

void ChaseCamera::lateUpdate() {
    bool toggle = !toggleAction.empty() && engine().input().actionPressedThisFrame(toggleAction);
    for (const std::string& key : toggleKeys) toggle = toggle || engine().input().keyPressedThisFrame(key);
    if (toggle) ToggleView();
    Object& t = target.get();
    const Vec3 at = t.worldPosition();
    Vec3 fwd = t.worldRotation().rotate(Vec3{0, 0, 1});
    fwd.y = 0;
    // A truck on its nose or its roof has no heading to follow: keep the last one.
    if (length(fwd) > 0.2f) heading_ = normalized(fwd);
    const float d = highView ? highDistance : distance, h = highView ? highHeight : height;
    const Vec3 wanted = at - heading_ * d + Vec3{0, h, 0};
    // Unscaled time: the view still settles (after a toggle) while the game is paused.
    const float dt = time().unscaledDeltaTime();
    if (!placed_ || lh::distance(position_, wanted) > kSnapDistance) {
        position_ = wanted;
        placed_ = true;
    } else {
        const float k = 1.0f - std::exp(-std::max(smoothing, 0.0f) * dt);
        position_ = position_ + (wanted - position_) * k;
    }
    object().setWorldPosition(position_);
    object().setWorldRotation(lookRotation(at + Vec3{0, lookHeight, 0} - position_));
}

}  // namespace lh

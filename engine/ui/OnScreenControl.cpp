// SPDX-License-Identifier: MIT
// On-screen driving controls into the driving axes.
#include "engine/ui/OnScreenControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/DrivingAxes.h"
#include "engine/ui/UiButton.h"

namespace lh {

void OnScreenControl::start() {
    // The path keeps controls on different objects apart; two on one object would share a source.
    source_ = "touch:" + object().path();
    if (!object().getComponent<UiButton>())
        log().error("OnScreenControl on " + object().path() + " has no UiButton to press; it does nothing");
}

bool OnScreenControl::pressing() const {
    const UiButton* b = object().getComponent<UiButton>();
    return b && b->held() && isActiveAndEnabled();
}

void OnScreenControl::update() {
    auto* axes = engine().subsystem<DrivingAxes>();
    // Nothing is sent on release, not even a zero input; a held control repeats its input on each
    // update.
    if (!axes || !pressing()) return;
    // Clamping keeps the direction with the axis: an amount of -0.5 becomes 0, so a left arrow
    // cannot steer right.
    const float a = std::clamp(amount, 0.0f, 1.0f);
    DrivingInput in;
    switch (axis) {
        case DrivingAxis::Throttle: in.throttle = a; break;
        case DrivingAxis::Brake: in.brake = a; break;
        // Left is negative steering, so an amount of 0.6 gives -0.6; the handbrake ignores the
        // amount.
        case DrivingAxis::Left: in.steer = -a; break;
        case DrivingAxis::Right: in.steer = a; break;
        case DrivingAxis::Handbrake: in.handbrake = true; break;
    }
    axes->setSource(source_, in);
}

}  // namespace lh

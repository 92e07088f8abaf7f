// SPDX-License-Identifier: MIT
// Drag-to-rotate from the first touch of the frame.
#include "game/world/TouchOrbit.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace game {

namespace {
// Wraps once only: a value just outside 0..360 comes back in, 0 and 360 themselves stay.
float wrapOnce(float a) { return a < 0 ? a + 360.0f : (a > 360.0f ? a - 360.0f : a); }
}  // namespace

void TouchOrbit::reflect(lh::TypeBuilder<TouchOrbit>& t) {
    t.field("firstpoint", &TouchOrbit::firstpoint)
        .field("secondpoint", &TouchOrbit::secondpoint)
        .field("xAngle", &TouchOrbit::xAngle)
        .field("yAngle", &TouchOrbit::yAngle)
        .field("xAngTemp", &TouchOrbit::xAngTemp)
        .field("yAngTemp", &TouchOrbit::yAngTemp);
}

void TouchOrbit::update() {
    const lh::Input& in = engine().input();
    if (in.touchCount() == 0) return;
    // A minimised window has no size to measure a drag against; the angles wait for it.
    if (in.screenWidth <= 0 || in.screenHeight <= 0) return;
    const lh::Touch& touch = in.touches().front();

    if (touch.phase == lh::TouchPhase::Began) {
        firstpoint = {touch.position.x, touch.position.y, 0};
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    }
    if (touch.phase != lh::TouchPhase::Moved) return;
    secondpoint = {touch.position.x, touch.position.y, 0};

    const float width = static_cast<float>(in.screenWidth), height = static_cast<float>(in.screenHeight);
    yAngle = wrapOnce(yAngTemp + ((secondpoint.y - firstpoint.y) * -90.0f) / height);
    // Tipped over the top, the object faces the other way, so a drag to the right turns it back.
    float d = ((secondpoint.x - firstpoint.x) * 180.0f) / width;
    if (yAngle > 90.0f && yAngle < 270.0f) d = -d;
    xAngle = wrapOnce(xAngTemp + d);

    object().setWorldRotation(lh::Quat::euler(yAngle, xAngle, 0));
}

}  // namespace game

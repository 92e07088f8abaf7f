// SPDX-License-Identifier: MIT
// A camera that follows its target from behind: it trails the target's heading at `distance`
// metres and `height` above, eases towards that spot (`smoothing` per second: larger is
// stiffer) and looks at a point just above the target. A toggle key swaps to a higher, farther
// view of the road ahead and back. Its object keeps its Camera; this only moves the object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class ChaseCamera : public Component {
public:
    ObjectRef target;
    float distance = 12.5f;
    float height = 5.0f;
    float smoothing = 5.0f;
    float lookHeight = 1.5f;     // the point looked at, above the target's origin
    float highDistance = 22.0f;  // the higher view
    float highHeight = 15.0f;
    std::vector<std::string> toggleKeys;  // keys besides those bound to the action
    std::string toggleAction = "camera";  // the player's binding (C and the Y button by default)
    bool highView = false;

    void onEnable() override { placed_ = false; }
    void lateUpdate() override;

    static void reflect(TypeBuilder<ChaseCamera>& t) {
        t.field("target", &ChaseCamera::target)
            .field("distance", &ChaseCamera::distance)
            .field("height", &ChaseCamera::height)
            .field("smoothing", &ChaseCamera::smoothing)
            .field("lookHeight", &ChaseCamera::lookHeight)
            .field("highDistance", &ChaseCamera::highDistance)
            .field("highHeight", &ChaseCamera::highHeight)
            .field("toggleKeys", &ChaseCamera::toggleKeys)
            .field("toggleAction", &ChaseCamera::toggleAction)
            .field("highView", &ChaseCamera::highView)
            .op("ToggleView", &ChaseCamera::ToggleView);
    }
    void ToggleView() { highView = !highView; }

private:
    bool placed_ = false;
    Vec3 position_;
    Vec3 heading_{0, 0, 1};
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// Moves its object along a Bezier path at an even speed, one stretch per physics step (scaled
// time), facing the direction of travel when `orient` is set. With `loop` it starts over at the
// first point after the last; otherwise it stops at the end. A RigidBody on the object is made
// kinematic, so what stands on it (the truck on a carrier deck) is carried along. Disabling the
// component stops the object where it is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BezierPath.h"

namespace lh {

class PathMover : public Component {
public:
    std::vector<Vec3> points;  // world positions: p0, c1, c2, p1, c2, c3, p2, …
    float speed = 5;           // world units per second
    bool loop = true;
    bool orient = true;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

    float travelled() const { return travelled_; }  // distance along the path so far
    const BezierPath& path() const { return path_; }

    static void reflect(TypeBuilder<PathMover>& t) {
        t.field("points", &PathMover::points)
            .field("speed", &PathMover::speed)
            .field("loop", &PathMover::loop)
            .field("orient", &PathMover::orient);
    }

private:
    void rebuildIfChanged();

    BezierPath path_;
    std::vector<Vec3> builtFrom_;
    float travelled_ = 0;
    bool reported_ = false;
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// The path mover: distance grows by speed × step; position and heading come from the arc-length
// table, so a curve with unevenly spaced control points is still travelled at an even speed.
#include "engine/physics/PathMover.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"

namespace lh {

void PathMover::awake() { rebuildIfChanged(); }

void PathMover::onEnable() {
    if (auto* rb = object().getComponent<RigidBody>(); rb && !rb->isKinematic()) {
        log().warning("PathMover on " + object().path() + ": its RigidBody is made kinematic, so the path moves it");
        rb->setKinematic(true);
    }
}

void PathMover::rebuildIfChanged() {
    if (points == builtFrom_ && (!path_.empty() || reported_)) return;
    builtFrom_ = points;
    std::string error = path_.build(points);
    if (!error.empty() && !reported_) {
        reported_ = true;
        log().error("PathMover on " + object().path() + ": points: " + error);
    }
}

void PathMover::fixedUpdate() {
    rebuildIfChanged();
    if (path_.empty()) return;
    float total = path_.length();
    travelled_ += speed * Time::kFixedStep;
    if (loop && total > 0) {
        travelled_ = std::fmod(travelled_, total);
        if (travelled_ < 0) travelled_ += total;
    } else {
        travelled_ = std::fmax(0.0f, std::fmin(travelled_, total));
    }
    object().setWorldPosition(path_.pointAt(travelled_));
    if (orient) object().setWorldRotation(lookRotation(path_.directionAt(travelled_)));
}

}  // namespace lh

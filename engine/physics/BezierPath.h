// SPDX-License-Identifier: MIT
// A chain of cubic Bezier segments (control points p0, c1, c2, p1, c2', c3', p2, …: 3n + 1 points)
// measured by arc length, so a mover can travel it at an even speed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lh {

class BezierPath {
public:
    // Replaces the curve; returns an error text for a point count that is not 3n + 1 (n ≥ 1).
    std::string build(const std::vector<Vec3>& points);
    bool empty() const { return samples_.size() < 2; }
    float length() const { return empty() ? 0.0f : samples_.back().distance; }
    // The point `distance` along the curve from its start (clamped to the ends), and the unit
    // direction of travel there.
    Vec3 pointAt(float distance) const;
    Vec3 directionAt(float distance) const;

private:
    struct Sample {
        float distance;
        int segment;
        float t;
    };
    Vec3 evaluate(int segment, float t) const;
    Vec3 derivative(int segment, float t) const;
    const Sample* locate(float distance, float& t, int& segment) const;

    std::vector<Vec3> points_;
    std::vector<Sample> samples_;
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// Arc-length table: each segment is cut into short chords; a look-up interpolates the curve
// parameter between the two chords around a distance.
#include "engine/physics/BezierPath.h"

#include <algorithm>

namespace lh {

namespace {
// build adds up short chords into a table of distance, segment and t; pointAt and directionAt have
// locate turn a distance into a segment and t, then evaluate the cubic or its derivative there.
// Neighbouring segments share an end point, so segment s starts at points_[3 * s]. Until build
// succeeds the table is empty and both queries return fixed defaults.
constexpr int kChordsPerSegment = 32;
}

std::string BezierPath::build(const std::vector<Vec3>& points) {
    points_.clear();
    samples_.clear();
    // Both lists are already cleared, so a rejected count leaves an empty path, not the old curve.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return "expected 3n + 1 control points (4, 7, 10…), found " + std::to_string(points.size());
    points_ = points;
    int segments = static_cast<int>((points.size() - 1) / 3);
    float total = 0;
    Vec3 last = points_[0];
    // The start gets its own sample; later segments skip t = 0, which is the previous end. Two
    // segments make 65 samples.
    samples_.push_back({0, 0, 0});
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= kChordsPerSegment; ++i) {
            float t = static_cast<float>(i) / kChordsPerSegment;
            Vec3 p = evaluate(s, t);
            total += distance(p, last);
            last = p;
            samples_.push_back({total, s, t});
        }
    }
    return {};
}

Vec3 BezierPath::evaluate(int segment, float t) const {
    const Vec3* p = &points_[static_cast<size_t>(segment) * 3];
    float u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

Vec3 BezierPath::derivative(int segment, float t) const {
    const Vec3* p = &points_[static_cast<size_t>(segment) * 3];
    float u = 1 - t;
    return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
}

const BezierPath::Sample* BezierPath::locate(float d, float& t, int& segment) const {
    d = std::clamp(d, 0.0f, length());
    auto it =
        std::lower_bound(samples_.begin(), samples_.end(), d, [](const Sample& s, float v) { return s.distance < v; });
    // For d = 0 the search gives the first sample; stepping on keeps it - 1 valid.
    if (it == samples_.begin()) ++it;
    if (it == samples_.end()) --it;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    float span = b.distance - a.distance;
    // Coinciding samples have no span to divide by. Between distances 2 and 4, d = 2.5 gives f =
    // 0.25.
    float f = span > 0 ? (d - a.distance) / span : 0;
    // Chords that cross into the next segment start at t = 0 of it.
    float ta = a.segment == b.segment ? a.t : 0.0f;
    t = ta + (b.t - ta) * f;
    segment = b.segment;
    return &b;
}

Vec3 BezierPath::pointAt(float d) const {
    if (empty()) return points_.empty() ? Vec3{} : points_[0];
    float t;
    int s;
    locate(d, t, s);
    return evaluate(s, t);
}

Vec3 BezierPath::directionAt(float d) const {
    if (empty()) return {0, 0, 1};
    float t;
    int s;
    locate(d, t, s);
    Vec3 v = derivative(s, t);
    // The derivative vanishes where control points coincide, such as p[0] and p[1] at t = 0; a
    // short chord around t then gives the direction.
    if (lh::length(v) < 1e-6f) v = evaluate(s, std::min(1.0f, t + 0.01f)) - evaluate(s, std::max(0.0f, t - 0.01f));
    return normalized(v);
}

}  // namespace lh

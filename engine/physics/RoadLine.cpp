#include "engine/physics/RoadLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace lh {

namespace {
float flatLength(Vec3 v) { return std::hypot(v.x, v.z); }
Vec3 flatUnit(Vec3 v) {
    float l = flatLength(v);
    return l > 1e-6f ? Vec3{v.x / l, 0, v.z / l} : Vec3{0, 0, 1};
}
}  // namespace

std::optional<RoadLine::Spot> RoadLine::behind(Vec3 p, float back) const {
    if (points.size() < 2) return std::nullopt;
    std::vector<Vec3> w;
    w.reserve(points.size());
    for (Vec3 q : points) w.push_back(object().transformPoint(q));
    // The nearest point of the line to `p` across the ground: segment `best` at share `bestT`.
    size_t best = 0;
    float bestT = 0, bestD = 1e30f;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        Vec3 a = w[i], d = w[i + 1] - w[i];
        float len2 = d.x * d.x + d.z * d.z;
        float t = len2 > 1e-9f ? std::clamp(((p.x - a.x) * d.x + (p.z - a.z) * d.z) / len2, 0.0f, 1.0f) : 0.0f;
        float dist = flatLength(a + d * t - p);
        if (dist < bestD) {
            bestD = dist;
            best = i;
            bestT = t;
        }
    }
    // Walk back along the line.
    size_t seg = best;
    float along = bestT * flatLength(w[seg + 1] - w[seg]);
    float left = std::max(0.0f, back);
    while (left > along && seg > 0) {
        left -= along;
        --seg;
        along = flatLength(w[seg + 1] - w[seg]);
    }
    along = std::max(0.0f, along - left);
    Vec3 d = w[seg + 1] - w[seg];
    float len = flatLength(d);
    float t = len > 1e-6f ? along / len : 0.0f;
    return Spot{w[seg] + d * t, flatUnit(d), bestD};
}

}  // namespace lh

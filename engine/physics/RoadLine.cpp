// SPDX-License-Identifier: MIT
// The road line's geometry: distances along it are measured on the ground plane, so a climb does
// not stretch the careful speeds laid out along it. The world points are kept until the points or
// the object move.
#include "engine/physics/RoadLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/StructureVersion.h"

namespace lh {

namespace {

float flat(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

void RoadLine::rebuild() const {
    const Object& o = object();
    Vec3 at = o.worldPosition(), scale = o.worldScale();
    Quat rot = o.worldRotation();
    bool moved = !(at == builtAt_) || !(scale == builtScale_) || rot.x != builtRotation_.x ||
                 rot.y != builtRotation_.y || rot.z != builtRotation_.z || rot.w != builtRotation_.w;
    // Compared as bytes: asked many times a frame, and any change at all rebuilds.
    static_assert(std::is_trivially_copyable_v<Vec3>);
    bool same = points.size() == builtFrom_.size() && cumulative_.size() == points.size() &&
                (points.empty() || std::memcmp(points.data(), builtFrom_.data(), points.size() * sizeof(Vec3)) == 0);
    if (same && !moved) return;
    for (Asked& a : asked_) a.valid = false;
    builtFrom_ = points;
    builtAt_ = at;
    builtScale_ = scale;
    builtRotation_ = rot;
    world_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) world_[i] = o.transformPoint(points[i]);
    cumulative_.assign(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) cumulative_[i] = cumulative_[i - 1] + flat(world_[i - 1], world_[i]);
    // Boxes around each stretch of segments, a little larger than the points (rounding in the
    // nearest point's arithmetic never puts it outside).
    stretches_.clear();
    for (size_t first = 0; first + 1 < points.size(); first += kStretch) {
        Stretch c{INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (size_t i = first; i <= std::min(points.size() - 1, first + kStretch); ++i) {
            c.minX = std::min(c.minX, world_[i].x);
            c.maxX = std::max(c.maxX, world_[i].x);
            c.minZ = std::min(c.minZ, world_[i].z);
            c.maxZ = std::max(c.maxZ, world_[i].z);
        }
        const float margin = 0.05f + 1e-5f * std::max({std::fabs(c.minX), std::fabs(c.maxX), std::fabs(c.minZ),
                                                       std::fabs(c.maxZ)});
        c.minX -= margin;
        c.maxX += margin;
        c.minZ -= margin;
        c.maxZ += margin;
        stretches_.push_back(c);
    }
}

float RoadLine::length() const {
    rebuild();
    return cumulative_.empty() ? 0.0f : cumulative_.back();
}

size_t RoadLine::segmentAt(float along) const {
    // The segment [i, i + 1] holding `along`; callers have at least two points.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), along);
    size_t i = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
    return std::min(i, points.size() - 2);
}

RoadLine::Place RoadLine::locate(Vec3 p, float from, float to) const {
    rebuild();
    // The same question twice in a row (the finish zone every frame, the truck asked by the
    // display and the autopilot) is answered from the last answers until the line changes.
    for (const Asked& a : asked_)
        if (a.valid && a.from == from && a.to == to && a.p.x == p.x && a.p.y == p.y && a.p.z == p.z) return a.place;
    Place best;
    if (points.empty()) return best;
    if (points.size() == 1) {
        best.distance = flat(world_[0], p);
        return best;
    }
    // Compared squared; the nearest segment's distance is then worked out as before. Stretches of
    // segments whose box lies farther than the nearest found so far are passed over, starting
    // with the stretch of the last answer; of equally near segments the first along still wins.
    float bestSquared = INFINITY;
    float bestX = 0, bestZ = 0;
    size_t bestIndex = SIZE_MAX;
    auto consider = [&](size_t i) {
        if (cumulative_[i + 1] < from || cumulative_[i] > to) return;
        Vec3 a = world_[i], b = world_[i + 1];
        float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
        float t = len2 > 1e-9f ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
        float qx = a.x + dx * t, qz = a.z + dz * t;
        float ex = p.x - qx, ez = p.z - qz, d2 = ex * ex + ez * ez;
        if (d2 < bestSquared || (d2 == bestSquared && i < bestIndex)) {
            bestSquared = d2;
            bestIndex = i;
            bestX = ex;
            bestZ = ez;
            best.along = cumulative_[i] + t * std::sqrt(len2);
            // Right of a heading (dx, dz) is (dz, -dx): heading 0 drives along +z, right is +x.
            float l = std::sqrt(len2);
            best.side = l > 1e-6f ? (ex * dz - ez * dx) / l : 0.0f;
        }
    };
    auto scan = [&](size_t chunk) {
        const Stretch& c = stretches_[chunk];
        float ox = std::max({c.minX - p.x, 0.0f, p.x - c.maxX}), oz = std::max({c.minZ - p.z, 0.0f, p.z - c.maxZ});
        if (ox * ox + oz * oz > bestSquared) return;
        const size_t end = std::min(points.size() - 1, (chunk + 1) * kStretch);
        for (size_t i = chunk * kStretch; i < end; ++i) consider(i);
    };
    const size_t hint = std::min(lastSegment_ / kStretch, stretches_.size() - 1);
    scan(hint);
    for (size_t c = 0; c < stretches_.size(); ++c)
        if (c != hint) scan(c);
    if (bestIndex != SIZE_MAX) lastSegment_ = bestIndex;
    best.distance = bestSquared < INFINITY ? std::hypot(bestX, bestZ) : INFINITY;
    asked_[nextAsked_] = Asked{p, from, to, best, true};
    nextAsked_ = (nextAsked_ + 1) % asked_.size();
    return best;
}

Vec3 RoadLine::pointAt(float along) const {
    rebuild();
    if (points.empty()) return {};
    if (points.size() == 1) return world_[0];
    along = std::clamp(along, 0.0f, cumulative_.back());
    size_t i = segmentAt(along);
    float seg = cumulative_[i + 1] - cumulative_[i];
    float t = seg > 1e-6f ? (along - cumulative_[i]) / seg : 0.0f;
    return world_[i] + (world_[i + 1] - world_[i]) * t;
}

Vec3 RoadLine::directionAt(float along) const {
    rebuild();
    if (points.size() < 2) return {0, 0, 1};
    size_t i = segmentAt(std::clamp(along, 0.0f, cumulative_.back()));
    Vec3 d = world_[i + 1] - world_[i];
    d.y = 0;
    return lh::length(d) > 1e-6f ? normalized(d) : Vec3{0, 0, 1};
}

float RoadLine::speedAt(float along) const {
    rebuild();
    if (speeds.size() != points.size() || points.size() < 2) return speeds.empty() ? 30.0f : speeds.front();
    along = std::clamp(along, 0.0f, cumulative_.back());
    size_t i = segmentAt(along);
    // The slower of the two ends: a slow stretch starts where its first point says so.
    return std::min(speeds[i], speeds[i + 1]);
}

std::optional<RoadLine::Spot> RoadLine::behind(Vec3 p, float back) const {
    rebuild();
    if (world_.size() < 2) return std::nullopt;
    Place at = locate(p);
    float to = std::max(0.0f, at.along - std::max(0.0f, back));
    return Spot{pointAt(to), directionAt(to), at.distance};
}

RoadLine* RoadLine::live(Scene& scene) {
    // The autopilot, the driving display and the recovery ask every frame: the scene is walked
    // again only when its structure has changed (objects or components added, removed, shown,
    // hidden, enabled or disabled), which also covers a scene destroyed and another made in its
    // place.
    static const Scene* walked = nullptr;
    static unsigned long walkedVersion = 0;
    static std::vector<RoadLine*> all;
    if (walked != &scene || walkedVersion != structureVersion()) {
        all.clear();
        for (auto& root : scene.roots()) root->getComponentsInChildren(all);
        walked = &scene;
        walkedVersion = structureVersion();
    }
    RoadLine* fallback = nullptr;
    for (RoadLine* r : all) {
        if (!r->object().activeInHierarchy() || !r->enabled() || !r->follow) continue;
        if (!r->fallback) return r;
        if (!fallback) fallback = r;
    }
    return fallback;
}

}  // namespace lh

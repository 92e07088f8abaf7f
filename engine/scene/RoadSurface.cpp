// SPDX-License-Identifier: MIT
// A road's drawn strip.
#include "engine/scene/RoadSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/MeshBuilder.h"

namespace lh {

namespace {

std::uint64_t mix(std::uint64_t h, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h ^= bits;
    return h * 1099511628211ull;
}

Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}; }

}  // namespace

std::uint64_t RoadSurface::shapeKey() const {
    std::uint64_t h = 14695981039346656037ull;
    h = mix(mix(h, width), repeat);
    for (const Vec3& p : points) h = mix(mix(mix(h, p.x), p.y), p.z);
    return h;
}

gfx::MeshData roadSurfaceMesh(const std::vector<Vec3>& input, float width, float repeat, float skirt) {
    std::vector<Vec3> pts;
    for (const Vec3& p : input)
        if (pts.empty() || gfx::length(p - pts.back()) >= 0.01f) pts.push_back(p);
    gfx::MeshBuilder b;
    if (pts.size() < 2 || width <= 0) return b.take();
    if (repeat <= 0) repeat = width;
    const float half = width / 2;
    const int n = static_cast<int>(pts.size());
    // Per point: the unit direction across the road to its right on the ground plane, and how far
    // along it each edge lies (more than half the width at a bend, so the edges keep their width).
    std::vector<Vec3> across(pts.size());
    std::vector<float> reach(pts.size(), half);
    auto dirOf = [&](int a, int c) {
        const Vec3 d = gfx::normalize(flat(pts[static_cast<size_t>(c)] - pts[static_cast<size_t>(a)]));
        return gfx::length(d) > 0.5f ? d : Vec3{0, 0, 1};
    };
    for (int i = 0; i < n; ++i) {
        const Vec3 in = dirOf(std::max(i - 1, 0), std::max(i, 1));
        const Vec3 out = dirOf(std::min(i, n - 2), std::min(i + 1, n - 1));
        Vec3 mid = gfx::normalize(in + out);
        if (gfx::length(mid) < 0.5f) mid = out;
        across[static_cast<size_t>(i)] = Vec3{mid.z, 0, -mid.x};   // right of travel
        const float cosHalf = std::max(gfx::dot(mid, out), 0.5f);  // at most twice the width at a corner
        reach[static_cast<size_t>(i)] = half / cosHalf;
    }
    float travelled = 0;
    std::uint32_t prev[4] = {};
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (i > 0) travelled += gfx::length(flat(pts[k] - pts[k - 1]));
        const float v = travelled / repeat;
        // The slope along the road tilts the normal back from the way it climbs.
        const Vec3 ahead =
            pts[static_cast<size_t>(std::min(i + 1, n - 1))] - pts[static_cast<size_t>(std::max(i - 1, 0))];
        const float run = std::max(gfx::length(flat(ahead)), 0.01f);
        const Vec3 forward = gfx::normalize(flat(ahead));
        const Vec3 up = gfx::normalize(Vec3{0, 1, 0} - forward * (ahead.y / run));
        const Vec3 side = across[k] * reach[k];
        const Vec3 left = pts[k] - side, right = pts[k] + side;
        const Vec3 down{0, -skirt, 0};
        const std::uint32_t l = b.addVertex(left, up, 0, v);
        const std::uint32_t r = b.addVertex(right, up, 1, v);
        const std::uint32_t ls = b.addVertex(left + down, across[k] * -1.0f, 0, v);
        const std::uint32_t rs = b.addVertex(right + down, across[k], 1, v);
        if (i > 0) {
            // Seen from above, left-to-right then forward runs clockwise; the front faces up.
            b.addIndexedTriangle(prev[0], l, prev[1]);
            b.addIndexedTriangle(prev[1], l, r);
            if (skirt > 0) {
                b.addIndexedTriangle(prev[2], ls, prev[0]);
                b.addIndexedTriangle(prev[0], ls, l);
                b.addIndexedTriangle(prev[1], r, prev[3]);
                b.addIndexedTriangle(prev[3], r, rs);
            }
        }
        prev[0] = l;
        prev[1] = r;
        prev[2] = ls;
        prev[3] = rs;
    }
    return b.take();
}

}  // namespace lh

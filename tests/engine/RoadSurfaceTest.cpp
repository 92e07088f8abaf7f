// SPDX-License-Identifier: MIT
// A road's drawn strip: as wide as the road round a bend (its corners mitred), lying on the
// road's top and tilted with its climbs, the texture's repeats counted along it in metres, and
// nothing for a line too short to draw.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/RoadSurface.h"

namespace {

using lh::Vec3;

// The strip's top vertices (every fourth vertex is a left top, the next a right top).
struct Edge {
    Vec3 left, right, upLeft;
    float v = 0;
};
Edge edgeAt(const lh::gfx::MeshData& m, int point) {
    const auto& l = m.vertices[static_cast<size_t>(point) * 4];
    const auto& r = m.vertices[static_cast<size_t>(point) * 4 + 1];
    return {l.position, r.position, l.normal, l.v};
}

TEST(RoadSurface, KeepsItsWidthRoundABendAndItsEdgesOnTheRoad) {
    // North 10 m, then east 10 m: a right-angle corner at (0, 0, 10).
    const lh::gfx::MeshData m = lh::roadSurfaceMesh({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 8, 8);
    ASSERT_EQ(m.vertices.size(), 12u);
    const Edge start = edgeAt(m, 0), corner = edgeAt(m, 1), end = edgeAt(m, 2);
    EXPECT_NEAR(start.left.x, -4, 1e-4f) << "left of travel along +z is -x";
    EXPECT_NEAR(start.right.x, 4, 1e-4f);
    // At the corner the edges lie on the bisector, where both straight edges meet: the inner one
    // at (4, 6), the outer at (-4, 14).
    EXPECT_NEAR(corner.right.x, 4, 1e-3f);
    EXPECT_NEAR(corner.right.z, 6, 1e-3f);
    EXPECT_NEAR(corner.left.x, -4, 1e-3f);
    EXPECT_NEAR(corner.left.z, 14, 1e-3f);
    EXPECT_NEAR(end.left.z, 14, 1e-4f) << "left of travel along +x is +z";
    EXPECT_NEAR(end.right.z, 6, 1e-4f);
    // The texture runs once across and once every 8 m along.
    EXPECT_FLOAT_EQ(m.vertices[0].u, 0);
    EXPECT_FLOAT_EQ(m.vertices[1].u, 1);
    EXPECT_NEAR(end.v, 20.0f / 8, 1e-4f);
    // Every face of the top looks up; the edge faces look out to the sides.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        const Vec3 n = lh::cross(b - a, c - a);
        const bool top = std::fabs(a.y) < 1e-4f && std::fabs(b.y) < 1e-4f && std::fabs(c.y) < 1e-4f;
        if (top) EXPECT_GT(n.y, 0) << "face " << i / 3;
        else EXPECT_NEAR(n.y, 0, 1e-3f) << "face " << i / 3;
    }
}

TEST(RoadSurface, LiesOnAClimbTiltedWithIt) {
    // 16 % up over 25 m.
    const lh::gfx::MeshData m = lh::roadSurfaceMesh({{0, 0, 0}, {0, 4, 25}}, 8, 5);
    const Edge top = edgeAt(m, 1);
    EXPECT_NEAR(top.left.y, 4, 1e-4f);
    EXPECT_NEAR(top.upLeft.z, -0.16f / std::sqrt(1 + 0.16f * 0.16f), 1e-3f) << "the normal leans back from the climb";
    EXPECT_NEAR(top.v, 5, 1e-4f) << "metres along are counted on the ground plane";
}

TEST(RoadSurface, ALineTooShortGivesNothing) {
    EXPECT_TRUE(lh::roadSurfaceMesh({}, 8, 8).indices.empty());
    EXPECT_TRUE(lh::roadSurfaceMesh({{1, 0, 1}}, 8, 8).indices.empty());
    EXPECT_TRUE(lh::roadSurfaceMesh({{1, 0, 1}, {1, 0, 1.001f}}, 8, 8).indices.empty()) << "points closer than 1 cm";
    EXPECT_TRUE(lh::roadSurfaceMesh({{0, 0, 0}, {0, 0, 5}}, 0, 8).indices.empty());
}

}  // namespace

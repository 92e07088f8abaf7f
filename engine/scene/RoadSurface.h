// SPDX-License-Identifier: MIT
// The drawn surface of a road: a strip `width` metres wide along a centre line (points in the
// object's frame, at the road's top, in driving order), with a shallow edge down each side, the
// texture running across it once (u 0 at the left edge, 1 at the right) and along it once every
// `repeat` metres, so edge lines, centre dashes and ruts follow the road round its bends. It is
// only drawn: the road's colliders are its own.
//
//   {"type": "RoadSurface", "points": [[0, 0, 18], [0, 0, 23], ...], "width": 8, "material": "Road"}
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/AssetFields.h"
#include "engine/scene/DrawnComponent.h"
#include "engine/scene/MeshData.h"

namespace lh {

class RoadSurface : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }

    std::vector<Vec3> points;
    float width = 8;
    float repeat = 8;  // metres of road per repeat of the texture along it
    MaterialRef material;

    // What the mesh is made from, as one number: the same points, width and repeat give the same.
    std::uint64_t shapeKey() const;

    static void reflect(TypeBuilder<RoadSurface>& t) {
        t.field("points", &RoadSurface::points)
            .field("width", &RoadSurface::width)
            .field("repeat", &RoadSurface::repeat)
            .field("material", &RoadSurface::material);
    }
};

// The strip along `points` (at least two, each at least a centimetre from the one before; closer
// ones are passed over): its corners mitred so both edges keep `width` apart round a bend, its
// normals tilted with the road's slope, and an edge `skirt` metres deep down each side.
gfx::MeshData roadSurfaceMesh(const std::vector<Vec3>& points, float width, float repeat, float skirt = 0.15f);

}  // namespace lh

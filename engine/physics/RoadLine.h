// The centre line of one unbroken stretch of road, in the order it is driven: points on the road's
// top surface, in its object's frame (the level generator writes them in world units on objects at
// the origin). What puts a truck back on the road (VehicleRecovery) finds the nearest point of the
// active lines; a gap the road does not cover (a river) is the end of one line and the start of
// the next. See docs/ROADS.md.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class RoadLine : public Component {
public:
    std::vector<Vec3> points;
    float width = 8;  // metres from edge to edge

    // A point of the line in world space and the way the road runs there (level, unit length).
    struct Spot {
        Vec3 position;
        Vec3 direction;
        float distance = 0;  // from the point of the line nearest to where the search started
    };
    // The point of the line `back` metres before the one nearest to `p` (distance measured across
    // the ground), or the line's start when it is shorter; nothing for a line of fewer than two
    // points.
    std::optional<Spot> behind(Vec3 p, float back) const;

    static void reflect(TypeBuilder<RoadLine>& t) {
        t.field("points", &RoadLine::points).field("width", &RoadLine::width);
    }
};

}  // namespace lh

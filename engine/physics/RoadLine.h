// The centre line of a stretch of road, in the order it is driven: points on the road's top
// surface, in its object's frame (the level generator writes them in world units on objects at
// the origin), and the road's width. What puts a truck back on the road (VehicleRecovery) finds the
// nearest point of the active lines. See docs/ROADS.md.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class RoadLine : public Component {
public:
    std::vector<Vec3> points;
    float width = 8;  // metres from edge to edge

    static void reflect(TypeBuilder<RoadLine>& t) {
        t.field("points", &RoadLine::points).field("width", &RoadLine::width);
    }
};

}  // namespace lh

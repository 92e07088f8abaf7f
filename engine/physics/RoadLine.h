// SPDX-License-Identifier: MIT
// The centre line of a road as data: points along the middle of the driving surface (at the road's
// top, about 5 m apart, in driving order, in the object's frame: the level generator writes world
// positions on objects at the origin), the road's width and, per point, the speed a careful driver
// keeps there. The autopilot follows it; a truck put back on the road is put on it.
// docs/ROADS.md describes the format.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

class Scene;

class RoadLine : public Component {
public:
    std::vector<Vec3> points;   // the centre line, road top, in driving order, in the object's frame
    std::vector<float> speeds;  // km/h a careful driver keeps at each point; empty: 30 everywhere
    float width = 8;            // metres from edge to edge
    bool fallback = false;      // used only when no other road line is live (a route over open ground)
    bool follow = true;         // false: only for putting a truck back (the shared start road), never driven

    // Where a world point lies against the line: the distance along it of the nearest point on it,
    // and how far to the right (+) or left (-) of it, in metres on the ground plane.
    struct Place {
        float along = 0;
        float side = 0;
        float distance = 0;  // straight-line distance on the ground plane
    };
    Place locate(Vec3 p) const { return locate(p, -INFINITY, INFINITY); }
    // The same among the stretch from `from` to `to` metres along only: a driver who knows where
    // he is on a hairpin is not thrown onto the leg beside him.
    Place locate(Vec3 p, float from, float to) const;
    // Whole length along the line in metres (ground plane).
    float length() const;
    // The world point at `along` metres (clamped to the ends), its heading (unit, ground plane)
    // and its careful speed in km/h.
    Vec3 pointAt(float along) const;
    Vec3 directionAt(float along) const;
    float speedAt(float along) const;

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

    // The live road line of a scene: the active one to follow that is not a fallback, else an
    // active fallback, else none.
    static RoadLine* live(Scene& scene);

    static void reflect(TypeBuilder<RoadLine>& t) {
        t.field("points", &RoadLine::points)
            .field("speeds", &RoadLine::speeds)
            .field("width", &RoadLine::width)
            .field("fallback", &RoadLine::fallback)
            .field("follow", &RoadLine::follow);
    }

private:
    void rebuild() const;
    size_t segmentAt(float along) const;

    mutable std::vector<Vec3> builtFrom_;
    mutable Vec3 builtAt_, builtScale_;
    mutable Quat builtRotation_;
    mutable std::vector<Vec3> world_;        // the points in world space
    mutable std::vector<float> cumulative_;  // distance along the line at each point
    struct Asked {
        Vec3 p;
        float from = 0, to = 0;
        Place place;
        bool valid = false;
    };
    // The line in stretches of kStretch segments, each with its box on the ground plane.
    static constexpr size_t kStretch = 16;
    struct Stretch {
        float minX, maxX, minZ, maxZ;
    };
    mutable std::vector<Stretch> stretches_;
    mutable size_t lastSegment_ = 0;  // the nearest segment of the last search, searched first
    mutable std::array<Asked, 3> asked_{};  // the last places worked out, until the line is rebuilt
    mutable size_t nextAsked_ = 0;
};

}  // namespace lh

// The road line's geometry: where a point lies against it, the point, heading and careful speed
// at a distance along it, and which line of a scene is live.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/scene/RoadLine.h"
#include "tests/TestEngine.h"

namespace {

// An L: 20 m north, then 10 m east, slow round the corner.
void ell(lh::RoadLine& r) {
    r.points = {{0, 0, 0}, {0, 0, 10}, {0, 2, 20}, {5, 2, 20}, {10, 2, 20}};
    r.speeds = {40, 40, 15, 40, 40};
}

TEST(RoadLine, LocatesPointsAlongAndBesideTheLine) {
    lh::RoadLine r;
    ell(r);
    EXPECT_FLOAT_EQ(r.length(), 30);  // measured on the ground: the climb does not stretch it
    struct Case {
        lh::Vec3 p;
        float along, side, distance;
    };
    const Case cases[] = {
        {{0, 0, 5}, 5, 0, 0},      // on the line
        {{2, 0, 5}, 5, 2, 2},      // right of a northward stretch is +x
        {{-3, 5, 12}, 12, -3, 3},  // left, height ignored
        {{7, 0, 23}, 27, -3, 3},   // left of the eastward stretch is +z
        {{0, 0, -4}, 0, 0, 4},     // before the start: the start is nearest
        {{14, 0, 20}, 30, 0, 4},   // past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.z));
        lh::RoadLine::Place at = r.locate(c.p);
        EXPECT_NEAR(at.along, c.along, 1e-4);
        EXPECT_NEAR(at.side, c.side, 1e-4);
        EXPECT_NEAR(at.distance, c.distance, 1e-4);
    }
}

TEST(RoadLine, AWindowKeepsADriverOnHisOwnLegOfAHairpin) {
    lh::RoadLine r;
    r.points = {{0, 0, 0}, {0, 0, 30}, {6, 0, 30}, {6, 0, 0}};  // up, across, back down 6 m away
    lh::Vec3 between{3.5f, 0, 10};                              // nearer the way back
    EXPECT_NEAR(r.locate(between).along, 56, 1e-4);
    EXPECT_NEAR(r.locate(between, 0, 25).along, 10, 1e-4) << "on the way up, the way back is not searched";
}

TEST(RoadLine, PointsHeadingsAndSpeedsAlongIt) {
    lh::RoadLine r;
    ell(r);
    EXPECT_NEAR(lh::distance(r.pointAt(15), {0, 1, 15}), 0, 1e-4);
    EXPECT_NEAR(lh::distance(r.pointAt(-3), {0, 0, 0}), 0, 1e-4);
    EXPECT_NEAR(lh::distance(r.pointAt(99), {10, 2, 20}), 0, 1e-4);
    EXPECT_NEAR(lh::distance(r.directionAt(5), {0, 0, 1}), 0, 1e-4);
    EXPECT_NEAR(lh::distance(r.directionAt(25), {1, 0, 0}), 0, 1e-4);
    EXPECT_FLOAT_EQ(r.speedAt(5), 40);
    EXPECT_FLOAT_EQ(r.speedAt(15), 15) << "a slow point slows the stretch leading to it";
    EXPECT_FLOAT_EQ(r.speedAt(22), 15) << "and the stretch leaving it";
    EXPECT_FLOAT_EQ(r.speedAt(28), 40);
    r.speeds.clear();
    EXPECT_FLOAT_EQ(r.speedAt(15), 30) << "no speeds: a steady 30";
    r.points.clear();
    EXPECT_FLOAT_EQ(r.length(), 0);
    EXPECT_NEAR(lh::distance(r.pointAt(3), {}), 0, 1e-6);
}

TEST(RoadLine, TheLiveLineIsTheShownOneAndAFallbackOnlyWhenNoOtherIs) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(R"({"name": "roads", "objects": [
        {"name": "Open", "components": [{"type": "RoadLine", "points": [[0, 0, 0], [0, 0, 5]], "fallback": true}]},
        {"name": "A", "active": false, "components": [{"type": "RoadLine", "points": [[1, 0, 0], [1, 0, 5]]}]},
        {"name": "B", "active": false, "components": [{"type": "RoadLine", "points": [[2, 0, 0], [2, 0, 5]]}]}]})"),
              "");
    te.frames(1);
    lh::Scene& s = te->scenes().active();
    ASSERT_NE(lh::RoadLine::live(s), nullptr);
    EXPECT_EQ(lh::RoadLine::live(s)->object().name(), "Open");
    te.find("/B")->setActive(true);
    EXPECT_EQ(lh::RoadLine::live(s)->object().name(), "B");
    te.find("/B")->setActive(false);
    te.find("/Open")->setActive(false);
    EXPECT_EQ(lh::RoadLine::live(s), nullptr);
}

}  // namespace

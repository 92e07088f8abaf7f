// SPDX-License-Identifier: MIT
// The road line's geometry: where a point lies against it, the point, heading and careful speed
// at a distance along it, the spot a truck is put back on, the object's frame its points are in,
// and which line of a scene is live.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/physics/RoadLine.h"
#include "tests/TestEngine.h"

namespace {

// An L: 20 m north (climbing 2 m on the second half), then 10 m east, slow round the corner; and
// a hairpin: up, across, back down 6 m away.
constexpr const char* kScene = R"({"name": "roads", "objects": [
    {"name": "L", "components": [{"type": "RoadLine",
      "points": [[0, 0, 0], [0, 0, 10], [0, 2, 20], [5, 2, 20], [10, 2, 20]], "speeds": [40, 40, 15, 40, 40]}]},
    {"name": "Hairpin", "active": false, "components": [{"type": "RoadLine",
      "points": [[0, 0, 0], [0, 0, 30], [6, 0, 30], [6, 0, 0]]}]},
    {"name": "Moved", "active": false, "position": [100, 1, 50], "rotation": [0, 90, 0], "scale": [2, 1, 2],
     "components": [{"type": "RoadLine", "points": [[0, 0, 0], [0, 0, 10]]}]}]})";

class RoadLineTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_EQ(te.loadScene(kScene), "");
        te.frames(1);
    }
    lh::RoadLine& line(const std::string& name) { return *te.find("/" + name)->getComponent<lh::RoadLine>(); }
    lhtest::TestEngine te;
};

TEST_F(RoadLineTest, LocatesPointsAlongAndBesideTheLine) {
    lh::RoadLine& r = line("L");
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

TEST_F(RoadLineTest, AWindowKeepsADriverOnHisOwnLegOfAHairpin) {
    lh::RoadLine& r = line("Hairpin");
    lh::Vec3 between{3.5f, 0, 10};  // nearer the way back
    EXPECT_NEAR(r.locate(between).along, 56, 1e-4);
    EXPECT_NEAR(r.locate(between, 0, 25).along, 10, 1e-4) << "on the way up, the way back is not searched";
}

TEST_F(RoadLineTest, PointsHeadingsAndSpeedsAlongIt) {
    lh::RoadLine& r = line("L");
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
    EXPECT_FALSE(r.behind({0, 0, 0}, 6).has_value());
}

TEST_F(RoadLineTest, APutBackTruckGoesBehindTheNearestPointFacingAlongTheRoad) {
    lh::RoadLine& r = line("L");
    auto spot = r.behind({3, 0, 24}, 6);  // off the eastward stretch, 3 m along it
    ASSERT_TRUE(spot.has_value());
    EXPECT_NEAR(lh::distance(spot->position, {0, 1.4f, 17}), 0, 1e-4) << "6 m back, round the corner";
    EXPECT_NEAR(lh::distance(spot->direction, {0, 0, 1}), 0, 1e-4);
    EXPECT_NEAR(spot->distance, 4, 1e-4);
    EXPECT_NEAR(lh::distance(r.behind({0, 0, 2}, 6)->position, {0, 0, 0}), 0, 1e-4) << "no farther back than the start";
}

TEST_F(RoadLineTest, PointsAreInTheObjectsFrame) {
    lh::RoadLine& r = line("Moved");  // at (100, 1, 50), turned to face +x, twice the size
    EXPECT_NEAR(lh::distance(r.pointAt(0), {100, 1, 50}), 0, 1e-3);
    EXPECT_NEAR(lh::distance(r.pointAt(99), {120, 1, 50}), 0, 1e-3);
    EXPECT_NEAR(r.length(), 20, 1e-3);
    EXPECT_NEAR(r.locate({110, 0, 47}).side, 3, 1e-3);
}

TEST_F(RoadLineTest, TheLiveLineIsTheShownOneAndAFallbackOnlyWhenNoOtherIs) {
    lh::Scene& s = te->scenes().active();
    line("L").fallback = true;
    ASSERT_NE(lh::RoadLine::live(s), nullptr);
    EXPECT_EQ(lh::RoadLine::live(s)->object().name(), "L");
    te.find("/Hairpin")->setActive(true);
    EXPECT_EQ(lh::RoadLine::live(s)->object().name(), "Hairpin");
    line("Hairpin").follow = false;  // a line only to put a truck back on is never followed
    EXPECT_EQ(lh::RoadLine::live(s)->object().name(), "L");
    line("Hairpin").follow = true;
    te.find("/Hairpin")->setActive(false);
    te.find("/L")->setActive(false);
    EXPECT_EQ(lh::RoadLine::live(s), nullptr);
}

// A long winding line (many stretches of segments, a hairpin among them): every answer, asked
// again, after the points changed and after the object moved, is the nearest segment's, as a
// plain search of every segment finds it.
TEST_F(RoadLineTest, ALongLineFindsTheNearestSegmentAsAFullSearchDoes) {
    lh::RoadLine& r = line("Moved");  // at (100, 1, 50), turned, twice the size
    auto wind = [&](float phase) {
        r.points.clear();
        for (int i = 0; i < 120; ++i) {
            const float a = static_cast<float>(i) * 0.11f + phase;
            r.points.push_back({static_cast<float>(i) * 2.5f + 30 * std::sin(a), 0, 40 * std::cos(a * 0.7f)});
        }
        for (int i = 0; i < 40; ++i) r.points.push_back({300 - static_cast<float>(i) * 2.5f, 0, 60});  // back along
    };
    auto nearest = [&](lh::Vec3 p) {  // every segment, in order, the first of equally near ones
        float best = INFINITY, along = 0, walked = 0;
        for (size_t i = 0; i + 1 < r.points.size(); ++i) {
            lh::Vec3 wa = r.object().transformPoint(r.points[i]), wb = r.object().transformPoint(r.points[i + 1]);
            const float dx = wb.x - wa.x, dz = wb.z - wa.z, len = std::sqrt(dx * dx + dz * dz);
            const float t = std::clamp(((p.x - wa.x) * dx + (p.z - wa.z) * dz) / (len * len), 0.0f, 1.0f);
            const float d = std::hypot(p.x - (wa.x + dx * t), p.z - (wa.z + dz * t));
            if (d < best) {
                best = d;
                along = walked + t * len;
            }
            walked += len;
        }
        return std::pair{best, along};
    };
    auto check = [&](const char* when) {
        for (float x = 60; x <= 760; x += 37)
            for (float z = -200; z <= 200; z += 23) {
                const lh::Vec3 p{x, 0, z};
                const auto [distance, along] = nearest(p);
                for (int again = 0; again < 2; ++again) {
                    const lh::RoadLine::Place at = r.locate(p);
                    ASSERT_NEAR(at.distance, distance, 1e-3f * std::max(1.0f, distance)) << when << " at " << x << ", " << z;
                    ASSERT_NEAR(at.along, along, 0.05f) << when << " at " << x << ", " << z;
                }
            }
    };
    wind(0);
    check("first");
    wind(1.3f);
    check("after the points changed");
    r.object().setWorldPosition({140, 1, 20});
    check("after the object moved");
}

}  // namespace

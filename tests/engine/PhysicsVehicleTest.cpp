// SPDX-License-Identifier: MIT
// The things that drive and carry: the raycast vehicle on terrain tiles (throttle, brake then
// reverse, steering, posed wheels), the driving axes from keys and on-screen sources, and the
// path mover (even speed on uneven curves, heading, loop and end, stop, carrying a body).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/input/DrivingAxes.h"
#include "engine/physics/PathMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/Terrain.h"
#include "tests/TestEngine.h"

namespace {

using lh::Object;
using lh::Vec3;

// Loads small JSON scenes into a test engine, advances them by whole fixed steps and checks where
// things end up. Held keys pass through the engine's input to the driving axes, and from there to
// the vehicle, while path movers advance with time alone. A scene has to be loaded before objects
// are looked up or stepped. GoogleTest builds a new fixture for each test, so scenes, held keys
// and log lines do not carry over. The truck tests add a ready-made road and a settled vehicle on
// top.
class Driving : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper; the calling test body carries on.
    void load(const std::string& json) { ASSERT_EQ(te.loadScene(json), ""); }
    // Time is counted in steps of 0.02 s: 50 steps carry a mover at 5 units/s exactly 5 units.
    void steps(int n) {
        for (int i = 0; i < n; ++i) te->frame(lh::Time::kFixedStep);
    }
    Object& at(const std::string& path) {
        Object* o = te.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Matches part of a line and searches the log from its start, so a hit may come from any
    // earlier moment of the test.
    bool logged(const std::string& text) {
        for (auto& l : te->log().lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // The key stays down over later frames until it is set up again.
    void key(const char* name, bool down) { te->input().setKey(name, down); }

    lhtest::TestEngine te;
};

// Three flat tiles in a row along +z, their ground at y = 2, and a truck at the start of the first.
class Truck : public Driving {
protected:
    void SetUp() override {
        // Each tile entry ends in a comma because the truck follows them in the same array. With x
        // from -20 to 20 and z starting at 0, 40 and 80, the tiles join into one road 120 long.
        std::string tiles;
        for (int i = 0; i < 3; ++i)
            tiles += R"({"name": "Tile)" + std::to_string(i) + R"(", "position": [-20, 0, )" + std::to_string(40 * i) +
                     R"(], "components": [{"type": "Terrain", "data": "G"}]}, )";
        load(R"({"name": "road", "terrainData": {"G": {"size": [40, 10, 40], "resolution": 9}}, "objects": [)" + tiles +
             R"(
            {"name": "Truck", "tag": "Player", "position": [0, 3.2, 5], "components": [
              {"type": "RigidBody", "mass": 1200},
              {"type": "BoxCollider", "size": [2.2, 1, 5], "center": [0, 0.8, 0]},
              {"type": "VehicleController", "wheels": ["/Truck/WheelFL", "/Truck/WheelFR", "/Truck/WheelRL", "/Truck/WheelRR"]}],
             "children": [{"name": "WheelFL"}, {"name": "WheelFR"}, {"name": "WheelRL"}, {"name": "WheelRR"}]}]})");
        auto& data = *sceneTerrainData(te->scenes().active()).at("G");
        // Heights are fractions of the terrain's height of 10, so 0.2 puts the ground at y = 2.
        // The tiles share the data "G", so one fill raises all three, and it must happen before
        // the first step lets the truck drop.
        data.heights.assign(data.heights.size(), 0.2f);
        truck = &at("/Truck");
        vehicle = truck->getComponent<lh::VehicleController>();
        steps(50);  // settle on the springs
    }
    Vec3 forward() const { return truck->worldRotation().rotate({0, 0, 1}); }

    // Both pointers are set in SetUp and refer to objects the loaded scene holds.
    Object* truck = nullptr;
    lh::VehicleController* vehicle = nullptr;
};

TEST_F(Truck, StandsOnItsWheelsAndDrivesAcrossEveryTile) {
    EXPECT_NEAR(vehicle->speedKmh(), 0.0f, 0.5f);
    float standing = truck->worldPosition().y;
    EXPECT_GT(standing, 2.5f);
    EXPECT_LT(standing, 2.95f) << "the springs carry the weight, compressed below the rest length";

    key("Up", true);
    steps(250);
    EXPECT_GT(truck->worldPosition().z, 20.0f);
    EXPECT_GT(vehicle->speedKmh(), 20.0f);
    EXPECT_NEAR(truck->worldPosition().x, 0.0f, 0.5f) << "straight ahead";

    float lowest = 1e9f;
    // Stops at z = 110, short of the road's end at 120, and gives up after 1500 steps (30 s) if
    // the truck gets stuck. The lowest height is taken after every step, so a dip at a seam
    // between tiles cannot be missed.
    for (int i = 0; i < 1500 && truck->worldPosition().z < 110; ++i) {
        steps(1);
        lowest = std::min(lowest, truck->worldPosition().y);
    }
    EXPECT_GT(truck->worldPosition().z, 110.0f) << "reached the far end of the third tile";
    EXPECT_GT(lowest, 2.4f) << "never sank into a tile";
}

TEST_F(Truck, BrakesToAStopThenReverses) {
    key("Up", true);
    steps(200);
    float cruising = vehicle->speedKmh();
    ASSERT_GT(cruising, 15.0f);
    key("Up", false);
    key("Down", true);
    int stopSteps = 0;
    // The step limit ends the loop even if the truck never slows down.
    while (vehicle->speedKmh() > 1.0f && stopSteps < 300) {
        steps(1);
        ++stopSteps;
    }
    EXPECT_LT(stopSteps, 150) << "stops within three seconds";
    float stoppedAt = truck->worldPosition().z;
    steps(150);
    // The speed is signed, negative when rolling backwards. Down has been held all along, so the
    // same key first brakes and then reverses.
    EXPECT_LT(vehicle->speedKmh(), -3.0f) << "holding brake once stopped reverses";
    EXPECT_LT(truck->worldPosition().z, stoppedAt);
}

TEST_F(Truck, SteersToTheRightWithPositiveSteer) {
    key("Up", true);
    key("Right", true);
    steps(200);
    EXPECT_GT(truck->worldPosition().x, 2.0f);
    EXPECT_GT(forward().x, 0.3f) << "heading turned towards +x";
    EXPECT_NEAR(vehicle->steerAngle(), 32.0f, 0.01f);
    // The wheels are posed for drawing: the front-left one at its corner, turned with the steering.
    Object& fl = at("/Truck/WheelFL");
    // The conjugate undoes the truck's rotation, giving the wheel's offset in the truck's own
    // axes: -x is left, +z is front. The scene gives the wheels no position, so this offset comes
    // from the controller.
    Vec3 local = truck->worldRotation().conjugate().rotate(fl.worldPosition() - truck->worldPosition());
    EXPECT_NEAR(local.x, -1.05f, 0.05f);
    EXPECT_NEAR(local.z, 2.1f, 0.05f);
    EXPECT_LT(local.y, 0.0f);
    // Rolling turns a wheel about its axle and leaves the axle's direction alone, so only steering
    // shows here. At 32 degrees to the right the axle's z is -sin 32°, about -0.53.
    Vec3 axle = (truck->worldRotation().conjugate() * fl.worldRotation()).rotate({1, 0, 0});
    EXPECT_LT(axle.z, -0.4f) << "the front wheels point right of the body";
}

TEST_F(Truck, IgnoresTheAxesWhenNotPlayerControlled) {
    vehicle->playerControlled = false;
    key("Up", true);
    steps(100);
    EXPECT_NEAR(vehicle->speedKmh(), 0.0f, 0.5f);
    EXPECT_NEAR(truck->worldPosition().z, 5.0f, 0.1f);
}

TEST_F(Driving, VehicleWithoutABodyIsReportedOnce) {
    load(R"({"name": "v", "objects": [{"name": "Cart", "components": [{"type": "VehicleController"}]}]})");
    steps(5);
    int n = 0;
    for (auto& l : te->log().lines())
        n += l.find("error: VehicleController on /Cart: needs a RigidBody on the same object") != std::string::npos;
    EXPECT_EQ(n, 1);
}

TEST_F(Driving, AxesFollowTheKeysAndTheLargestSource) {
    load(R"({"name": "empty", "objects": []})");
    auto& axes = *te->subsystem<lh::DrivingAxes>();
    lh::Input& in = te->input();
    struct Row {
        std::vector<const char*> keys;
        float steer, throttle, brake;
        bool handbrake;
    };
    // Each row lists the held keys and the axes expected after one frame. Opposite keys cancel to
    // 0.
    const Row rows[] = {
        {{}, 0, 0, 0, false},       {{"Up"}, 0, 1, 0, false},
        {{"W"}, 0, 1, 0, false},    {{"Down"}, 0, 0, 1, false},
        {{"S"}, 0, 0, 1, false},    {{"Left"}, -1, 0, 0, false},
        {{"A"}, -1, 0, 0, false},   {{"Right"}, 1, 0, 0, false},
        {{"D"}, 1, 0, 0, false},    {{"Left", "Right"}, 0, 0, 0, false},
        {{"Space"}, 0, 0, 0, true}, {{"Up", "D", "Space"}, 1, 1, 0, true},
    };
    for (const Row& r : rows) {
        for (const char* k : r.keys) key(k, true);
        te->frame(1.0f / 60);
        EXPECT_EQ(in.steer, r.steer) << r.keys.size();
        EXPECT_EQ(in.throttle, r.throttle);
        EXPECT_EQ(in.brake, r.brake);
        EXPECT_EQ(in.handbrake, r.handbrake);
        // Released here so that the next row starts with no key down.
        for (const char* k : r.keys) key(k, false);
    }

    // On-screen pedals and a gamepad: the largest magnitude on each axis wins, for one frame.
    key("Right", true);
    // Steer compares 1 from the key, -0.5 and 0.2, so the key wins; throttle takes 0.8 and brake
    // 0.4 from the pad. The handbrake is on if a single source asks for it.
    axes.setSource("touch", -0.5f, 0.3f, 0, false);
    axes.setSource("pad", 0.2f, 0.8f, 0.4f, true);
    te->frame(1.0f / 60);
    EXPECT_EQ(in.steer, 1.0f);
    EXPECT_FLOAT_EQ(in.throttle, 0.8f);
    EXPECT_FLOAT_EQ(in.brake, 0.4f);
    EXPECT_TRUE(in.handbrake);
    key("Right", false);
    // Only touch reports for this frame, and its steer keeps its sign: -0.5 wins by size, not by
    // value.
    axes.setSource("touch", -0.5f, 0.3f, 0, false);
    te->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(in.steer, -0.5f);
    EXPECT_FLOAT_EQ(in.throttle, 0.3f) << "the pad did not report this frame";
    EXPECT_FALSE(in.handbrake);
    te->frame(1.0f / 60);
    EXPECT_EQ(in.steer, 0.0f);
    EXPECT_EQ(in.throttle, 0.0f);
}

// --- the path mover ---

std::string moverScene(const std::string& points, const std::string& extra = R"(, "speed": 5)",
                       const std::string& more = "") {
    // Both optional texts must begin with a comma: the first adds fields to the mover's component,
    // the second adds objects after it. The ground's top lies at y = 0.
    return R"({"name": "path", "objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"name": "Mover", "components": [{"type": "PathMover", "points": )" +
           points + extra + R"(}]})" + more + "]}";
}

TEST_F(Driving, PathMoverTravelsAtAnEvenSpeed) {
    // Control points bunched at the start: the curve parameter runs unevenly, the mover does not.
    load(moverScene("[[0, 1, 0], [0, 1, 1], [0, 1, 2], [0, 1, 10]]", R"(, "speed": 5, "loop": false)"));
    Object& m = at("/Mover");
    // One second at 5 units/s should give z = 5. Halfway through the curve parameter, the cubic is
    // only at (0 + 3·1 + 3·2 + 10) / 8 = 2.375, so a mover stepping the parameter evenly would
    // fail.
    steps(50);
    EXPECT_NEAR(m.worldPosition().z, 5.0f, 0.05f);
    EXPECT_NEAR(m.worldPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(m.worldRotation().eulerAngles().y, 0.0f, 0.5f) << "facing +z";
    // Enough time for another 10 units, though only 5 are left.
    steps(100);
    EXPECT_NEAR(m.worldPosition().z, 10.0f, 1e-3f) << "without loop it stops at the end";
}

TEST_F(Driving, PathMoverFollowsCurvesAndLoops) {
    // Two segments: a bend from +z to +x, then a straight run; 3n + 1 = 7 points.
    load(moverScene("[[0, 0, 0], [0, 0, 5.5], [4.5, 0, 10], [10, 0, 10], [13, 0, 10], [17, 0, 10], [20, 0, 10]]"));
    Object& m = at("/Mover");
    auto* mover = m.getComponent<lh::PathMover>();
    float total = mover->path().length();
    ASSERT_GT(total, 20.0f);
    steps(1);
    // These 80 steps cover 8 units, all within the bend, whose ends alone are over 14 apart. The
    // straight distance between two positions is slightly shorter than the arc, hence the
    // tolerance.
    for (int i = 0; i < 80; ++i) {
        Vec3 p = m.worldPosition();
        steps(1);
        EXPECT_NEAR(lh::distance(p, m.worldPosition()), 0.1f, 0.003f) << "step " << i;
    }
    // On the straight run along +x the mover faces +x.
    while (m.worldPosition().x < 14) steps(1);
    EXPECT_NEAR(m.worldRotation().eulerAngles().y, 90.0f, 1.0f);
    // Looping: back at the start after the whole length.
    float before = mover->travelled();
    // Ten steps beyond the full length leave the mover 1.0 past the start. Rounding to whole steps
    // can shift that by half a step, 0.05, which the 0.06 below allows.
    steps(static_cast<int>(std::round((total - before) / 0.1f)) + 10);
    EXPECT_NEAR(mover->travelled(), 1.0f, 0.06f);
    EXPECT_LT(m.worldPosition().z, 1.5f);
}

TEST_F(Driving, DisabledPathMoverStopsAndACarrierCarriesWhatStandsOnIt) {
    load(moverScene(
        "[[0, 1, 0], [10, 1, 0], [20, 1, 0], [30, 1, 0]]", R"(, "speed": 2, "orient": false)",
        R"(, {"name": "Deck", "position": [0, 1, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [8, 1, 8]},
                         {"type": "PathMover", "points": [[0, 1, 0], [10, 1, 0], [20, 1, 0], [30, 1, 0]], "speed": 2, "orient": false}]},
                       {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})"));
    auto* deckBody = at("/Deck").getComponent<lh::RigidBody>();
    // Already true after loading, before any step has run.
    EXPECT_TRUE(deckBody->isKinematic()) << "a moved body is made kinematic";
    EXPECT_TRUE(logged("warning: PathMover on /Deck: its RigidBody is made kinematic"));
    Object& crate = at("/Crate");
    steps(100);
    // The deck starts at 2 units/s at once, so the crate slips a little before it rides along.
    float offset = crate.worldPosition().x - at("/Deck").worldPosition().x;
    steps(50);
    EXPECT_NEAR(at("/Deck").worldPosition().x, 6.0f, 0.05f);
    EXPECT_NEAR(crate.worldPosition().x - at("/Deck").worldPosition().x, offset, 0.05f) << "carried, not sliding";
    EXPECT_NEAR(crate.getComponent<lh::RigidBody>()->velocity().x, 2.0f, 0.1f);
    // The deck's top is at 1 + 0.5 = 1.5, and the crate's centre rests half a unit above it.
    EXPECT_NEAR(crate.worldPosition().y, 2.0f, 0.03f);

    // The garage finish switches the carrier's mover off: it stops where it is.
    Object& m = at("/Mover");
    m.getComponent<lh::PathMover>()->setEnabled(false);
    at("/Deck").getComponent<lh::PathMover>()->setEnabled(false);
    Vec3 stoppedAt = m.worldPosition();
    float deckX = at("/Deck").worldPosition().x;
    steps(50);
    // Exact equality, since a disabled mover must not shift the object at all.
    EXPECT_EQ(m.worldPosition(), stoppedAt);
    EXPECT_FLOAT_EQ(at("/Deck").worldPosition().x, deckX);
    // The crate may slide on a little when the deck halts; the deck reaches 4 units either side of
    // its centre.
    EXPECT_NEAR(crate.worldPosition().x, deckX, 2.0f) << "still on the deck";
    EXPECT_NEAR(crate.worldPosition().y, 2.0f, 0.03f);
}

TEST_F(Driving, PathMoverWithABadPointCountSaysSoAndStays) {
    load(moverScene("[[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]]"));
    steps(10);
    EXPECT_TRUE(logged("error: PathMover on /Mover: points: expected 3n + 1 control points (4, 7, 10…), found 5"));
    // At the default speed of 5, ten steps would have taken a working mover to about x = 1.
    EXPECT_EQ(at("/Mover").worldPosition(), (Vec3{}));
}

}  // namespace

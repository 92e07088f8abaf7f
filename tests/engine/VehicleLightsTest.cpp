// SPDX-License-Identifier: MIT
// The truck's brake and reversing lamps follow the pedals as the truck reads them: brake lamps
// while slowing down (or holding the handbrake), reversing lamps while "brake" backs the truck up.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleLights.h"
#include "engine/scene/Terrain.h"
#include "tests/TestEngine.h"

namespace {

// Drives a truck on a flat tile through simulated key presses and reads its lamps back as the
// active flags of two child objects. Each test gets its own engine and a truck already at rest,
// because the scene is loaded and settled before the test body runs. A test then sets keys,
// advances a few fixed steps so the controller and lamps can react, and checks both flags.
class Lamps : public ::testing::Test {
protected:
    void SetUp() override {
        // Both lamp objects start inactive, so a lit lamp must have been switched on during the
        // run. The tile's offset is minus half its 40 by 200 size, leaving road both ahead of and
        // behind the truck.
        ASSERT_EQ(te.loadScene(R"({"name": "road", "terrainData": {"G": {"size": [40, 10, 200], "resolution": 9}},
          "objects": [
            {"name": "Tile", "position": [-20, 0, -100], "components": [{"type": "Terrain", "data": "G"}]},
            {"name": "Truck", "tag": "Player", "position": [0, 1.2, 0], "components": [
              {"type": "RigidBody", "mass": 1200},
              {"type": "BoxCollider", "size": [2.2, 1, 5], "center": [0, 0.8, 0]},
              {"type": "VehicleController"},
              {"type": "VehicleLights", "brakeLamps": "/Truck/Brake", "reverseLamps": "/Truck/Reverse"}],
             "children": [{"name": "Brake", "active": false}, {"name": "Reverse", "active": false}]}]})"),
                  "");
        steps(50);  // settle on the springs
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) te->frame(lh::Time::kFixedStep);
    }
    // A key holds its state across steps, so a test must release one pedal before trying the other
    // alone.
    void key(const char* name, bool down) { te->input().setKey(name, down); }
    bool brake() { return te.find("/Truck/Brake")->activeSelf(); }
    bool reverse() { return te.find("/Truck/Reverse")->activeSelf(); }
    // Signed: negative while the truck rolls backwards.
    float speed() { return te.find("/Truck")->getComponent<lh::VehicleController>()->speedKmh(); }

    lhtest::TestEngine te;
};

TEST_F(Lamps, BrakeThenReverseThenBrakeAgainstTheReverse) {
    EXPECT_FALSE(brake());
    EXPECT_FALSE(reverse());
    key("Up", true);
    steps(150);
    // The braking check below needs real forward speed, so the test stops here without it.
    ASSERT_GT(speed(), 10);
    EXPECT_FALSE(brake());
    EXPECT_FALSE(reverse());

    key("Up", false);
    key("Down", true);
    // Kept short so that the truck is still rolling forward when the lamps are read.
    steps(5);
    EXPECT_TRUE(brake()) << "slowing down on the brake";
    EXPECT_FALSE(reverse());
    // The cap of 400 steps ends the loop even if the truck never backs up; the assertion after it
    // then fails.
    for (int i = 0; i < 400 && speed() > -5; ++i) steps(1);
    ASSERT_LT(speed(), -5);
    EXPECT_FALSE(brake());
    EXPECT_TRUE(reverse()) << "backing up";

    key("Down", false);
    key("Up", true);
    steps(3);
    EXPECT_TRUE(brake()) << "the throttle brakes a truck rolling backwards";
    EXPECT_FALSE(reverse()) << "out of reverse, though still rolling back";
}

TEST_F(Lamps, TheHandbrakeLightsTheBrakeLampsAndNobodyDrivingLightsNothing) {
    key("Space", true);
    steps(2);
    EXPECT_TRUE(brake());
    key("Space", false);
    steps(2);
    EXPECT_FALSE(brake());
    // A truck nobody drives (a parked one in a level) ignores the pedals.
    te.find("/Truck")->getComponent<lh::VehicleController>()->playerControlled = false;
    // Space lit the brake lamps above, so only the cleared flag differs for that key here.
    key("Space", true);
    key("Down", true);
    steps(2);
    EXPECT_FALSE(brake());
    EXPECT_FALSE(reverse());
}

}  // namespace

// SPDX-License-Identifier: MIT
// The truck of the game (its prefab, loaded with the logs of level 1) on a flat plate in simulated
// time: the figures of the handling table in docs/TRUCK.md, the ground's surfaces (ice, mud, deep
// water), the way back onto the road after a spill, and the drawn wheels staying on the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleRecovery.h"
#include "tests/TestEngine.h"

namespace {

using lh::Vec3;

// A plate 400 m wide and 2 km long along +z, its top at y = 0; `extra` adds objects.
std::string plateScene(const std::string& extra = "") {
    return R"({"name": "plate", "objects": [
        {"name": "Plate", "position": [0, -0.5, 900], "components": [{"type": "BoxCollider", "size": [400, 1, 2000]}]},
        {"include": "prefabs/truck.json"})" +
           (extra.empty() ? "" : ", " + extra) + "]}";
}

class Handling : public ::testing::Test {
protected:
    void load(const std::string& scene) {
        ASSERT_EQ(te.loadScene(scene), "");
        truck = te.find("/Truck");
        ASSERT_NE(truck, nullptr);
        te.find("/Truck/WoodenLogs")->setActive(true);
        vehicle = truck->getComponent<lh::VehicleController>();
        steps(100);  // settle on the springs
    }
    void SetUp() override { load(plateScene()); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) te->frame(lh::Time::kFixedStep);
    }
    // Steps until `done` or `seconds` pass; the seconds it took (or `seconds`).
    float until(float seconds, const std::function<bool()>& done) {
        int n = static_cast<int>(seconds / lh::Time::kFixedStep);
        for (int i = 0; i < n; ++i) {
            if (done()) return static_cast<float>(i) * lh::Time::kFixedStep;
            steps(1);
        }
        return seconds;
    }
    void key(const char* name, bool down) { te->input().setKey(name, down); }
    // Full throttle up to `kmh`, then off the pedal.
    void reach(float kmh) {
        key("Up", true);
        until(60, [&] { return vehicle->speedKmh() >= kmh; });
        key("Up", false);
    }
    float speed() const { return vehicle->speedKmh(); }
    float heading() const {
        Vec3 f = truck->worldRotation().rotate({0, 0, 1});
        return std::atan2(f.x, f.z) * lh::kRadToDeg;
    }
    float roll() const {
        Vec3 r = truck->worldRotation().rotate({1, 0, 0});
        return std::asin(std::clamp(r.y, -1.0f, 1.0f)) * lh::kRadToDeg;
    }
    float pitch() const {
        Vec3 f = truck->worldRotation().rotate({0, 0, 1});
        return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * lh::kRadToDeg;
    }
    // Full brake from the speed now until stopped: the distance travelled.
    float brakingDistance() {
        Vec3 from = truck->worldPosition();
        key("Down", true);
        until(20, [&] { return speed() < 0.5f; });
        key("Down", false);
        Vec3 d = truck->worldPosition() - from;
        return std::hypot(d.x, d.z);
    }

    lhtest::TestEngine te;
    lh::Object* truck = nullptr;
    lh::VehicleController* vehicle = nullptr;
};

TEST_F(Handling, AcceleratesLikeALoadedTruckThroughItsGears) {
    key("Up", true);
    float to50 = until(30, [&] { return speed() >= 50; });
    EXPECT_GT(to50, 6.0f);
    EXPECT_LT(to50, 11.0f);
    EXPECT_GE(vehicle->gear(), 3) << "the box shifted up on the way";
    float lowestPitch = 0;
    for (int i = 0; i < 50 * 60; ++i) {
        steps(1);
        lowestPitch = std::min(lowestPitch, pitch());
    }
    EXPECT_NEAR(speed(), 89, 5) << "top speed loaded";
    EXPECT_EQ(vehicle->gear(), 4);
    EXPECT_LT(vehicle->engineRpm(), vehicle->maxRpm + 1);
    key("Up", false);
}

TEST_F(Handling, ReversesSlowly) {
    key("Down", true);
    steps(12 * 50);
    key("Down", false);
    EXPECT_EQ(vehicle->gear(), -1);
    EXPECT_NEAR(speed(), -20, 3);
}

TEST_F(Handling, BrakesFromSixtyInAboutTwentyMetresAndPitchesForward) {
    reach(60);
    float from = speed();
    ASSERT_GT(from, 59);
    float lowest = 0;
    Vec3 start = truck->worldPosition();
    key("Down", true);
    float seconds = until(20, [&] {
        lowest = std::min(lowest, pitch());
        return speed() < 0.5f;
    });
    key("Down", false);
    float metres = std::hypot(truck->worldPosition().x - start.x, truck->worldPosition().z - start.z);
    float g = (from / 3.6f) / seconds / 9.81f;
    EXPECT_GT(metres, 18.0f);
    EXPECT_LT(metres, 30.0f);
    EXPECT_GT(g, 0.55f);
    EXPECT_LT(g, 0.8f);
    EXPECT_LT(lowest, -0.5f) << "the nose dips under braking";
    // The logs are still on the bed.
    for (auto& log : te.find("/Truck/WoodenLogs")->children())
        EXPECT_GT(log->worldPosition().y, truck->worldPosition().y) << log->name();
}

// A steering step: the wheels take most of a second to reach lock, turn less at speed, and the
// truck leans out of the bend.
TEST_F(Handling, SteersAtALimitedRateAndLessAtSpeed) {
    struct Case {
        float kmh;
        float lockAbove, lockBelow;  // wheel angle once settled, degrees
        float turnAbove, turnBelow;  // heading change in two seconds, degrees
    };
    const Case cases[] = {{20, 16, 21, 30, 60}, {50, 4.5f, 7.5f, 20, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kmh) + " km/h");
        load(plateScene());
        reach(c.kmh);
        // Hold the speed with part throttle: on and off the pedal around it.
        float h0 = heading();
        key("Right", true);
        steps(10);
        EXPECT_LT(vehicle->steerAngle(), 10.0f) << "a fifth of a second turns the wheels only part way";
        float maxRoll = 0;
        for (int i = 0; i < 90; ++i) {
            key("Up", speed() < c.kmh);
            steps(1);
            maxRoll = std::max(maxRoll, std::fabs(roll()));
        }
        EXPECT_GT(vehicle->steerAngle(), c.lockAbove);
        EXPECT_LT(vehicle->steerAngle(), c.lockBelow);
        float turned = std::remainder(heading() - h0, 360.0f);
        EXPECT_GT(turned, c.turnAbove);
        EXPECT_LT(turned, c.turnBelow);
        if (c.kmh >= 50) { EXPECT_GT(maxRoll, 1.5f) << "a visible lean"; }
        EXPECT_LT(maxRoll, 15.0f) << "still on its wheels";
        key("Right", false);
        key("Up", false);
    }
}

TEST_F(Handling, TheLoadIsFeltInAccelerationAndBraking) {
    // The quarry's stones are the heaviest load (480 kg).
    auto measure = [&](bool loaded) {
        load(plateScene());
        te.find("/Truck/WoodenLogs")->setActive(false);
        te.find("/Truck/Stones")->setActive(loaded);
        steps(50);
        key("Up", true);
        float to40 = until(30, [&] { return speed() >= 40; });
        key("Up", false);
        return std::pair{to40, brakingDistance()};
    };
    auto [emptyTime, emptyBrake] = measure(false);
    auto [loadedTime, loadedBrake] = measure(true);
    EXPECT_GT(loadedTime, emptyTime * 1.05f);
    EXPECT_GT(loadedBrake, emptyBrake * 1.03f) << "empty " << emptyBrake << " m, loaded " << loadedBrake << " m";
}

TEST_F(Handling, IceBrakesLongerAndMudHoldsATruckWithoutMomentum) {
    // Asphalt up to `fromZ`, then the surface, level with it.
    auto onSurface = [&](const char* surface, float fromZ) {
        return R"({"name": "patch", "objects": [
            {"name": "Asphalt", "position": [0, -0.5, )" +
               std::to_string(fromZ / 2 - 50) + R"(], "components": [{"type": "BoxCollider", "size": [400, 1, )" +
               std::to_string(fromZ + 100) + R"(]}]},
            {"name": "Patch", "position": [0, -0.5, )" +
               std::to_string(fromZ + 1000) +
               R"(], "components": [{"type": "BoxCollider", "size": [400, 1, 2000], "surface": ")" + surface + R"("}]},
            {"include": "prefabs/truck.json"}]})";
    };
    reach(60);
    float asphalt = brakingDistance();

    load(onSurface("ice", 100));
    reach(60);
    until(30, [&] { return truck->worldPosition().z > 110; });
    ASSERT_GT(speed(), 50);
    key("Up", true);
    steps(50);  // back to sixty on the ice, if its grip allows
    key("Up", false);
    float speedOnIce = speed();
    float ice = brakingDistance() * std::pow(60 / std::max(speedOnIce, 1.0f), 2.0f);
    EXPECT_GT(ice, asphalt * 2) << "asphalt " << asphalt << " m, ice " << ice << " m (from 60)";

    // Mud: a truck that stops in it cannot pull away.
    load(onSurface("mud", 3.5f));
    key("Up", true);
    steps(10 * 50);
    key("Up", false);
    EXPECT_LT(truck->worldPosition().z, 25) << "the mud holds it";
    EXPECT_LT(std::fabs(speed()), 8);
}

// A pool 3 m deep and 30 m long across the plate: the truck that drives in at 40 km/h wades, slows,
// drowns its engine and stays in the water.
TEST_F(Handling, DeepWaterIsNoFloorAndTheTruckDoesNotCrossIt) {
    load(R"({"name": "pool", "objects": [
        {"name": "Near", "position": [0, -0.5, 20], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"name": "Bed", "position": [0, -3.5, 85], "components": [{"type": "BoxCollider", "size": [100, 1, 30]}]},
        {"name": "Far", "position": [0, -0.5, 150], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"name": "Water", "position": [0, -1.6, 85], "components": [{"type": "BoxCollider", "size": [100, 3, 30], "surface": "water"}]},
        {"include": "prefabs/truck.json"}]})");
    reach(40);
    key("Up", true);
    steps(30 * 50);
    key("Up", false);
    EXPECT_LT(truck->worldPosition().z, 100) << "never reached the far bank";
    EXPECT_GT(truck->worldPosition().z, 70) << "drove into the water";
    EXPECT_LT(truck->worldPosition().y, -1.0f) << "sank to the bed";
    EXPECT_TRUE(vehicle->drowned());
    EXPECT_GT(vehicle->waterDepth(), vehicle->wadingDepth);
}

}  // namespace
namespace {
// Prints the handling table's figures (run with --gtest_also_run_disabled_tests).
TEST_F(Handling, DISABLED_PrintFigures) {
    key("Up", true);
    float to50 = until(30, [&] { return speed() >= 50; });
    steps(60 * 50);
    float top = speed();
    key("Up", false);
    load(plateScene());
    key("Down", true);
    steps(12 * 50);
    float back = speed();
    key("Down", false);
    load(plateScene());
    reach(60);
    float from = speed();
    Vec3 start = truck->worldPosition();
    key("Down", true);
    float secs = until(20, [&] { return speed() < 0.5f; });
    key("Down", false);
    float metres = std::hypot(truck->worldPosition().x - start.x, truck->worldPosition().z - start.z);
    std::printf("0-50 km/h %.1f s; top %.1f km/h; reverse %.1f km/h; brake from %.1f: %.1f m in %.2f s (%.2f g)\n",
                to50, top, back, from, metres, secs, from / 3.6f / secs / 9.81f);
    for (float kmh : {20.0f, 50.0f, 80.0f}) {
        load(plateScene());
        reach(kmh);
        float h0 = heading(), maxRoll = 0;
        key("Right", true);
        int toLock = -1;
        for (int i = 0; i < 100; ++i) {
            key("Up", speed() < kmh);
            steps(1);
            maxRoll = std::max(maxRoll, std::fabs(roll()));
            if (toLock < 0 && vehicle->steerAngle() > 0.95f * 32 / (1 + (kmh / 24) * (kmh / 24))) toLock = i;
        }
        key("Right", false);
        key("Up", false);
        std::printf("%.0f km/h: lock %.1f deg after %.2f s, heading %.1f deg in 2 s, roll %.1f deg\n", kmh,
                    vehicle->steerAngle(), (toLock + 1) * 0.02f, std::remainder(heading() - h0, 360.0f), maxRoll);
    }
}
}  // namespace

namespace {

// A straight road line along +z over the plate, and the recovery watching the truck.
std::string recoveryScene() {
    return plateScene(
        R"({"name": "Road", "components": [{"type": "RoadLine", "points": [[0, 0, -50], [0, 0, 100], [50, 0, 150]]}]},
        {"name": "Recovery", "components": [{"type": "VehicleRecovery", "vehicle": "/Truck", "prompt": "/Prompt"}]},
        {"name": "Prompt", "active": false})");
}

// The truck tipped on its side off the road is offered a recovery after a second; R stands it up
// on the road 6 m behind where it lay, facing along the road, and a log that fell off stays put.
TEST_F(Handling, ATippedTruckRecoversOntoTheRoadFacingAlongIt) {
    load(recoveryScene());
    auto& recovery = *te.find("/Recovery")->getComponent<lh::VehicleRecovery>();
    reach(30);
    steps(100);
    lh::Object& log = *te.find("/Truck/WoodenLogs/Log3");
    Vec3 fallenAt = truck->worldPosition() + Vec3{12, 0.3f, 0};
    log.setWorldPosition(fallenAt);
    te->hooks().zeroVelocities(log);
    float z = truck->worldPosition().z;
    truck->setWorldPosition({7, 1.2f, z});
    truck->setWorldRotation(lh::Quat::euler(0, 30, 90));
    te->hooks().zeroVelocities(*truck);
    steps(25);
    EXPECT_FALSE(recovery.offered()) << "not before a second on its side";
    EXPECT_FALSE(te.find("/Prompt")->activeSelf());
    steps(60);
    ASSERT_TRUE(recovery.tipped());
    EXPECT_TRUE(recovery.offered());
    EXPECT_TRUE(te.find("/Prompt")->activeSelf());
    Vec3 logBefore = log.worldPosition();

    key("R", true);
    te->frame(lh::Time::kFixedStep);
    key("R", false);
    EXPECT_EQ(recovery.recoveries, 1);
    EXPECT_FALSE(te.find("/Prompt")->activeSelf());
    EXPECT_NEAR(truck->worldPosition().x, 0, 0.3f);
    EXPECT_NEAR(truck->worldPosition().z, z - 6, 1.0f);
    steps(100);
    EXPECT_FALSE(recovery.tipped());
    EXPECT_NEAR(heading(), 0, 3) << "facing along the road";
    EXPECT_NEAR(truck->worldPosition().x, 0, 0.5f);
    Vec3 d = log.worldPosition() - logBefore;
    EXPECT_LT(std::hypot(d.x, d.z), 0.5f) << "the fallen log stays where it lay";
}

// Held by the handbrake with the throttle down, the truck is offered a recovery after four seconds;
// the prompt's button (the `recover` operation) puts it back on the line past the corner, facing
// the way the road turns.
TEST_F(Handling, AStuckTruckIsOfferedARecoveryAndTheButtonPutsItBack) {
    load(recoveryScene());
    auto& recovery = *te.find("/Recovery")->getComponent<lh::VehicleRecovery>();
    truck->setWorldPosition({30, 0.95f, 110});
    te->hooks().zeroVelocities(*truck);
    steps(20);
    key("Up", true);
    key("Space", true);  // the handbrake holds it: a pedal down and no progress
    te->input().handbrake = true;
    steps(3 * 50);
    EXPECT_FALSE(recovery.offered());
    steps(int(1.5f * 50));
    EXPECT_TRUE(recovery.offered());
    key("Up", false);
    key("Space", false);
    te->input().handbrake = false;
    recovery.recover();
    steps(50);
    // Nearest to (30, 110) is the turned stretch; 6 m back along it.
    EXPECT_NEAR(heading(), 45, 3);
    EXPECT_LT(truck->worldPosition().z, 130);
    EXPECT_GT(truck->worldPosition().x, 0.5f);
    EXPECT_EQ(recovery.recoveries, 1);
    // The load on the bed came along.
    for (auto& log : te.find("/Truck/WoodenLogs")->children()) {
        Vec3 local = truck->worldRotation().conjugate().rotate(log->worldPosition() - truck->worldPosition());
        EXPECT_LT(std::fabs(local.x), 1.2f) << log->name();
        EXPECT_GT(local.y, 0.2f) << log->name();
    }
}

// How far the drawn wheels stray from their travel, in the body's frame: each wheel belongs on
// the line from its mount straight down to the spring's full length. The worst wheel, metres.
float wheelsOffTheirTravel(const lh::Object& truck, const lh::VehicleController& v) {
    const char* const names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    float worst = 0;
    for (int i = 0; i < 4; ++i) {
        const lh::Object* w = truck.findChild(names[i]);
        if (!w) return 1e9f;
        Vec3 mount{(i % 2 == 0 ? -0.5f : 0.5f) * v.trackWidth, v.wheelHeight, (i < 2 ? 0.5f : -0.5f) * v.wheelBase};
        Vec3 d = truck.worldRotation().conjugate().rotate(w->worldPosition() - truck.worldPosition()) - mount;
        d.y += std::clamp(-d.y, 0.0f, v.suspensionRest);
        worst = std::max(worst, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
    return worst;
}

// Tipped onto its side, dropped onto its roof or thrown rolling into the air, the truck keeps its
// wheels on it, frame after frame (at 60 frames a second, some of which step no physics).
TEST_F(Handling, TheWheelsStayOnTheBodyTippedOrInTheAir) {
    struct Case {
        const char* what;
        float height, roll;  // where the truck is put, 10 m to the side of the road
        Vec3 velocity;
        float risesAbove;  // its body goes at least this high: in the air
    };
    const Case cases[] = {{"on its side", 1.2f, 90, {}, 0},
                          {"onto its roof", 4, 180, {}, 3},
                          {"thrown rolling", 1.5f, 70, {8, 9, 12}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(plateScene());
        reach(30);
        truck->setWorldPosition({10, c.height, truck->worldPosition().z});
        truck->setWorldRotation(lh::Quat::euler(0, 30, c.roll));
        te->hooks().zeroVelocities(*truck);
        truck->getComponent<lh::RigidBody>()->setVelocity(c.velocity);
        float worst = 0, highest = 0;
        for (int f = 0; f < 4 * 60; ++f) {
            te.frames(1);
            worst = std::max(worst, wheelsOffTheirTravel(*truck, *vehicle));
            highest = std::max(highest, truck->worldPosition().y);
        }
        EXPECT_LT(worst, 0.02f);
        EXPECT_GE(highest, c.risesAbove);
        EXPECT_LT(truck->worldRotation().rotate({0, 1, 0}).y, 0.5f) << "it ends tipped";
    }
}

// Put somewhere else, the truck takes its wheels along in that frame: moved by the game with no
// physics step between (as a level's start point moves it) and recovered from its side with R
// (the springs at full length, the truck just set down).
TEST_F(Handling, TheWheelsGoWhereTheTruckIsPut) {
    truck->setWorldPosition({60, 0.9f, 200});
    truck->setWorldRotation(lh::Quat::euler(0, 90, 0));
    te->frame(lh::Time::kFixedStep / 4);
    EXPECT_LT(wheelsOffTheirTravel(*truck, *vehicle), 0.02f) << "moved, no step yet";
    steps(50);
    EXPECT_LT(wheelsOffTheirTravel(*truck, *vehicle), 0.02f) << "after it settled there";

    load(recoveryScene());
    auto& recovery = *te.find("/Recovery")->getComponent<lh::VehicleRecovery>();
    truck->setWorldPosition({7, 1.2f, 40});
    truck->setWorldRotation(lh::Quat::euler(0, 30, 90));
    te->hooks().zeroVelocities(*truck);
    until(5, [&] { return recovery.offered(); });
    ASSERT_TRUE(recovery.offered());
    key("R", true);
    te.frames(1);
    key("R", false);
    ASSERT_EQ(recovery.recoveries, 1);
    EXPECT_LT(wheelsOffTheirTravel(*truck, *vehicle), 0.02f) << "the frame of the recovery";
    Vec3 fl = truck->worldRotation().conjugate().rotate(te.find("/Truck/WheelFL")->worldPosition() -
                                                        truck->worldPosition());
    EXPECT_NEAR(fl.y, vehicle->wheelHeight - vehicle->suspensionRest, 0.01f) << "the spring at full length";
    float worst = 0;
    for (int f = 0; f < 60; ++f) {
        te.frames(1);
        worst = std::max(worst, wheelsOffTheirTravel(*truck, *vehicle));
    }
    EXPECT_LT(worst, 0.02f) << "set down on the road";
}

}  // namespace

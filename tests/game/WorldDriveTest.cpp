// SPDX-License-Identifier: MIT
// The terrain grid with real physics: the eight tiles made at run time get heightfields that
// follow them when they jump, and a truck driven through the vehicle physics for ten tiles in
// each of the eight directions always has ground under it and stays on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/DrivingAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Terrain.h"
#include "game/world/infiniteTerrain.h"
#include "tests/TestEngine.h"

namespace {

using lh::Vec3;

constexpr float kTile = 40;

// Rolling hills whose opposite edges match, a truck in the middle of the centre tile facing `yaw`.
std::string driveScene(float yaw) {
    return R"({"name": "drive", "terrainData": {"Ground": {"size": [40, 6, 40], "resolution": 33, "heights": "hills", "amplitude": 0.3}},
      "objects": [
        {"name": "Terrain", "position": [-20, 0, -20],
         "components": [{"type": "Terrain", "data": "Ground"}, {"type": "infiniteTerrain", "PlayerObject": "/Truck"}]},
        {"name": "Truck", "position": [0, 3, 0], "rotation": [0, )" +
           std::to_string(yaw) + R"(, 0],
         "components": [{"type": "RigidBody", "mass": 1500}, {"type": "BoxCollider", "size": [2.2, 1.2, 5.5]},
                        {"type": "VehicleController"}]}
      ]})";
}

// Ground height under a world point on a tile.
float groundAt(const lh::Terrain& t, float x, float z) {
    const Vec3 c = t.object().worldPosition();
    return c.y + t.terrainData().heightAt(x - c.x, z - c.z);
}

TEST(WorldDrive, RunTimeTilesGetHeightfieldsThatFollowTheirJumps) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(driveScene(90)), "");
    te.frames(2);
    auto* physics = te->subsystem<lh::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->heightfieldCount(), 9);
    auto* grid = te.find("/Terrain")->getComponent<game::infiniteTerrain>();
    lh::Terrain* left = grid->cell(0, 1);  // made at run time; jumps to the right on a shift right
    te.find("/Truck")->setWorldPosition({30, 5, 0});
    physics->zeroVelocities(*te.find("/Truck"));
    te.frames(2);
    ASSERT_EQ(grid->cell(2, 1), left);
    const Vec3 at = left->object().worldPosition();
    EXPECT_EQ(at.x, 60);
    auto box = physics->colliderBounds(left->object());
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->min.x, at.x, 1e-3f);
    EXPECT_NEAR(box->max.x, at.x + kTile, 1e-3f);
    EXPECT_NEAR(box->min.z, at.z, 1e-3f);
    EXPECT_EQ(physics->heightfieldCount(), 9);
}

TEST(WorldDrive, TheTruckDrivesTenTilesInEveryDirectionWithoutLeavingTheGround) {
    const int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (auto [dx, dz] : dirs) {
        SCOPED_TRACE("direction " + std::to_string(dx) + "," + std::to_string(dz));
        const float yaw = std::atan2(static_cast<float>(dx), static_cast<float>(dz)) * lh::kRadToDeg;
        lhtest::TestEngine te;
        ASSERT_EQ(te.loadScene(driveScene(yaw)), "");
        auto* grid = te.find("/Terrain")->getComponent<game::infiniteTerrain>();
        auto* axes = te->subsystem<lh::DrivingAxes>();
        lh::Object* truck = te.find("/Truck");
        te.frames(60);  // settle on the wheels

        const Vec3 start = truck->worldPosition();
        const Vec3 startCentre = grid->cell(1, 1)->object().worldPosition();
        const float len = std::sqrt(static_cast<float>(dx * dx + dz * dz));
        const float goal = 10 * kTile * len;  // ten tiles along each axis driven
        float along = 0;
        int frame = 0;
        for (; along < goal && frame < 60 * 120; ++frame) {
            axes->setSource("test", 0, 1, 0, false);
            te.frames(1);
            const Vec3 p = truck->worldPosition();
            const lh::Terrain* centre = grid->cell(1, 1);
            const Vec3 c = centre->object().worldPosition();
            ASSERT_TRUE(c.x <= p.x && p.x <= c.x + kTile && c.z <= p.z && p.z <= c.z + kTile)
                << "frame " << frame << ": no tile under the truck at " << p.x << ", " << p.z;
            ASSERT_GT(p.y, groundAt(*centre, p.x, p.z) - 0.25f)
                << "frame " << frame << ": the truck fell through the ground";
            along = ((p.x - start.x) * static_cast<float>(dx) + (p.z - start.z) * static_cast<float>(dz)) / len;
        }
        EXPECT_GE(along, goal) << "after " << frame << " frames at " << truck->worldPosition().x << ", "
                               << truck->worldPosition().z;
        const Vec3 endCentre = grid->cell(1, 1)->object().worldPosition();
        EXPECT_GE((endCentre.x - startCentre.x) * static_cast<float>(dx) +
                      (endCentre.z - startCentre.z) * static_cast<float>(dz),
                  9 * kTile * (std::abs(dx) + std::abs(dz)));
    }
}

}  // namespace

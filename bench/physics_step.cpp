// SPDX-License-Identifier: MIT
// Cost of one physics step in a scene the size of a level: the truck on its raycast wheels with
// three cargo boxes on its bed, about forty static boxes (buildings, walls, ramps), a failure slab
// with a box lying on it, a finish trigger, and the 3 × 3 grid of 65 × 65 terrain tiles. The
// "allocs" counter is heap allocations per step once the level runs (the goal is none of ours).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/input/DrivingAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "tests/TestEngine.h"

// Counting replacement of the global allocator. GCC pairs the inlined malloc/free below with
// new/delete expressions and reports a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::string num(float v) { return std::to_string(v); }
std::string vec(float x, float y, float z) { return "[" + num(x) + "," + num(y) + "," + num(z) + "]"; }

std::string levelScene() {
    std::string objects;
    // The terrain grid: nine tiles sharing one data, the truck near the middle of the centre tile.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            objects += R"({"name": "Tile)" + std::to_string(i * 3 + j) + R"(", "position": )" +
                       vec(-750.0f + 500 * i, 0, -750.0f + 500 * j) +
                       R"(, "components": [{"type": "Terrain", "data": "Ground"}]},)";
    // The level layout: static boxes and ramps around the road.
    for (int k = 0; k < 40; ++k) {
        float x = (k % 2 ? 1.0f : -1.0f) * (12.0f + static_cast<float>(k % 5) * 6),
              z = -100.0f + 5.0f * static_cast<float>(k);
        const char* collider =
            k % 8 == 0 ? R"({"type": "MeshCollider", "mesh": "ramp"})" : R"({"type": "BoxCollider"})";
        objects += R"({"name": "Block)" + std::to_string(k) + R"(", "position": )" + vec(x, 3, z) +
                   R"(, "scale": [4, 6, 4], "components": [)" + collider + "]},";
    }
    objects +=
        R"({"name": "Water", "position": [30, 0.5, 40], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
      {"name": "Sunk", "tag": "Box", "position": [30, 1.5, 40], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]},
      {"name": "Finish", "position": [0, 2, 200], "components": [{"type": "BoxCollider", "size": [10, 4, 4], "isTrigger": true}]},
      {"name": "Truck", "tag": "Player", "position": [0, 2.5, 0], "components": [
         {"type": "RigidBody", "mass": 1500},
         {"type": "BoxCollider", "size": [2.4, 1, 7], "center": [0, 0.9, 0]},
         {"type": "VehicleController", "wheels": ["/Truck/WheelFL", "/Truck/WheelFR", "/Truck/WheelRL", "/Truck/WheelRR"]}],
       "children": [
         {"name": "Cab", "tag": "Player", "position": [0, 2, 2.6], "components": [{"type": "BoxCollider", "size": [2.5, 2.2, 2]}]},
         {"name": "WheelFL"}, {"name": "WheelFR"}, {"name": "WheelRL"}, {"name": "WheelRR"}]},
      {"name": "Cargo1", "tag": "Box", "position": [0, 4.5, -1], "components": [{"type": "RigidBody", "mass": 50}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Cargo2", "tag": "Box", "position": [0, 4.5, -2.2], "components": [{"type": "RigidBody", "mass": 50}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Cargo3", "tag": "Box", "position": [0, 5.6, -1.6], "components": [{"type": "RigidBody", "mass": 50}, {"type": "BoxCollider", "size": [1, 1, 1]}]})";
    return R"({"name": "level", "terrainData": {"Ground": {"size": [500, 30, 500], "resolution": 65, "heights": "flat"}}, "objects": [)" +
           objects + "]}";
}

void physicsStep(benchmark::State& state, bool driving) {
    lhtest::TestEngine te;
    if (!te.loadScene(levelScene()).empty()) {
        state.SkipWithError("level scene did not load");
        return;
    }
    auto& world = *te->subsystem<lh::PhysicsWorld>();
    auto& axes = *te->subsystem<lh::DrivingAxes>();
    auto drive = [&] {
        if (driving) axes.setSource("bench", 0, 1, 0, false);  // down the road between the blocks
        axes.beginFrame();
    };
    for (int i = 0; i < 100; ++i) {  // settle, and let the reports' buffers grow to size
        drive();
        world.fixedStep(lh::Time::kFixedStep);
    }
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        drive();
        long before = lhbench::allocations();
        world.fixedStep(lh::Time::kFixedStep);
        allocations += lhbench::allocations() - before;
        ++steps;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps ? steps : 1));
    state.counters["bodies"] = world.collisionObjectCount();
    state.counters["z"] = te.find("/Truck")->worldPosition().z;
    state.counters["kmh"] = te.find("/Truck")->getComponent<lh::VehicleController>()->speedKmh();
}

void BM_PhysicsStepParked(benchmark::State& state) { physicsStep(state, false); }
void BM_PhysicsStepDriving(benchmark::State& state) { physicsStep(state, true); }

}  // namespace

BENCHMARK(BM_PhysicsStepParked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepDriving)->Unit(benchmark::kMicrosecond)->Iterations(1000);

BENCHMARK_MAIN();

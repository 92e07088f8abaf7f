// SPDX-License-Identifier: MIT
// Headless frame time of each scene: the engine's whole frame (input, physics steps, updates,
// sequences, the GUI pass) without drawing, with the real assets; and a driving level's frame
// beside a bare Bullet step of the very same world, with the ratio of the two. "allocs" counts
// every malloc of every library per frame.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineAssembly.h"
#include "game/Game.h"
#include "game/flow/LevelsController.h"

namespace {

std::unique_ptr<lh::Engine> makeEngine(const std::filesystem::path& dir) {
    lh::EngineConfig c;
    c.assetsDir = lh::defaultAssetsDir();
    c.dataDir = dir;
    c.headless = true;
    c.logToStderr = false;
    auto e = std::make_unique<lh::Engine>(c);
    lh::assembleEngine(*e);
    game::registerGame(*e);
    e->launch();
    return e;
}

void sceneFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "longhaul-bench-frame";
    std::filesystem::remove_all(dir);
    auto engine = makeEngine(dir);
    int scene = static_cast<int>(state.range(0));
    if (scene == 2) game::LevelsController::LevelNo = static_cast<int>(state.range(1));
    if (scene != 0) engine->scenes().loadNow(scene);
    // Past the scene's first frames (level set-up, first physics contacts).
    for (int i = 0; i < 30; ++i) engine->frame(1.0f / 60.0f);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = lhbench::allocations();
        engine->frame(1.0f / 60.0f);
        allocations += lhbench::allocations() - before;
        ++frames;
        // The start scene would move on after 7 s; keep measuring the same scene.
        if (engine->scenes().activeIndex() != scene) {
            state.PauseTiming();
            engine->scenes().loadNow(scene);
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    engine.reset();
    std::filesystem::remove_all(dir);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The truck drives (throttle held) through level N; each timed round is one engine frame of one
// fixed step (0.02 s) and, on the world it leaves, one bare Bullet step of 0.02 s. Both are timed
// on the same world in the same run, so the ratio is the engine's cost over Bullet's. The level
// restarts every few seconds so the truck is always driving on the road, never parked at a wall
// or stopped behind the result panel.
void drivingFrameVsBullet(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "longhaul-bench-driving";
    std::filesystem::remove_all(dir);
    auto engine = makeEngine(dir);
    game::LevelsController::LevelNo = static_cast<int>(state.range(0));
    auto* physics = engine->subsystem<lh::PhysicsWorld>();
    auto restart = [&] {
        engine->scenes().loadNow(2);
        engine->input().setKey("Up", true);
        for (int i = 0; i < 30; ++i) engine->frame(lh::Time::kFixedStep);
    };
    restart();
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameUs, bulletUs;
    long allocations = 0, bareAllocations = 0, rounds = 0;
    lhbench::watchLibraries();
    for (auto _ : state) {
        if (rounds % 300 == 299 || engine->scenes().activeIndex() != 2 || engine->time().scale() <= 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const long a0 = lhbench::allocations();
        lhbench::splitByLibrary(true);
        const auto t0 = Clock::now();
        engine->frame(lh::Time::kFixedStep);
        const auto t1 = Clock::now();
        lhbench::splitByLibrary(false);
        const long a1 = lhbench::allocations();
        physics->bareBulletStep(lh::Time::kFixedStep);
        const auto t2 = Clock::now();
        allocations += a1 - a0;
        bareAllocations += lhbench::allocations() - a1;
        frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bulletUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        ++rounds;
    }
    const double frame = median(frameUs), bullet = median(bulletUs);
    const double n = static_cast<double>(rounds ? rounds : 1);
    state.counters["frame_us"] = frame;
    state.counters["bullet_us"] = bullet;
    state.counters["ratio"] = bullet > 0 ? frame / bullet : 0;
    state.counters["allocs"] = static_cast<double>(allocations) / n;
    state.counters["bullet_allocs"] = static_cast<double>(bareAllocations) / n;
    state.SetLabel(lhbench::allocationsByLibraryText(rounds));
    engine.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(sceneFrame)
    ->ArgNames({"scene", "level"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 7})
    ->Unit(benchmark::kMicrosecond);

// Medians of both halves of each round; the benchmark's own time is the round (frame + step).
BENCHMARK(drivingFrameVsBullet)->ArgName("level")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond)->Iterations(1500);

BENCHMARK_MAIN();

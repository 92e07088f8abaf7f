// SPDX-License-Identifier: MIT
// The terrain grid's per-frame cost: the check against the nine tiles (on the centre, and on no
// tile at all) and a shift, with the heap allocations each makes counted by a replaced global
// operator new. Counters: allocs_per_frame and allocs_per_shift (both expected to be 0: the new
// 3 × 3 array of references is built on the stack and moved into place).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "engine/scene/Terrain.h"
#include "game/world/infiniteTerrain.h"
#include "tests/TestEngine.h"

namespace {

// A level's ground: 500 × 500 tiles of 65 × 65 samples, the grid built, the player on the centre.
struct Grid {
    lhtest::TestEngine te;
    game::infiniteTerrain* grid = nullptr;
    lh::Object* player = nullptr;

    Grid() {
        std::string err =
            te.loadScene(R"({"name": "bench", "terrainData": {"Ground": {"size": [500, 30, 500], "heights": "hills"}},
          "objects": [
            {"name": "Terrain", "components": [{"type": "Terrain", "data": "Ground"}, {"type": "infiniteTerrain", "PlayerObject": "/Player"}]},
            {"name": "Player", "position": [250, 2, 250]}]})");
        if (!err.empty()) std::abort();
        te.frames(1);
        grid = te.find("/Terrain")->getComponent<game::infiniteTerrain>();
        player = te.find("/Player");
    }
};

void report(benchmark::State& state, std::size_t allocations, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_FrameOnCentreTile(benchmark::State& state) {
    Grid g;
    g.player->setWorldPosition({300, 2, 120});
    std::size_t before = lhbench::allocations();
    for (auto _ : state) g.grid->update();
    report(state, lhbench::allocations() - before, "allocs_per_frame");
}
BENCHMARK(BM_FrameOnCentreTile);

// The longest scan: all nine tiles tested, then the unchanged grid placed again.
void BM_FrameOnNoTile(benchmark::State& state) {
    Grid g;
    g.player->setWorldPosition({5000, 2, 5000});
    std::size_t before = lhbench::allocations();
    for (auto _ : state) g.grid->update();
    report(state, lhbench::allocations() - before, "allocs_per_frame");
}
BENCHMARK(BM_FrameOnNoTile);

// Every frame a shift: the player steps back and forth across the line between two tiles, so the
// grid re-centres left, then right, then left…
void BM_Shift(benchmark::State& state, float dz) {
    Grid g;
    float x = 250, z = 250;
    const float step = 300;
    bool forward = true;
    std::size_t before = lhbench::allocations();
    for (auto _ : state) {
        x += forward ? step : -step;
        z += forward ? dz : -dz;
        forward = !forward;
        g.player->setWorldPosition({x, 2, z});
        g.grid->update();
    }
    report(state, lhbench::allocations() - before, "allocs_per_shift");
    if (g.grid->cell(1, 1)->object().worldPosition().x > 1000) state.SkipWithError("the grid ran away");
}
BENCHMARK_CAPTURE(BM_Shift, straight, 0.0f);
BENCHMARK_CAPTURE(BM_Shift, diagonal, 300.0f);

}  // namespace

BENCHMARK_MAIN();

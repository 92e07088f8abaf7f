// The terrain grid's per-frame cost: the check against the nine tiles (on the centre, and on no
// tile at all) and a shift, with the heap allocations each makes counted by a replaced global
// operator new. Counters: allocs_per_frame and allocs_per_shift (both expected to be 0: the new
// 3 × 3 array of references is built on the stack and moved into place).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/render/Terrain.h"
#include "game/world/infiniteTerrain.h"
#include "tests/TestEngine.h"

namespace {
std::size_t gAllocations = 0;
}

// These replace the global allocation functions, so malloc and free behind new and delete are the
// matching pair; the compiler's check cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// A level's ground: 500 × 500 tiles of 65 × 65 samples, the grid built, the player on the centre.
struct Grid {
    lhtest::TestEngine te;
    game::infiniteTerrain* grid = nullptr;
    lh::Object* player = nullptr;

    Grid() {
        std::string err = te.loadScene(R"({"name": "bench", "terrainData": {"Ground": {"size": [500, 30, 500], "heights": "hills"}},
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
    state.counters[name] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_FrameOnCentreTile(benchmark::State& state) {
    Grid g;
    g.player->setWorldPosition({300, 2, 120});
    std::size_t before = gAllocations;
    for (auto _ : state) g.grid->update();
    report(state, gAllocations - before, "allocs_per_frame");
}
BENCHMARK(BM_FrameOnCentreTile);

// The longest scan: all nine tiles tested, then the unchanged grid placed again.
void BM_FrameOnNoTile(benchmark::State& state) {
    Grid g;
    g.player->setWorldPosition({5000, 2, 5000});
    std::size_t before = gAllocations;
    for (auto _ : state) g.grid->update();
    report(state, gAllocations - before, "allocs_per_frame");
}
BENCHMARK(BM_FrameOnNoTile);

// Every frame a shift: the player steps back and forth across the line between two tiles, so the
// grid re-centres left, then right, then left…
void BM_Shift(benchmark::State& state, float dz) {
    Grid g;
    float x = 250, z = 250;
    const float step = 300;
    bool forward = true;
    std::size_t before = gAllocations;
    for (auto _ : state) {
        x += forward ? step : -step;
        z += forward ? dz : -dz;
        forward = !forward;
        g.player->setWorldPosition({x, 2, z});
        g.grid->update();
    }
    report(state, gAllocations - before, "allocs_per_shift");
    if (g.grid->cell(1, 1)->object().worldPosition().x > 1000) state.SkipWithError("the grid ran away");
}
BENCHMARK_CAPTURE(BM_Shift, straight, 0.0f);
BENCHMARK_CAPTURE(BM_Shift, diagonal, 300.0f);

}  // namespace

BENCHMARK_MAIN();

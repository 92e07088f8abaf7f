// SPDX-License-Identifier: MIT
// The retained UI's per-frame cost in a level: following a finger held on the gas pedal over the
// level interface (layout, hit tests, held state) and drawing the interface into the GUI frame,
// with the heap allocations each makes counted by a replaced global operator new. Counters:
// allocs_per_frame (expected 0 once the first frames have sized the lists and draw buffers).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/Input.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiSystem.h"
#include "tests/TestEngine.h"

namespace {

// The level interface on its own, its pause panel up (the most drawn), a finger on the gas pedal.
struct LevelUi {
    lhtest::TestEngine te;
    lh::UiSystem* ui = nullptr;
    lh::ImmediateGui* gui = nullptr;

    LevelUi() {
        std::string err = te.loadScene(
            R"({"name": "bench", "objects": [{"include": "prefabs/truck.json"}, {"name": "LevelRun", "components": [{"type": "LevelRun"}]}, {"include": "prefabs/gameplay_ui.json"}, {"include": "prefabs/options_ui.json"}]})",
            2);
        if (!err.empty()) {
            std::fprintf(stderr, "ui_frame: the level interface did not load: %s\n", err.c_str());
            std::abort();
        }
        te.frames(1);
        te.find("/LevelUI/PausePanel")->setActive(true);
        te->input().setTouches({lh::Touch{0, {1180, 100}, lh::TouchPhase::Stationary}});
        ui = te->subsystem<lh::UiSystem>();
        gui = te->subsystem<lh::ImmediateGui>();
        for (int i = 0; i < 10; ++i) {
            ui->beginFrame();
            gui->runPass();
        }
    }
};

void report(benchmark::State& state, std::size_t allocations) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_PointerFrame(benchmark::State& state) {
    LevelUi l;
    std::size_t before = lhbench::allocations();
    for (auto _ : state) l.ui->beginFrame();
    report(state, lhbench::allocations() - before);
}
BENCHMARK(BM_PointerFrame);

// The whole headless GUI pass: the interface laid out again and drawn into ImGui's draw lists.
void BM_DrawFrame(benchmark::State& state) {
    LevelUi l;
    std::size_t before = lhbench::allocations();
    for (auto _ : state) l.gui->runPass();
    report(state, lhbench::allocations() - before);
}
BENCHMARK(BM_DrawFrame);

}  // namespace

BENCHMARK_MAIN();

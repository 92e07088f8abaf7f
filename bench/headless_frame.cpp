// Headless frame time of each scene: the engine's whole frame (input, physics steps, updates,
// sequences, the GUI pass) without drawing, with the real assets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Platform.h"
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
    lh::installPlatform(*e);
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
    for (auto _ : state) {
        engine->frame(1.0f / 60.0f);
        // The start scene would move on after 7 s; keep measuring the same scene.
        if (engine->scenes().activeIndex() != scene) {
            state.PauseTiming();
            engine->scenes().loadNow(scene);
            state.ResumeTiming();
        }
    }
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

BENCHMARK_MAIN();

// Rendered frame time at 1280x720 of a day and a night level (the whole windowed frame: input,
// the engine's frame, the scene drawn by the GPU, the GUI, the swap), beside the headless frame
// time of the same level measured in the same run. Needs a display (run it under xvfb-run for
// software GL); without one it says so and exits 0.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" bench/render_frame [frames] [--parts] [--scale S]
// --parts also times each level without shadows, terrain, particles or lamps; --scale sets render.scale.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/WindowedPlatform.h"
#include "engine/runtime/Platform.h"
#include "engine/scene/DrawListBuilder.h"
#include "game/Game.h"
#include "game/flow/LevelsController.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median = 0, p99 = 0;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    Figures f;
    if (ms.empty()) return f;
    f.median = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return f;
}

std::string gScale;  // --scale: the render.scale setting for the rendered runs

std::unique_ptr<lh::Engine> makeEngine(const std::filesystem::path& dir, bool headless, int level) {
    std::filesystem::remove_all(dir);
    lh::EngineConfig c;
    c.assetsDir = lh::defaultAssetsDir();
    c.dataDir = dir;
    c.headless = headless;
    c.logToStderr = false;
    if (!headless && !gScale.empty()) c.settingOverrides["render.scale"] = gScale;
    auto e = std::make_unique<lh::Engine>(c);
    lh::installWindowedPlatform(*e);
    game::registerGame(*e);
    if (!e->launch()) return nullptr;
    game::LevelsController::LevelNo = level;
    e->scenes().loadNow(2);
    return e;
}

Figures headlessFrames(int level, int frames) {
    auto dir = std::filesystem::temp_directory_path() / "longhaul-bench-render-headless";
    auto e = makeEngine(dir, true, level);
    for (int i = 0; i < 60; ++i) e->frame(1.0f / 60.0f);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        e->frame(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    e.reset();
    std::filesystem::remove_all(dir);
    return figures(ms);
}

// What a frame costs without each part, to see where the time goes.
struct Variant {
    const char* name;
    void (*apply)(lh::gfx::DrawBudget&);
};
const Variant kVariants[] = {
    {"as shipped", [](lh::gfx::DrawBudget&) {}},
    {"no shadows", [](lh::gfx::DrawBudget& b) { b.shadows = false; }},
    {"no terrain", [](lh::gfx::DrawBudget& b) { b.terrain = false; }},
    {"no particles", [](lh::gfx::DrawBudget& b) { b.particleDensity = 0; }},
    {"no lamps", [](lh::gfx::DrawBudget& b) { b.maxLamps = 0; }},
};

bool windowedFrames(int level, int frames, const Variant& variant, Figures& out, std::string& info) {
    auto dir = std::filesystem::temp_directory_path() / "longhaul-bench-render-window";
    auto e = makeEngine(dir, false, level);
    if (!e) return false;
    lh::GameWindow window(*e);
    lh::GameWindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;  // measure the work, not the display's pace
    std::string error;
    if (!window.open(o, error)) {
        std::fprintf(stderr, "render_frame: %s\n", error.c_str());
        return false;
    }
    variant.apply(window.sceneRenderer()->budget());
    // Past the first frames: shaders compiled, meshes and textures made, level set up.
    for (int i = 0; i < 30; ++i) window.frame(1.0f / 60.0f);
    window.finishGpu();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        window.frame(1.0f / 60.0f);
        window.finishGpu();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    // A few more frames split into their parts (each part waits for the GPU, so these run a
    // little slower than the frames above).
    window.measurePhases = true;
    std::vector<double> engineMs, sceneMs, guiMs, swapMs;
    for (int i = 0; i < std::min(frames, 60); ++i) {
        window.frame(1.0f / 60.0f);
        const auto& p = window.lastPhases();
        engineMs.push_back(p.engine);
        sceneMs.push_back(p.scene);
        guiMs.push_back(p.gui);
        swapMs.push_back(p.present);
    }
    char parts[160];
    std::snprintf(parts, sizeof(parts), "median parts: engine %.2f, scene on the GPU %.2f, GUI %.2f, swap %.2f ms",
                  figures(engineMs).median, figures(sceneMs).median, figures(guiMs).median, figures(swapMs).median);
    const auto& st = window.sceneRenderer()->stats();
    info = std::to_string(st.drawCalls) + " draw calls, " + std::to_string(st.meshesDrawn) + " meshes, " +
           std::to_string(st.triangles) + " triangles; " + window.window().glDescription() + "\n  " + parts;
    window.close();
    e.reset();
    std::filesystem::remove_all(dir);
    out = figures(ms);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::printf("render_frame: no display (run it under xvfb-run); nothing measured\n");
        return 0;
    }
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    bool parts = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--parts") parts = true;
        else if (a == "--scale" && i + 1 < argc) gScale = argv[++i];
    }
    struct Level {
        const char* name;
        int number;
    };
    const Level levels[] = {{"day (level 1)", 1}, {"night, rain (level 7)", 7}};
    std::printf("%-24s %22s %22s\n", "frame time at 1280x720", "rendered median / p99", "headless median / p99");
    int failures = 0;
    for (const Level& l : levels) {
        Figures windowed;
        std::string info;
        if (!windowedFrames(l.number, frames, kVariants[0], windowed, info)) {
            ++failures;
            continue;
        }
        const Figures headless = headlessFrames(l.number, frames);
        std::printf("%-24s %10.2f / %6.2f ms %10.3f / %6.3f ms\n", l.name, windowed.median, windowed.p99,
                    headless.median, headless.p99);
        std::printf("  %s\n", info.c_str());
        for (size_t v = 1; parts && v < sizeof(kVariants) / sizeof(kVariants[0]); ++v) {
            Figures f;
            if (windowedFrames(l.number, frames, kVariants[v], f, info))
                std::printf("  %-22s %10.2f / %6.2f ms\n", kVariants[v].name, f.median, f.p99);
        }
    }
    std::printf(
        "(%d frames each; rendered frames include the engine's own frame and wait for the GPU; render.scale %s)\n",
        frames, gScale.empty() ? "as the renderer chose" : gScale.c_str());
    return failures == 0 ? 0 : 1;
}

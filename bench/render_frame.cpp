// SPDX-License-Identifier: MIT
// Rendered frame time of a day and a night level, and of a drive down a dirt road with the wheels'
// dust behind the truck, in a 1280x720 window (the whole windowed frame:
// input, the engine's frame, the scene drawn by the GPU, the GUI, the swap), with the resolution
// the scene was really drawn at, beside a bare pass in a window of the same size (as many lit,
// textured triangles as the level drew, covering the whole window, then a swap) and the headless
// frame of the same level, all measured in the same run. Needs a display (run it under xvfb-run
// for software GL); without one it says so and exits 0.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" bench/render_frame [frames] [--parts] [--scale S]
// --parts also times each level without shadows, terrain, particles or lamps; --scale sets render.scale
// (and so turns dynamic resolution off); --fixed keeps the renderer's own fixed scale. Otherwise the
// scene's scale follows the frame budget as in play, given 300 frames to settle before timing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/desktop/DesktopPlatform.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/scene/DrawListBuilder.h"
#include "engine/window/GameWindow.h"
#include "engine/window/WindowedAssembly.h"
#include "game/Game.h"
#include "game/flow/LevelsController.h"
#include "game/level/Autopilot.h"
#include "game/level/LevelSession.h"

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

lh::DesktopPlatform gDesktop;  // the platform every engine here runs on
std::string gScale;            // --scale: the render.scale setting for the rendered runs
bool gDynamic = true;          // dynamic resolution, as when the game is played
game::Autopilot::Mode gAutopilot = game::Autopilot::Mode::Off;  // who drives the level measured

std::unique_ptr<lh::Engine> makeEngine(const std::filesystem::path& dir, bool headless, int level) {
    std::filesystem::remove_all(dir);
    lh::EngineConfig c;
    c.platform = &gDesktop;
    c.assetsDir = lh::defaultAssetsDir();
    c.dataDir = dir;
    c.headless = headless;
    c.logToStderr = false;
    if (!headless && !gScale.empty()) c.settingOverrides["render.scale"] = gScale;
    auto e = std::make_unique<lh::Engine>(c);
    lh::assembleWindowedEngine(*e);
    game::registerGame(*e);
    e->subsystem<game::LevelSession>()->autopilot = gAutopilot;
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

// The bare baseline: one window, one shader (a texture lit by one light), a grid of `triangles`
// triangles over the whole window, drawn and swapped each frame.
const char* kBareVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
out vec2 uv;
out vec3 normal;
void main() {
    uv = position * 0.5 + 0.5;
    normal = normalize(vec3(position * 0.3, 1.0));
    gl_Position = vec4(position, 0.0, 1.0);
})";
const char* kBareFragment = R"(#version 330 core
in vec2 uv;
in vec3 normal;
uniform sampler2D tex;
out vec4 colour;
void main() {
    float light = max(dot(normal, normalize(vec3(0.3, 0.5, 0.8))), 0.0) * 0.8 + 0.2;
    colour = vec4(texture(tex, uv * 8.0).rgb * light, 1.0);
})";

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

bool barePass(int width, int height, int triangles, int frames, Figures& out) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Window* window =
        SDL_CreateWindow("bare pass", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kBareVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kBareFragment));
    glLinkProgram(program);
    // A grid of n x n cells, two triangles each, spanning clip space.
    const int n = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(std::max(triangles, 2)) / 2)));
    std::vector<float> vertices;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float x0 = -1 + 2.0f * x / n, x1 = -1 + 2.0f * (x + 1) / n;
            const float y0 = -1 + 2.0f * y / n, y1 = -1 + 2.0f * (y + 1) / n;
            vertices.insert(vertices.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    GLuint vao = 0, vbo = 0, texture = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    std::vector<unsigned char> pixels(256 * 256 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(program);
    auto draw = [&] {
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 2));
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    for (int i = 0; i < 30; ++i) draw();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        draw();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    out = figures(ms);
    return true;
}

struct Drawn {
    int width = 0, height = 0, triangles = 0;
    float scale = 1;
};

bool windowedFrames(int level, int frames, const Variant& variant, Figures& out, std::string& info,
                    Drawn* drawn = nullptr) {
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
    const bool dynamic = gDynamic && gScale.empty();
    window.sceneRenderer()->setDynamicResolution(dynamic);
    // Past the first frames: shaders compiled, meshes and textures made, level set up, and with
    // dynamic resolution the scale settled.
    for (int i = 0; i < (dynamic ? 300 : 30); ++i) {
        window.frame(1.0f / 60.0f);
        window.finishGpu();
    }
    window.finishGpu();
    std::vector<double> ms;
    lhbench::watchLibraries();  // the GL driver is loaded by now
    const long allocationsBefore = lhbench::allocations();
    lhbench::splitByLibrary(true);
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        window.frame(1.0f / 60.0f);
        window.finishGpu();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    lhbench::splitByLibrary(false);
    const double allocationsPerFrame =
        static_cast<double>(lhbench::allocations() - allocationsBefore) / static_cast<double>(frames);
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
    if (drawn) {
        drawn->width = window.window().drawableWidth();
        drawn->height = window.window().drawableHeight();
        drawn->triangles = st.triangles;
        drawn->scale = window.sceneRenderer()->renderScale();
    }
    char allocs[64];
    std::snprintf(allocs, sizeof allocs, "%.1f allocations a frame: ", allocationsPerFrame);
    info = allocs + lhbench::allocationsByLibraryText(frames) + "\n  " + std::to_string(st.drawCalls) +
           " draw calls, " + std::to_string(st.meshesDrawn) + " meshes, " + std::to_string(st.triangles) +
           " triangles; " + window.window().glDescription() + "\n  " + parts;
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
        else if (a == "--fixed") gDynamic = false;
    }
    struct Level {
        const char* name;
        int number;
        bool driven;  // the autopilot drives, so the wheels throw up dust
    };
    const Level levels[] = {
        {"day (level 1)", 1, false}, {"night, rain (level 7)", 7, false}, {"dirt road, driving (level 2)", 2, true}};
    int failures = 0;
    for (const Level& l : levels) {
        gAutopilot = l.driven ? game::Autopilot::Mode::Careful : game::Autopilot::Mode::Off;
        Figures windowed, bare;
        std::string info;
        Drawn drawn;
        if (!windowedFrames(l.number, frames, kVariants[0], windowed, info, &drawn) ||
            !barePass(drawn.width, drawn.height, drawn.triangles, frames, bare)) {
            ++failures;
            continue;
        }
        const Figures headless = headlessFrames(l.number, frames);
        std::printf("%s at %dx%d scale %.2f  median %.2f p99 %.2f ms  bare median %.2f p99 %.2f ms\n", l.name,
                    drawn.width, drawn.height, drawn.scale, windowed.median, windowed.p99, bare.median, bare.p99);
        std::printf("  scene drawn at %dx%d; headless frame median %.3f p99 %.3f ms\n",
                    static_cast<int>(static_cast<float>(drawn.width) * drawn.scale + 0.5f),
                    static_cast<int>(static_cast<float>(drawn.height) * drawn.scale + 0.5f), headless.median,
                    headless.p99);
        std::printf("  %s\n", info.c_str());
        for (size_t v = 1; parts && v < sizeof(kVariants) / sizeof(kVariants[0]); ++v) {
            Figures f;
            if (windowedFrames(l.number, frames, kVariants[v], f, info))
                std::printf("  %-22s %10.2f / %6.2f ms\n", kVariants[v].name, f.median, f.p99);
        }
    }
    std::printf(
        "(%d frames each; rendered frames include the engine's own frame and wait for the GPU; render.scale %s)\n",
        frames,
        !gScale.empty() ? gScale.c_str()
        : gDynamic      ? "dynamic, as settled"
                        : "as the renderer chose");
    return failures == 0 ? 0 : 1;
}

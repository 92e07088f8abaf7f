// The windowed main loop: SDL2 events into the engine's input, one engine frame per display
// frame, the immediate-mode GUI drawn through Dear ImGui's SDL2/OpenGL3 backends.
#include "engine/render/WindowedRun.h"

#include <SDL.h>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/ImmediateGui.h"

// Opens an SDL window with an OpenGL 3.3 core context, attaches Dear ImGui's backends to the
// engine's existing GUI context, and loops until a quit. Each pass feeds input and screen size to
// the engine, times the frame, runs one engine frame and one GUI pass between ImGui's NewFrame and
// Render, then draws and swaps. A failed start undoes what was already set up and returns 1; a
// normal end returns 0.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

namespace lh {

int runWindowed(Engine& engine, const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
        engine.log().error(std::string("window: SDL could not start: ") + SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Longhaul", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        engine.log().error(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        engine.log().error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    auto* gui = engine.subsystem<ImmediateGui>();
    // The backends attach to the current ImGui context, so the GUI's own one must be current
    // before they start.
    ImGui::SetCurrentContext(gui->context());
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    gui->drivenByRenderer = true;

    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    bool running = true;
    while (running && !engine.quitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            ImGui_ImplSDL2_ProcessEvent(&ev);
            if (ev.type == SDL_QUIT) running = false;
            if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP)
                engine.input().setKey(SDL_GetKeyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
        }
        // The drawable size is in pixels and can exceed the window's size on a high-DPI display;
        // the viewport below uses the same numbers.
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        engine.input().screenWidth = w;
        engine.input().screenHeight = h;
        Uint64 now = SDL_GetPerformanceCounter();
        // The counters are subtracted as integers first, as a float could not hold a large counter
        // value exactly.
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        engine.frame(dt);
        gui->runPass();
        ImGui::Render();
        glViewport(0, 0, w, h);
        glClearColor(0.45f, 0.65f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        SDL_GL_SwapWindow(window);
        ++frame;
        // A limit of 0 or less means no limit; with 3, the loop ends after the third swap.
        if (options.frames > 0 && frame >= options.frames) running = false;
    }
    gui->drivenByRenderer = false;
    // The backends shut down while the GL context still exists, because the renderer frees its GL
    // objects through it.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace lh

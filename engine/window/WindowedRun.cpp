// SPDX-License-Identifier: MIT
// The windowed main loop on GameWindow: one engine frame per display frame until the window is
// closed or the game quits; for a screenshot, a fixed 1/60 s per frame so the picture after N
// frames is the same on a slow software renderer as on a fast GPU.
#include "engine/window/WindowedRun.h"

#include <SDL.h>

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/Settings.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/window/GameWindow.h"

namespace lh {

int runWindowed(Engine& engine, const WindowOptions& options) {
    GameWindow window(engine);
    GameWindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync && !options.screenshot;
    const Settings& s = engine.settings();
    const bool played = !options.screenshot && options.frames == 0;  // a player's session, not a test run
    if (played) {
        int w = 0, h = 0;
        if (!options.sizeGiven) {
            if (std::sscanf(s.getString("window.size").c_str(), "%dx%d", &w, &h) == 2 && w >= 320 && h >= 240) {
                wo.width = w;
                wo.height = h;
            }
            wo.fullscreen = s.getBool("window.fullscreen", wo.fullscreen);
            wo.position = s.getString("window.position");
        }
        wo.vsync = s.getBool("video.vsync", wo.vsync);
        wo.rememberPlacement = true;
    }
    std::string error;
    if (!window.open(wo, error)) {
        engine.log().error("window: " + error);
        return 1;
    }
    const bool fixedStep = options.screenshot.has_value();
    // A screenshot is for looking at: full resolution unless the player's setting says otherwise.
    if (fixedStep && !engine.settings().has("render.scale")) window.sceneRenderer()->setRenderScale(1);
    // Played, the scene's resolution follows the frame budget unless the player fixed it; a
    // screenshot keeps one scale so the picture after N frames is the same on any machine.
    if (!fixedStep && !engine.settings().has("render.scale")) window.sceneRenderer()->setDynamicResolution(true);
    std::uint64_t last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    int code = 0;
    for (int frame = 1;; ++frame) {
        if (!fixedStep && window.suspended()) {
            // In the background: no frames, so no game or advert time, until the window is back;
            // and no engine hum from a truck standing still.
            auto* audio = engine.subsystem<AudioSystem>();
            if (audio) audio->setSuspended(true);
            bool open = true;
            while (open && window.suspended()) open = window.waitInBackground(0.25f);
            if (audio) audio->setSuspended(false);
            if (!open) break;
            last = SDL_GetPerformanceCounter();
        }
        // The player's frame cap: sleep away what is left of the frame's share of a second.
        const int cap = fixedStep ? 0 : s.getInt("video.frameCap", 0);
        if (cap > 0) {
            const double wanted = 1.0 / cap;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
            if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000));
        }
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const float dt = fixedStep ? 1.0f / 60.0f
                                   : static_cast<float>(static_cast<double>(now - last) /
                                                        static_cast<double>(SDL_GetPerformanceFrequency()));
        last = now;
        const bool last_frame = options.frames > 0 && frame >= options.frames;
        const std::filesystem::path* shot = last_frame && options.screenshot ? &*options.screenshot : nullptr;
        if (!window.frame(dt, shot, &error)) {
            if (shot) code = 1;
            break;
        }
        if (shot) engine.log().info("window: screenshot written to " + shot->string());
        if (last_frame) break;
    }
    window.close();
    return code;
}

}  // namespace lh

// SPDX-License-Identifier: MIT
// The windowed frame loop on GameWindow: one engine frame per step; for a screenshot, a fixed
// 1/60 s per frame so the picture after N frames is the same on a slow software renderer as on a
// fast GPU.
#include "engine/window/WindowedGame.h"

#include <SDL.h>

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/Settings.h"
#include "engine/gl/SceneRenderer.h"

namespace lh {

WindowedGame::WindowedGame(std::unique_ptr<Engine> engine, const WindowOptions& options)
    : engine_(std::move(engine)), window_(*engine_), options_(options) {}

WindowedGame::~WindowedGame() { window_.close(); }

bool WindowedGame::open() {
    GameWindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.fullscreen = options_.fullscreen;
    wo.vsync = options_.vsync && !options_.screenshot;
    const Settings& s = engine_->settings();
    const bool played = !options_.screenshot && options_.frames == 0;  // a player's session, not a test run
    if (played) {
        int w = 0, h = 0;
        if (!options_.sizeGiven) {
            if (std::sscanf(s.getString("window.size").c_str(), "%dx%d", &w, &h) == 2 && w >= 320 && h >= 240) {
                wo.width = w;
                wo.height = h;
            }
            wo.fullscreen = s.getBool("window.fullscreen", wo.fullscreen);
            wo.position = s.getString("window.position");
            wo.maximized = s.getBool("window.maximized", false);
        }
        wo.vsync = s.getBool("video.vsync", wo.vsync);
        wo.rememberPlacement = true;
    }
    std::string error;
    if (!window_.open(wo, error)) {
        engine_->log().error("window: " + error);
        return false;
    }
    fixedStep_ = options_.screenshot.has_value();
    // A screenshot is for looking at: full resolution unless the player's setting says otherwise.
    if (fixedStep_ && !s.has("render.scale")) window_.sceneRenderer()->setRenderScale(1);
    // Played, the scene's resolution follows the frame budget unless the player fixed it; a
    // screenshot keeps one scale so the picture after N frames is the same on any machine.
    if (!fixedStep_ && !s.has("render.scale")) window_.sceneRenderer()->setDynamicResolution(true);
    last_ = SDL_GetPerformanceCounter();
    return true;
}

FrameLoop::Next WindowedGame::step() {
    auto* audio = engine_->subsystem<AudioSystem>();
    if (!fixedStep_ && window_.suspended()) {
        // In the background: no frames, so no game or advert time, until the window is back; and
        // no engine hum from a truck standing still. The platform waits for the window's events.
        if (!inBackground_ && audio) audio->setSuspended(true);
        inBackground_ = true;
        const bool open = window_.takeBackgroundEvents();
        if (open && window_.suspended()) return Next::after(0.25, true);
        if (audio) audio->setSuspended(false);
        inBackground_ = false;
        if (!open) return Next::end(0);
        engine_->noteBackFromBackground();
        last_ = SDL_GetPerformanceCounter();
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // The player's frame cap: the rest of the frame's share of a second is waited out first.
    const int cap = fixedStep_ ? 0 : engine_->settings().getInt("video.frameCap", 0);
    if (cap > 0 && !waited_) {
        const double wanted = 1.0 / cap;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) / ticksPerSecond;
        if (spent < wanted) {
            waited_ = true;
            return Next::after(wanted - spent);
        }
    }
    waited_ = false;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float dt = fixedStep_ ? 1.0f / 60.0f : static_cast<float>(static_cast<double>(now - last_) / ticksPerSecond);
    last_ = now;
    ++frame_;
    const bool lastFrame = options_.frames > 0 && frame_ >= options_.frames;
    const std::filesystem::path* shot = lastFrame && options_.screenshot ? &*options_.screenshot : nullptr;
    std::string error;
    if (!window_.frame(dt, shot, &error)) return Next::end(shot ? 1 : 0);
    if (shot) engine_->log().info("window: screenshot written to " + shot->string());
    if (lastFrame) return Next::end(0);
    return Next::again();
}

}  // namespace lh

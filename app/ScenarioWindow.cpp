// SPDX-License-Identifier: MIT
// A scenario's game in a window (see the header).
#include "app/ScenarioWindow.h"

#include "engine/core/Engine.h"
#include "engine/data/Settings.h"
#include "engine/gl/SceneRenderer.h"

std::unique_ptr<lh::ScenarioDisplay> ScenarioWindow::open(lh::Engine& engine, int width, int height,
                                                          std::string& error) {
    auto w = std::make_unique<ScenarioWindow>(engine);
    lh::GameWindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    // On failure the unique_ptr destroys the half-made window, whose destructor closes it.
    if (!w->window_.open(options, error)) return nullptr;
    if (!engine.settings().has("render.scale")) w->window_.sceneRenderer()->setRenderScale(1);
    return w;
}

bool ScenarioWindow::frame(float dt, bool draw, const std::filesystem::path* screenshot, std::string& error) {
    // The conditional covers `draw || screenshot`: a frame with a screenshot to write is drawn
    // even when `draw` is false.
    if (draw || screenshot ? window_.frame(dt, screenshot, &error) : window_.frameUndrawn(dt)) return true;
    // A failure that left no message is reported as the window having been closed.
    if (error.empty()) error = "the window was closed";
    return false;
}

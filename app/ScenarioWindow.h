// SPDX-License-Identifier: MIT
// The window a scenario runs in when it is not headless: the game's own GameWindow at a fixed
// size, drawn at full resolution (unless the settings fix a render scale) and without vsync, so
// the picture after a scripted drive is the same on any machine, as a --screenshot run's is.
#pragma once

#include <memory>
#include <string>

#include "engine/scenario/ScenarioRunner.h"
#include "engine/window/GameWindow.h"

class ScenarioWindow : public lh::ScenarioDisplay {
public:
    explicit ScenarioWindow(lh::Engine& engine) : window_(engine) {}
    ~ScenarioWindow() override { window_.close(); }

    // Opens a window of `width` × `height` for the launched engine; null with `error` set when
    // there is no display.
    static std::unique_ptr<lh::ScenarioDisplay> open(lh::Engine& engine, int width, int height, std::string& error);

    bool frame(float dt, bool draw, const std::filesystem::path* screenshot, std::string& error) override;

private:
    lh::GameWindow window_;
};

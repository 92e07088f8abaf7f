// SPDX-License-Identifier: MIT
// Plays the game in a window: SDL2 window with an OpenGL 3.3 core context and Dear ImGui, the
// engine's frames at the display's pace (or the player's frame cap), until the window is closed or
// the game quits. The window opens as the player's options left it (size, place, fullscreen,
// vsync); while it is minimised or in the background no frames run.
#pragma once

#include <filesystem>
#include <optional>

namespace lh {

class Engine;

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::optional<std::filesystem::path> screenshot;  // write a PNG after `frames` frames, then quit
    int frames = 0;                                   // 0: run until closed
    bool sizeGiven = false;  // --size or --fullscreen was given: it wins over the remembered window
};

// Returns the process exit code. The engine must be installed and launched.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace lh

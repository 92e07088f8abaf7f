// SPDX-License-Identifier: MIT
// The game played in a window, as the frame loop the platform runs (Platform::runFrames): each
// step is one engine frame at the display's pace, or the player's frame cap, until the window is
// closed or the game quits. The window opens as the player's options left it (size, place,
// fullscreen, vsync); while it is minimised or in the background no frames run and the sound is
// held, and the step asks the platform to wait for the window instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/window/GameWindow.h"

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

class WindowedGame : public FrameLoop {
public:
    // Takes the engine over (installed and launched); it goes when the game does.
    WindowedGame(std::unique_ptr<Engine> engine, const WindowOptions& options);
    ~WindowedGame() override;

    // Opens the window; false, with the reason in the log, when there is none to be had.
    bool open();
    // One frame, or what to wait for first. Over with status 1 when the screenshot could not be
    // written, with 0 when the window was closed, the game quit or the frames ran out.
    Next step() override;

private:
    std::unique_ptr<Engine> engine_;
    GameWindow window_;
    WindowOptions options_;
    bool fixedStep_ = false;     // a screenshot run: 1/60 s a frame, whatever the clock says
    bool inBackground_ = false;  // the last step found the window suspended
    bool waited_ = false;        // the last step asked to wait out the frame cap
    int frame_ = 0;
    std::uint64_t last_ = 0;  // performance counter at the last frame
};

}  // namespace lh

// SPDX-License-Identifier: MIT
// The game in a window, one call per frame: SDL events into the engine's input (keys by SDL name,
// fingers and the mouse as touches, game controllers), the engine's frame with the 3D scene drawn
// by the SceneRenderer, the immediate-mode GUI with the retained UI and the adverts over it, a
// frame-time overlay (F3), fullscreen (F11), screenshots (F12 saves one to the data folder). The player's options
// (fullscreen, window size, vsync, render quality, the pad database) apply to it as they change; the window's size and
// place are remembered in them. While the window is minimised or in the background the game is
// suspended (BackgroundPause): WindowedGame then waits for the window instead of running frames.
// Used by WindowedGame, the scenario window and the render benchmark; the engine must have been
// made with headless = false and launched, on a platform with windows.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/input/SdlTouchFeed.h"
#include "engine/runtime/BackgroundPause.h"
#include "engine/window/AdOverlay.h"
#include "engine/window/GamepadInput.h"
#include "engine/window/GlWindow.h"
#include "engine/window/WindowPlacement.h"

namespace lh {

class Engine;
class SceneRenderer;

struct GameWindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    int shadowMapSize = 0;  // texels square; 0: sized to the machine (smaller on software GL)
    // Multisampling of the scene (not the window); on software GL it multiplies the cost of every
    // pixel, so it is dropped there.
    int msaaSamples = 4;
    // Keep the window's size and place in the player's options (not for screenshots and benchmarks).
    bool rememberPlacement = false;
    // Where to put the window's frame: "x,y" from the options; off-screen places are ignored.
    std::string position;
    bool maximized = false;  // open maximised (the size and place are then those it returns to)
};

class GameWindow {
public:
    explicit GameWindow(Engine& engine);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window and starts the renderer; false with error saying what failed (no display,
    // no GL 3.3, shaders refused).
    bool open(const GameWindowOptions& options, std::string& error);
    void close();

    // One frame of `dt` seconds. With `screenshot` set, the finished picture is written there
    // (error set and false returned when it cannot be). Returns false once the player closed the
    // window or the game asked to quit.
    bool frame(float dt, const std::filesystem::path* screenshot = nullptr, std::string* error = nullptr);
    // One frame of `dt` seconds of the game as frame() runs it, but nothing drawn or presented:
    // for a scripted drive that only wants a picture at its end. Returns as frame() does.
    bool frameUndrawn(float dt);

    // No frame should run: the window is minimised or lost the focus (see BackgroundPause).
    bool suspended() const;
    // While suspended: takes the window's events that have come (the platform waits for them
    // between frames). Returns false once the player closed the window.
    bool takeBackgroundEvents();

    // Waits for the GPU to finish the frame's drawing (benchmarks time whole frames).
    void finishGpu();
    gfx::GlWindow& window() { return window_; }
    SceneRenderer* sceneRenderer() const { return scene_; }
    // Where a frame's time went, in milliseconds; measured (with a wait for the GPU after each
    // part, which costs a little) only while the overlay is shown or measurePhases is set.
    struct Phases {
        double engine = 0;   // the engine's frame, with the scene's draw calls
        double scene = 0;    // waiting for the GPU to finish the scene
        double gui = 0;      // the GUI pass and its drawing
        double present = 0;  // the swap
    };
    const Phases& lastPhases() const { return phases_; }
    bool measurePhases = false;

private:
    void handle(const SDL_Event& e);
    // Applies an option setting that concerns the window or the renderer.
    void applyOption(const std::string& key);
    void loadPadDatabase();
    // The window's size, the place of its frame and whether it is maximised into the options
    // (saved when the window closes).
    void rememberPlacement();
    WindowBorders borders() const;
    void takePlacement();
    void releaseKeys();
    // F12: the picture of this frame into the data folder's screenshots/, and a note saying where.
    void savePlayersScreenshot();
    void drawStats();

    Engine& engine_;
    gfx::GlWindow window_;
    SdlTouchFeed touches_;
    GamepadInput gamepad_;
    AdOverlay ads_;
    SceneRenderer* scene_ = nullptr;
    std::set<std::string> keysDown_;
    bool overlayAdded_ = false;
    BackgroundPause background_;
    std::shared_ptr<GameWindow*> self_;  // what the options' listener holds; gone with the window
    bool placementChanged_ = false;
    bool placementMoved_ = false;  // the window moved or changed size in this frame's events
    bool remember_ = false;
    bool wasFullscreen_ = false;  // as the last frame found it
    bool presented_ = false;      // the first frame has been presented (logged once)
    bool showStats_ = false;
    bool screenshotAsked_ = false;
    std::array<float, 120> frameMs_{};
    Phases phases_;
    int frameIndex_ = 0;
    std::uint64_t lastCounter_ = 0;
};

}  // namespace lh

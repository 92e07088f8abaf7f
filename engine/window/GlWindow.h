// SPDX-License-Identifier: MIT
// The game window: an SDL2 window with the OpenGL context the platform's GlContextSpec names
// (3.3 core on the desktop, ES 3.0 where that is what there is), Dear ImGui set up on it (SDL2 and
// OpenGL3 backends, a clear TrueType font), the event pump, fullscreen and vsync switches, and
// screenshots to PNG.
//
// A frame:  pollEvents() → beginFrame() → renderer draws → ImGui calls → renderGui()
//           → [saveScreenshot()] → present().
#pragma once

#include <SDL.h>  // SDL_Window, SDL_Event

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GlContextSpec.h"
#include "engine/scene/Image.h"

struct ImGuiContext;
struct ImFont;

namespace lh::gfx {

struct GlWindowOptions {
    std::string title = "Longhaul";
    int width = 1280, height = 720;  // window size in screen points
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;  // desktop-sized borderless
    bool hidden = false;      // render without showing the window (smoke tests)
    int msaaSamples = 4;      // 0 off; dropped silently when the display has none
    bool f11TogglesFullscreen = true;
    GlContextSpec gl;                // the context to ask for, and the GUI's GLSL version line
    std::string fontFile;            // the GUI's TrueType font; empty or unreadable: ImGui's own
    std::filesystem::path iconFile;  // a PNG for the window's icon; empty or unreadable: SDL's own
    float fontPixels = 18;
    // An ImGui context that someone else owns (the engine's immediate-mode GUI); the window then
    // drives it but never destroys it. nullptr: the window makes and owns its own.
    ImGuiContext* guiContext = nullptr;
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Opens the window, makes its GL context current and starts ImGui. On failure returns false
    // with error saying what SDL or GL refused; nothing is left open.
    bool open(const GlWindowOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    // SDL windows this program has made so far, by every GlWindow: a start-up that opens the
    // window once makes one.
    static int windowsMade();

    // Takes every pending SDL event, lets ImGui see it, and returns them in arrival order (the
    // vector is reused from frame to frame). Quit and window-close set quitRequested(); F11
    // toggles fullscreen when the options allow.
    const std::vector<SDL_Event>& pollEvents();
    bool quitRequested() const { return quitRequested_; }

    // Framebuffer size in pixels (what the renderer draws into).
    int drawableWidth() const;
    int drawableHeight() const;

    void beginFrame();  // starts the ImGui frame
    void renderGui();   // draws this frame's ImGui windows over the scene
    void present();     // swaps buffers
    void endFrame() {
        renderGui();
        present();
    }

    // Reads the back buffer as it is now (call after drawing, before present()).
    bool readPixels(Image& out) const;
    // readPixels() written as a PNG; false with error naming the file on failure.
    bool saveScreenshot(const std::filesystem::path& file, std::string& error) const;

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // Returns whether the driver accepted the change.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }

    // "renderer name / GL version", for the log.
    const std::string& glDescription() const { return glDescription_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    void loadFont(const GlWindowOptions& options);
    void setIcon(const std::filesystem::path& file);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    ImGuiContext* imgui_ = nullptr;  // ours to destroy
    bool videoStarted_ = false;
    bool imguiStarted_ = false;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool f11Toggles_ = true;
    bool fallbackFont_ = false;
    std::string glDescription_;
    std::vector<SDL_Event> events_;
};

}  // namespace lh::gfx

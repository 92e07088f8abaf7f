// SPDX-License-Identifier: MIT
// SDL window, GL context and Dear ImGui lifetime.
#include "engine/window/GlWindow.h"

#include <imgui.h>               // GUI context and fonts
#include <imgui_impl_opengl3.h>  // GUI drawing backend
#include <imgui_impl_sdl.h>      // GUI input backend

#include <fstream>  // font readability check
#include <thread>   // the font atlas built beside the window
#include <utility>

#include "engine/gl/GlApi.h"  // glReadPixels, glGetString

namespace lh::gfx {
namespace {

int gWindowsMade = 0;  // only the thread that owns the windows counts

SDL_Window* createWindow(const GlWindowOptions& o, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, o.gl.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gl.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        o.gl.desktopGl() ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (w != nullptr) ++gWindowsMade;
    return w;
}

}  // namespace

GlWindow::~GlWindow() { close(); }

int GlWindow::windowsMade() { return gWindowsMade; }

bool GlWindow::open(const GlWindowOptions& options, std::string& error) {
    close();
    IMGUI_CHECKVERSION();
    if (options.guiContext != nullptr) {
        ImGui::SetCurrentContext(options.guiContext);
    } else {
        imgui_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(imgui_);
        ImGui::StyleColorsDark();
    }
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the working folder
    loadFont(options);
    // The font atlas is rasterised on a thread of its own while the window and its GL context are
    // made (loading the driver is most of that, on this thread): nothing else touches the GUI
    // context until the thread is joined.
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    std::thread atlasBuild([atlas] {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    });
    auto fail = [&](std::string message) {
        if (atlasBuild.joinable()) atlasBuild.join();
        error = std::move(message);
        close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    videoStarted_ = true;

    // A display without multisampled visuals (Xvfb, some VMs) refuses the first attempt.
    window_ = createWindow(options, options.msaaSamples);
    if (window_ == nullptr && options.msaaSamples > 0) window_ = createWindow(options, 0);
    if (window_ == nullptr) return fail(std::string("cannot create window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) return fail("cannot create an " + options.gl.describe() + " context: " + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    setIcon(options.iconFile);
    fullscreen_ = options.fullscreen;
    f11Toggles_ = options.f11TogglesFullscreen;
    setVsync(options.vsync);

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glDescription_ = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
    // OpenGL ES multisamples whatever the window was made with, and has no switch for it.
    if (options.msaaSamples > 0 && options.gl.desktopGl()) glEnable(GL_MULTISAMPLE);

    atlasBuild.join();
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, context_) || !ImGui_ImplOpenGL3_Init(options.gl.glslVersion.c_str()))
        return fail("cannot start the GUI backends");
    imguiStarted_ = true;
    // The GUI's shader and font atlas now, not inside the first frame. Once the atlas is in GL its
    // pixels are not read again: the font's glyph boxes stay for laying text out, and a window
    // opened later with this GUI context builds the pixels again from the fonts it keeps.
    if (ImGui_ImplOpenGL3_CreateDeviceObjects()) ImGui::GetIO().Fonts->ClearTexData();
    return true;
}

void GlWindow::setIcon(const std::filesystem::path& file) {
    if (file.empty()) return;
    Image icon;
    std::string error;
    if (!Image::loadPng(file, icon, error)) return;  // the window keeps the system's default icon
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels(), icon.width(), icon.height(), 32,
                                                              icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

void GlWindow::loadFont(const GlWindowOptions& options) {
    ImGuiIO& io = ImGui::GetIO();
    fallbackFont_ = true;
    const std::string& fontFile = options.fontFile;
    // ImGui asserts on a font file it cannot read, so check that first.
    if (!fontFile.empty() && std::ifstream(fontFile, std::ios::binary).good()) {
        // Sideways oversampling for sub-pixel placement; none upright, where ImGui never places
        // glyphs between pixels (it would only double the font's share of the atlas).
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        ImFont* font = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), options.fontPixels, &config);
        if (font != nullptr) {
            io.FontDefault = font;  // even when the context came with fonts of its own
            fallbackFont_ = false;
        }
    }
    if (fallbackFont_ && io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
}

void GlWindow::close() {
    if (imguiStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        imguiStarted_ = false;
    }
    if (imgui_ != nullptr) ImGui::DestroyContext(imgui_);
    imgui_ = nullptr;
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

const std::vector<SDL_Event>& GlWindow::pollEvents() {
    events_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (imguiStarted_) ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) quitRequested_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && window_ != nullptr &&
            e.window.windowID == SDL_GetWindowID(window_))
            quitRequested_ = true;
        if (f11Toggles_ && e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11)
            toggleFullscreen();
        events_.push_back(e);
    }
    return events_;
}

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::beginFrame() {
    if (!imguiStarted_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void GlWindow::renderGui() {
    if (!imguiStarted_) return;
    ImGui::Render();
    glViewport(0, 0, drawableWidth(), drawableHeight());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GlWindow::present() {
    if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

bool GlWindow::readPixels(Image& out) const {
    const int w = drawableWidth(), h = drawableHeight();
    if (w <= 0 || h <= 0) return false;
    if (out.width() != w || out.height() != h) out = Image(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels());
    out.flipVertically();  // GL gives the bottom row first
    // The back buffer's alpha is whatever blending left there; a screenshot is opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.at(x, y)[3] = 255;
    return true;
}

bool GlWindow::saveScreenshot(const std::filesystem::path& file, std::string& error) const {
    Image shot;
    if (!readPixels(shot)) {
        error = file.string() + ": no window to take a screenshot of";
        return false;
    }
    return shot.savePng(file, error);
}

void GlWindow::setFullscreen(bool on) {
    if (window_ == nullptr) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool GlWindow::setVsync(bool on) {
    if (window_ == nullptr) return false;
    // Adaptive vsync first; plain vsync where the driver has no late swap tearing.
    bool ok = on ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) : SDL_GL_SetSwapInterval(0) == 0;
    if (ok) vsync_ = on;
    return ok;
}

}  // namespace lh::gfx
